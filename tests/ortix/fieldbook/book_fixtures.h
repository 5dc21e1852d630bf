#pragma once

// Helpers shared by the tests of the field-book core: a book read from bytes by one reader, kept
// with the bytes its texts point into, and the fixtures of tests/data.

#include "ortix/fieldbook/book.h"
#include "platform/textfile.h"
#include "tests/ortix/files/grid_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace ortix {

// Failure messages show a Recorded as its number, or "(not recorded)".
inline void PrintTo(const Recorded& value, std::ostream* out) {
    if (value) {
        *out << *value;
    } else {
        *out << "(not recorded)";
    }
}

}  // namespace ortix

namespace testsupport {

// The book of `bytes` as `reader` reads it (never cancelled).
inline ortix::FieldBookFile ReadBook(ortix::FieldBookReader reader, std::string bytes) {
    auto held = std::make_unique<const std::string>(std::move(bytes));
    std::optional<ortix::FieldBook> book = reader(platform::SplitLineViews(*held), {});
    EXPECT_TRUE(book.has_value());
    return ortix::FieldBookFile(std::move(held), book ? std::move(*book) : ortix::FieldBook{});
}

// The bytes of a fixture of tests/data.
inline std::string FixtureBytes(std::string_view name) {
    return platform::ReadFileBytes(TestDataFile(name));
}

}  // namespace testsupport
