/*
 * Reads field books with the readers of the format table and gives either a kept FieldBookFile or
 * the reading table of one station's set-up. The Load functions read the file's bytes and pass
 * them to the matching Read function. They replace only an empty-file error with one that names
 * the file, and every other error passes through unchanged.
 */
#include "ortix/files/field_book.h"

#include "ortix/fieldbook/reading_table.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"

#include <memory>
#include <utility>

namespace ortix {
namespace {

// Only ReadFieldBookFile and LoadFieldBookFile treat an unknown extension as an error;
// ReadFieldBook handles it itself.
const FileFormat& FieldBookFormat(std::string_view extension) {
    const FileFormat* format = FindFormat(FileKind::FieldBook, extension);
    if (format == nullptr) {
        throw SurveyError(Fault::UnknownFormat, FieldBookExtensionMessage(extension));
    }
    return *format;
}

// An empty file's message names the file; called while handling `e`.
[[noreturn]] void RethrowNamingFile(const SurveyError& e, const std::string& path) {
    // The bare throw rethrows the exception being handled, so this must only be called from inside
    // a catch block.
    if (e.Code() != Fault::EmptyFile) {
        throw;
    }
    throw SurveyError(Fault::EmptyFile,
                      "Il libretto " + std::string(FileName(path)) + " \xE8 vuoto!!");
}

}  // namespace

void RequireStationName(std::string_view station) {
    if (station.empty()) {
        throw SurveyError(Fault::MissingStation, "Inserisci il nome della Stazione!!");
    }
}

std::optional<FieldBookFile> ReadFieldBookFile(std::string bytes, std::string_view extension,
                                               const Progress& progress) {
    const FileFormat& format = FieldBookFormat(extension);
    // The bytes go to the heap, so their address stays fixed when the FieldBookFile is moved; the
    // line views given to the reader point into them.
    auto held = std::make_unique<const std::string>(std::move(bytes));
    std::optional<FieldBook> book = format.readFieldBook(platform::SplitLineViews(*held), progress);
    if (!book) {
        return std::nullopt;
    }
    return FieldBookFile(std::move(held), std::move(*book));
}

std::optional<FieldBookFile> LoadFieldBookFile(const std::string& path, const Progress& progress) {
    const std::string_view extension = FileExtension(path);
    // The result is discarded: the call only makes an unknown extension fail before the file is
    // opened.
    FieldBookFormat(extension);
    try {
        return ReadFieldBookFile(platform::ReadFileBytes(path), extension, progress);
    } catch (const SurveyError& e) {
        RethrowNamingFile(e, path);
    }
}

bool ReadFieldBook(std::string_view bytes, std::string_view extension, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress, int setup) {
    RequireStationName(station);
    const FileFormat* format = FindFormat(FileKind::FieldBook, extension);
    if (format == nullptr) {
        // An unknown extension gives one empty data row instead of an error.
        readings = TableLike(readings, ReadingColumn::kCount, 1);
        return true;
    }
    const std::optional<FieldBook> book =
        format->readFieldBook(platform::SplitLineViews(bytes), progress);
    if (!book) {
        return false;
    }
    // With setup 0, a station missing from the book gives zero data rows, before ChooseSetup could
    // reject it.
    if (setup == 0 && SetupsOfStation(*book, station).empty()) {
        readings = TableLike(readings, ReadingColumn::kCount, 0);
        return true;
    }
    const StationSetup& chosen = book->setups[ChooseSetup(*book, {setup, station})];
    return FillReadingTable(chosen, ReduceSetup(chosen), readings, progress);
}

bool LoadFieldBook(const std::string& path, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress, int setup) {
    // This is checked here too, so an empty station fails before the file is read.
    RequireStationName(station);
    try {
        return ReadFieldBook(platform::ReadFileBytes(path), FileExtension(path), station, readings,
                             progress, setup);
    } catch (const SurveyError& e) {
        RethrowNamingFile(e, path);
    }
}

}  // namespace ortix
