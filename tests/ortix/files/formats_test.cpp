/*
 * Tests the table of file formats. It checks the filter strings of the open and save dialogs for
 * each kind, and the lookup of a field-book reader by extension in any case. It also checks the
 * kind an extension belongs to, the message for an unknown field-book extension and FileName.
 */
#include "ortix/files/formats.h"

#include <gtest/gtest.h>

#include <string>

namespace ortix {
namespace {

// The dialogs' filters as the windows show them, formed from the table.
TEST(FileFormats, FiltersOfTheDialogs) {
    // Entries are "label (*.ext) | *.ext", joined by "|" in table order.
    EXPECT_EQ(OpenFilter(FileKind::FieldBook),
              "Libretto SDR (*.sdr) | *.sdr|Libretto Pregeo (*.dat) | *.dat|"
              "Libretto GSI (*.gsi) | *.gsi");
    // Field books are only opened, so the save filter is empty.
    EXPECT_EQ(SaveFilter(FileKind::FieldBook), "");
    EXPECT_EQ(OpenFilter(FileKind::Coordinates), "Coordinate da NOTI (*.asp) | *.asp");
    EXPECT_EQ(SaveFilter(FileKind::Coordinates), "File di coordinate (*.asp) | *.asp");
    EXPECT_EQ(OpenFilter(FileKind::KnownPoints), "File di punti noti (*.not) | *.not");
    EXPECT_EQ(SaveFilter(FileKind::KnownPoints), "File di punti noti (*.not) | *.not");
}

TEST(FileFormats, FoundByExtensionInAnyCase) {
    const struct {
        const char* extension;
        bool fieldBook;
    } cases[] = {{".sdr", true}, {".SDR", true},  {".Dat", true},  {".gsi", true},
                 {".GSI", true}, {".asp", false}, {".txt", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        // FindFormat gives nullptr for an extension of another kind too, such as ".asp".
        const FileFormat* f = FindFormat(FileKind::FieldBook, c.extension);
        EXPECT_EQ(f != nullptr, c.fieldBook);
        if (f != nullptr) {
            EXPECT_NE(f->readFieldBook, nullptr);
        }
    }
    FileKind kind = FileKind::FieldBook;
    ASSERT_TRUE(KindOfExtension(".ASP", kind));
    EXPECT_EQ(kind, FileKind::Coordinates);
    ASSERT_TRUE(KindOfExtension(".not", kind));
    EXPECT_EQ(kind, FileKind::KnownPoints);
    // KindOfExtension returns false for an extension in no kind.
    EXPECT_FALSE(KindOfExtension(".txt", kind));
}

TEST(FileFormats, TheMessageOfAnUnknownFieldBookListsTheKnownOnes) {
    EXPECT_EQ(FieldBookExtensionMessage(".txt"),
              "Libretto non riconosciuto (.txt): le estensioni sono .sdr, .dat e .gsi!!");
}

TEST(FileName, IsThePartAfterTheLastSlash) {
    EXPECT_EQ(FileName("/a/b/Rilievo.SDR"), "Rilievo.SDR");
    EXPECT_EQ(FileName("libretto.dat"), "libretto.dat");
    // A path ending in a slash has an empty name.
    EXPECT_EQ(FileName("dir/"), "");
}

}  // namespace
}  // namespace ortix
