/*
 * Rejects point names, station names and table fields that contain a comma, because the
 * comma-separated files of known points and coordinates would split them when read back. Each
 * check throws a SurveyError whose message quotes the text through EchoText, tells where it was
 * found, appends the shared explanation and ends with the remedy. Text without a comma passes
 * silently.
 */
#include "ortix/model/names.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <string>

namespace ortix {
namespace {

// This explanation begins with a space because it directly follows a quoted name or a closing
// bracket.
constexpr std::string_view kWhy =
    " contiene una virgola: i file di punti noti e di coordinate separano i campi con la virgola "
    "e lo rileggerebbero diviso in due.";

std::string Quoted(std::string_view text) {
    return "'" + platform::EchoText(text) + "'";
}

// Only spaces are stripped from both ends, so a padded column title appears in the message without
// its padding.
std::string_view WithoutBlanks(std::string_view title) {
    while (!title.empty() && title.front() == ' ') {
        title.remove_prefix(1);
    }
    while (!title.empty() && title.back() == ' ') {
        title.remove_suffix(1);
    }
    return title;
}

}  // namespace

// Only the comma is tested; empty text fits.
bool FitsCommaSeparatedField(std::string_view text) {
    return text.find(',') == std::string_view::npos;
}

void CheckPointName(std::string_view name, int row) {
    if (!FitsCommaSeparatedField(name)) {
        throw SurveyError(Fault::CommaInName,
                          "Il nome " + Quoted(name) + " (riga " + platform::IntToStr(row) + ")" +
                              std::string(kWhy) + " Togli la virgola dal nome!!");
    }
}

void CheckStationName(std::string_view name) {
    if (!FitsCommaSeparatedField(name)) {
        throw SurveyError(Fault::CommaInName, "Il nome della stazione " + Quoted(name) +
                                                  std::string(kWhy) +
                                                  " Togli la virgola dal nome!!");
    }
}

// Unlike the name checks, this remedy asks for a decimal point, since a comma in a field is taken
// to be a decimal comma.
void CheckFieldWithoutComma(std::string_view text, int row, std::string_view columnLabel) {
    if (!FitsCommaSeparatedField(text)) {
        throw SurveyError(Fault::CommaInField,
                          "La riga " + platform::IntToStr(row) + ", colonna \"" +
                              std::string(WithoutBlanks(columnLabel)) + "\" (" + Quoted(text) +
                              ")" + std::string(kWhy) + " Scrivi i decimali con il punto!!");
    }
}

}  // namespace ortix
