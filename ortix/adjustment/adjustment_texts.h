#pragma once

// The adjustment as the main page shows it: the equation matrix, the adjusted observations, the
// four counts and the ten result texts, each number in its pattern ("0.0000" and kin).
//
// The window copies these texts onto its controls, and the adjustment report prints them.

#include "ortix/adjustment/adjustment.h"
#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// The name column of the result tables is at least this wide.
inline constexpr int kPointNameWidth = 25;

// Title row of the equation matrix: name, kind of observation, a, b, l, v, linear residual.
inline constexpr std::array<std::string_view, 7> kEquationTitles = {
    "           NOME           ",
    " Dato     ",
    "  Coeff. A",
    "  Coeff. B",
    "   Scarto ",
    "   Residuo",
    " Res. Lin.",
};
// Title row of the adjusted observations: name, adjusted reading, its difference, adjusted
// bearing, its difference, adjusted distance, its difference.
inline constexpr std::array<std::string_view, 7> kAdjustedObservationTitles = {
    "           NOME           ",
    "Dir. int. ",
    "    Scarto",
    " Anomalia ",
    "    Scarto",
    "   Lato   ",
    "    Scarto",
};

// Everything the page shows of an adjustment. The tables' row 0 is their title row, which a run
// never touches.
struct AdjustmentTexts {
    platform::TextGrid equations{7, 2};
    platform::TextGrid adjustedObservations{7, 2};
    // The counts: known points, directions, bearings, sides, as plain integers.
    std::string points, directions, bearings, sides;
    std::string north, northError;  // "0.0000", "0.00000"
    std::string east, eastError;    // "0.0000", "0.00000"
    std::string unitError;          // m0, "0.000000"
    std::string orientation;        // z, "0.00000"; "0.00000" without directions
    std::string covariance;         // MEN, "0.00000000"
    std::string axisBearing;        // teta, "0.0000"
    std::string semiMajor;          // a, "0.0000"
    std::string semiMinor;          // b, "0.0000"
};

// The texts as the window starts: title rows set, one empty data row, every text empty.
AdjustmentTexts NewAdjustmentTexts();

// The rows of a result table as texts, title row first: called with row 0 and the titles, then
// with rows 1, 2, ... and their cells. A table of the page and a table formed on the fly from an
// adjustment both present themselves so, which lets the report stream either. Any range of rows
// can be visited on its own, so that parts of a large table can be formed side by side; visiting
// the rows in ranges gives the same rows as visiting them at once.
// Example: for a table of 5 data rows, VisitRows(2, 4, v) calls v(2, ...) then v(3, ...).
class TableRows {
  public:
    using Visitor = std::function<void(int row, std::span<const std::string_view> cells)>;
    virtual ~TableRows() = default;
    virtual int DataRowCount() const = 0;
    // Rows first, first + 1, ..., end - 1, where row 0 is the title row and the data rows are 1
    // to DataRowCount(); 0 <= first <= end <= DataRowCount() + 1. Safe to call from several
    // threads at once.
    virtual void VisitRows(int first, int end, const Visitor& visit) const = 0;
    // Every row, the title row first.
    void Visit(const Visitor& visit) const { VisitRows(0, DataRowCount() + 1, visit); }
};

// The rows of a grid as it stands.
class GridRows : public TableRows {
  public:
    explicit GridRows(const platform::TextGrid& grid) : grid_(grid) {}
    int DataRowCount() const override;
    void VisitRows(int first, int end, const Visitor& visit) const override;

  private:
    const platform::TextGrid& grid_;
};

// The equation matrix of an adjustment as the page lists it: the direction rows of all points,
// then the bearing rows, then the side rows, a row only where the residual is not 0; name padded
// to 25, kind ("Dir. Int. ", "Dir. Est. ", "lati Mis. "), a, b, l, v in "0.0000", and the linear
// residual in side rows only (row 1 of another kind holds one blank there, later rows nothing).
// With no row listed the table is one row of single blanks. The rows listed are found once, when
// the table is made (an index per listed equation).
class EquationRows : public TableRows {
  public:
    explicit EquationRows(const Adjustment& adjustment);
    int DataRowCount() const override;
    void VisitRows(int first, int end, const Visitor& visit) const override;

  private:
    const Adjustment& adj_;
    std::vector<int> listed_;  // the equation of each data row, in the order of the rows
};

// The adjusted observations of an adjustment, one row per known point in table order: name
// padded to 25, reading t and bearing in "0.00000", the three differences and the distance in
// "0.0000".
class AdjustedObservationRows : public TableRows {
  public:
    explicit AdjustedObservationRows(const Adjustment& adjustment) : adj_(adjustment) {}
    int DataRowCount() const override;
    void VisitRows(int first, int end, const Visitor& visit) const override;

  private:
    const Adjustment& adj_;
};

// The known points of an adjustment as the report prints them after normalising the table: the
// name as it is and the five numbers in "0.0000", a missing observation "0.0000" too; the same
// texts that converting and formatting the table's cells gives.
class KnownPointRows : public TableRows {
  public:
    explicit KnownPointRows(const Adjustment& adjustment) : adj_(adjustment) {}
    int DataRowCount() const override;
    void VisitRows(int first, int end, const Visitor& visit) const override;

  private:
    const Adjustment& adj_;
};

// The station's provisional north or east as a number within the limits of a coordinate. Throws
// SurveyError naming the field: Fault::Conversion "Errore di conversione Stringa!! (Nord
// approssimato: 'abc')", Fault::OutOfRange for a value beyond 1e10.
inline constexpr const char* kProvisionalNorthField = "Nord approssimato";
inline constexpr const char* kProvisionalEastField = "Est approssimato";
double ProvisionalCoordinate(const std::string& text, const char* field);

// What "Calcola" checks before it reads or shows anything: three data rows at least
// (Fault::MissingData, TooFewRowsMessage) and the provisional north and east (Fault::MissingData,
// "Inserisci i dati per il calcolo!!").
void RequireAdjustmentInput(const platform::TextGrid& knownPoints, const StationInput& station);

// The counts and the ten result texts of a complete adjustment.
void WriteResultTexts(const Adjustment& adjustment, AdjustmentTexts& texts);

// "Calcola": reads the data rows of the known-points table and the station's provisional north
// and east, adjusts, and writes the texts in the order the page is written. Throws SurveyError
// (Fault::MissingData TooFewRowsMessage for fewer than three rows, "Inserisci i dati per il
// calcolo!!" for an empty north or east; Fault::Conversion "Errore di conversione Stringa!!"
// followed by the cell or the field that failed, for a text that is not a number; Fault::OutOfRange
// for a value beyond the limits of ReadKnownPointRows; the failures of SolveAdjustment and
// ComputePrecision) or a platform error. After a throw the texts hold exactly the state that the
// run reached:
// - guard failed: untouched;
// - bad or out-of-range table cell: tables reset to one row of blanks; every result text empty,
//   the ellipse's included;
// - bad north or east, too few observed points or observations (RequireEnoughObservations),
//   zero distance, singular normal matrix: the reset and the four counts;
// - no degree of freedom: the reset, the counts and the equation rows.
// Returns the estimated error of the single linearisation (EstimateLinearisationError), which the
// page shows as a warning when it is above its limits.
// Example: a table of one data row throws "Inserisci i dati per il calcolo!! Servono almeno tre
// punti noti: la tabella ne ha uno solo.".
LinearisationError RunAdjustment(const platform::TextGrid& knownPoints, const StationInput& station,
                                 AdjustmentTexts& texts);

// The adjustment of a known-points table and a station as RunAdjustment computes it, with its
// failures, but without any text: for callers that format the results themselves. The table is
// taken over and given back as soon as it is read.
Adjustment AdjustTable(platform::TextGrid knownPoints, const StationInput& station);

// The same from a survey already read (one point per row of the table it stands for), the
// work per observation and per point on `threads` threads (Adjust).
Adjustment AdjustSurvey(Survey survey, const StationInput& station, unsigned threads = 1);

}  // namespace ortix
