#include "ortix/files/field_book.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <utility>

namespace ortix {

void RequireStationName(std::string_view station) {
    if (station.empty()) {
        throw SurveyError(Fault::MissingStation, "Inserisci il nome della Stazione!!");
    }
}

double FieldBookNumber(std::string_view text, size_t lineIndex, const char* field) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion,
                          "Riga " + platform::IntToStr(static_cast<long long>(lineIndex) + 1) +
                              " del libretto, " + field + ": '" + platform::EchoText(text) +
                              "' non \xE8 un numero!!");
    }
    return value;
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
