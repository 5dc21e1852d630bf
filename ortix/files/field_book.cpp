#include "ortix/files/field_book.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"

#include <utility>

namespace ortix {

void RequireStationName(std::string_view station) {
    if (station.empty()) {
        throw SurveyError(Fault::MissingStation, "Inserisci il nome della Stazione!!");
    }
}

bool ReadFieldBook(std::string_view bytes, std::string_view extension, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress) {
    RequireStationName(station);
    const FileFormat* format = FindFormat(FileKind::FieldBook, extension);
    if (format == nullptr) {
        readings = TableLike(readings, ReadingColumn::kCount, 1);
        return true;
    }
    return format->readFieldBook(platform::SplitLineViews(bytes), station, readings, progress);
}

bool LoadFieldBook(const std::string& path, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress) {
    RequireStationName(station);
    try {
        return ReadFieldBook(platform::ReadFileBytes(path), FileExtension(path), station, readings,
                             progress);
    } catch (const SurveyError& e) {
        if (e.Code() != Fault::EmptyFile) {
            throw;
        }
        throw SurveyError(Fault::EmptyFile,
                          "Il libretto " + std::string(FileName(path)) + " \xE8 vuoto!!");
    }
}

}  // namespace ortix
