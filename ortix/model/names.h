#pragma once

// What the comma-separated files can hold. The known-points file (.not) and the coordinate file
// (.asp) separate their fields by "," with no quoting, so a comma inside any field but the last of
// a line would read back as two fields and shift the rest of the line. Every writer of those files
// refuses such a text before it writes a byte; the window and the command line check a name with
// the same functions when it is typed, pasted or given.
//
// Texts are Windows-1252 bytes; a text quoted in a message goes through platform::EchoText.

#include <string_view>

namespace ortix {

// True when the text can stand in a field of those files followed by another: it holds no comma.
// FitsCommaSeparatedField("P1") is true, FitsCommaSeparatedField("P,1") false.
bool FitsCommaSeparatedField(std::string_view text);

// A point's name in row `row` (1-based data row of its table). Throws SurveyError
// Fault::CommaInName when it holds a comma:
// CheckPointName("CAMPANILE, CROCE", 3) throws "Il nome 'CAMPANILE, CROCE' (riga 3) contiene una
// virgola: i file di punti noti e di coordinate separano i campi con la virgola e lo
// rileggerebbero diviso in due. Togli la virgola dal nome!!".
void CheckPointName(std::string_view name, int row);

// The station's name. Throws SurveyError Fault::CommaInName when it holds a comma:
// CheckStationName("1,0") throws "Il nome della stazione '1,0' contiene una virgola: ...".
void CheckStationName(std::string_view name);

// Any other field followed by another on its line, named by its row (0 for the station's line)
// and its column's title (the blanks around it dropped). Throws SurveyError Fault::CommaInField
// when it holds a comma: CheckFieldWithoutComma("1,5", 2, "X / N") throws "La riga 2, colonna \"X /
// N\" ('1,5') contiene una virgola: ...".
void CheckFieldWithoutComma(std::string_view text, int row, std::string_view columnLabel);

}  // namespace ortix
