/*
 * Renders a station's survey as Italian plain-text report lines and writes them out.
 * StationReportLines puts down the header and StationSummaryLines' station block, then the
 * adjustment's observation residuals. The height, surveyed-point, check-point and direction-only
 * tables and the notes follow, each with a blank line before it and only when it has rows. Every
 * table row goes through Row, which pads the name to a fixed width and each further cell after a
 * TAB. StationReport joins the lines with CRLF and WriteStationReport hands that text to one
 * atomic file write.
 */
#include "ortix/station/station_report.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"

#include <span>

namespace ortix {
namespace {

// Width of every table's first column, the point name, padded on the right.
constexpr int kNameWidth = 12;
constexpr double kMmPerM = 1e3;

// Coordinates to 0.1 mm, lengths and heights to 1 mm, angles in gon to 0.1 cc, values in mm or cc
// to one decimal, ratios to two decimals.
const platform::FloatFormat kCoordinateFormat("0.0000");
const platform::FloatFormat kLengthFormat("0.000");
const platform::FloatFormat kAngleFormat("0.00000");
const platform::FloatFormat kTenthsFormat("0.0");
const platform::FloatFormat kRatioFormat("0.00");
const platform::FloatFormat kShortFormat("0.###");

// Widths of the cells after the name; each array has one entry fewer than its rows have cells, as
// Row's static_assert requires.
constexpr std::array<int, 7> kPointWidths = {12, 12, 9, 7, 7, 7, 0};
constexpr std::array<int, 3> kCheckWidths = {8, 8, 8};

std::string Count(std::size_t n) {
    return platform::IntToStr(static_cast<long long>(n));
}

// The name padded on the right, then each cell after a TAB padded on the left to its width.
template <std::size_t N, std::size_t W>
std::string Row(const std::array<std::string, N>& cells, const std::array<int, W>& widths) {
    // A widths array that does not match the row's cells fails to compile rather than misaligning
    // columns.
    static_assert(W == N - 1);
    std::string line = PadRight(cells[0], kNameWidth, " ");
    for (std::size_t c = 1; c < N; ++c) {
        line += '\t';
        line += PadLeft(cells[c], widths[c - 1], " ");
    }
    return line;
}

// Copies the title views into owned strings so that title rows can go through Row, which takes
// strings.
template <std::size_t N>
std::array<std::string, N> Titles(const std::array<std::string_view, N>& titles) {
    std::array<std::string, N> cells;
    for (std::size_t c = 0; c < N; ++c) {
        cells[c] = std::string(titles[c]);
    }
    return cells;
}

// A present deviation prints as "s.q.m. (unit) : value"; an absent one means the quantity was held
// fixed, so the word `held` is printed in its place.
std::string Sigma(const std::optional<double>& value, const platform::FloatFormat& format,
                  std::string_view unit, std::string_view held) {
    return value ? "s.q.m. (" + std::string(unit) + ") : " + format(*value) : std::string(held);
}

// The Adjusted case dereferences f.adjusted, so that source requires an adjusted station; a reason
// why the known points do not fix the station is appended whatever the source.
std::string PositionLine(const StationSurvey& s) {
    const StationFix& f = s.station;
    std::string text;
    switch (f.source) {
        case StationSource::Adjusted: {
            const Analysis& an = f.adjusted->analysis;
            text = "compensate dai punti noti (" + Count(an.survey.points.size()) +
                   " punti noti, " + platform::IntToStr(an.used) +
                   " osservazioni, m0 = " + kRatioFormat(an.m0Aposteriori) + ")";
            break;
        }
        case StationSource::Typed:
            text = "date";
            break;
        case StationSource::CoordinateList:
            text = "dall'elenco delle coordinate (stazione su un punto noto)";
            break;
        case StationSource::FieldBook:
            text = "dal libretto";
            break;
    }
    if (!f.notAdjustedReason.empty()) {
        text += "; i punti noti non la determinano: " + f.notAdjustedReason;
    }
    return "Coordinate : " + text;
}

// The number of sights picks the singular or plural wording; the final return covers a value
// outside the listed enumerators.
std::string OrientationSourceText(const StationFix& f) {
    switch (f.orientationSource) {
        case OrientationSource::Adjusted:
            return "compensato";
        case OrientationSource::Typed:
            return "dato";
        case OrientationSource::FromSights:
            return "medio di " + platform::IntToStr(f.orientationSights) +
                   (f.orientationSights == 1 ? " direzione a un punto noto"
                                             : " direzioni a punti noti");
        case OrientationSource::Instrument:
            return "0: letture orientate dallo strumento";
    }
    return {};
}

// The count comes from the height mean, the samples actually used, not from all rows of the height
// table.
std::string HeightSourceText(const StationSurvey& s) {
    switch (s.station.heightSource) {
        case HeightSource::KnownPoints:
            return "media pesata di " + platform::IntToStr(s.heightMean.used) +
                   (s.heightMean.used == 1 ? " punto noto" : " punti noti");
        case HeightSource::Typed:
            return "data";
        case HeightSource::CoordinateList:
            return "dall'elenco delle coordinate";
        case HeightSource::FieldBook:
            return "dal libretto";
        case HeightSource::None:
            return "nessuna: i punti non hanno quota";
    }
    return {};
}

// An absent value prints as an empty cell, so the row keeps its column count.
std::string Optional(const std::optional<double>& value, const platform::FloatFormat& format) {
    return value ? format(*value) : std::string();
}

// Nothing is printed without an adjusted station; ListingOrder's indices address both the survey's
// observations and the analysis' results, which run in step.
void ObservationLines(const StationSurvey& s, std::vector<std::string>& lines) {
    if (!s.station.adjusted) {
        return;
    }
    const Analysis& an = s.station.adjusted->analysis;
    lines.emplace_back();
    lines.emplace_back("Osservazioni ai punti noti (residui: direzioni in cc, lati in mm)");
    // Five widths for the five cells after the name, the last one being the outlier flag.
    constexpr std::array<int, 5> widths = {5, 3, 8, 6, 7};
    lines.push_back(
        Row(std::array<std::string, 6>{"Punto", "Oss.", "Usa", "Residuo", "w", ""}, widths));
    for (const std::size_t i : ListingOrder(an.survey)) {
        const Observation& obs = an.survey.observations[i];
        const ObservationResult& r = an.observations[i];
        lines.push_back(Row(
            std::array<std::string, 6>{an.survey.points[static_cast<std::size_t>(obs.point)].name,
                                       obs.kind == ObservationKind::Side ? "Lato" : "Dir.",
                                       r.used ? "s\xEC" : "no", kTenthsFormat(r.residual),
                                       Optional(r.studentized, kRatioFormat),
                                       r.outlier ? "ANOMALO" : ""},
            widths));
    }
}

}  // namespace

// Lines in a fixed order: name, position source, north, east, orientation and its source, height
// and its source, instrument height, heighting model and a priori deviations.
std::vector<std::string> StationSummaryLines(const StationSurvey& s) {
    const StationFix& f = s.station;
    const StationState& st = f.state;
    std::vector<std::string> lines;
    lines.push_back("Stazione : " + (f.name.empty() ? std::string("(senza nome)") : f.name));
    lines.push_back(PositionLine(s));
    lines.push_back("Nord (m) : " + kCoordinateFormat(st.north) + "\t" +
                    Sigma(f.stdNorthMm, kTenthsFormat, "mm", "fisso"));
    lines.push_back("Est (m) : " + kCoordinateFormat(st.east) + "\t" +
                    Sigma(f.stdEastMm, kTenthsFormat, "mm", "fisso"));
    lines.push_back("Orientamento (gon) : " + kAngleFormat(st.orientation) + "\t" +
                    Sigma(f.stdOrientationCc, kTenthsFormat, "cc", "fisso"));
    lines.push_back("Orientamento : " + OrientationSourceText(f));
    // A station without a height prints "nessuna" in place of both the value and its deviation.
    lines.push_back("Quota (m) : " + (st.height
                                          ? kLengthFormat(*st.height) + "\t" +
                                                Sigma(f.stdHeightMm, kTenthsFormat, "mm", "fissa")
                                          : std::string("nessuna")));
    lines.push_back("Quota : " + HeightSourceText(s));
    // An unrecorded instrument height is shown as taken to be 0.
    lines.push_back("Altezza strumentale (m) : " + (f.instrumentHeight
                                                        ? kLengthFormat(*f.instrumentHeight)
                                                        : std::string("non registrata (presa 0)")));
    // The earth's radius prints as an integer, 6378000 m; with the curvature term off, neither k
    // nor R is shown.
    lines.push_back("Quote trigonometriche : " +
                    (s.heighting.curvature
                         ? "k = " + kShortFormat(s.heighting.refraction) + ", R = " +
                               platform::IntToStr(static_cast<long long>(kEarthRadius)) + " m"
                         : std::string("senza curvatura e rifrazione")));
    lines.push_back("S.q.m. a priori : direzioni " + kShortFormat(s.sigmas.directionCc) +
                    " cc, zenit " + kShortFormat(s.sigmas.zenithCc) + " cc, distanze " +
                    kShortFormat(s.sigmas.distanceMm) + " mm + " +
                    kShortFormat(s.sigmas.distancePpm) + " ppm");
    return lines;
}

// Twelve cells, one per width of the height table; an unrecorded target height gets " *", which
// the section's title line explains, and a missing residual or standardized value leaves its cell
// blank.
std::array<std::string, 12> HeightRowTexts(const KnownHeight& h) {
    return {h.name,
            h.used ? "s\xEC" : "no",
            kLengthFormat(h.horizontal),
            kAngleFormat(h.zenith),
            kLengthFormat(h.instrumentHeight),
            kLengthFormat(h.targetHeight) + (h.targetHeightRecorded ? "" : " *"),
            kLengthFormat(h.knownHeight),
            kLengthFormat(h.dh),
            kLengthFormat(h.stationHeight),
            kTenthsFormat(h.sigmaMm),
            Optional(h.test.residualMm, kTenthsFormat),
            Optional(h.test.standardized, kRatioFormat)};
}

// Example: with 2 of 3 heights used, 1 - 0.95^(1/2) = 0.025321 prints as 2.532 % per height and
// the critical value as 2.24; m0 appears only when the mean gives one.
std::string HeightTestLine(const StationSurvey& s) {
    const StationHeightMean& m = s.heightMean;
    if (m.used == 0) {
        return "Nessuna quota usata: la media non \xE8 calcolata.";
    }
    std::string line =
        "Media pesata : " + platform::IntToStr(m.used) + " quote su " + Count(s.heights.size());
    if (m.m0) {
        line += ", m0 = " + kRatioFormat(*m.m0);
    }
    return line +
           "; test degli scarti: distribuzione normale, significativit\xE0 5 % "
           "complessiva (" +
           platform::FormatFloat("0.000", m.testSignificance * 100) +
           " % per quota), valore critico " + kRatioFormat(m.criticalValue);
}

// Eight cells for the seven kPointWidths; the height and its deviation are blank for a point
// without height, and the code comes last.
std::array<std::string, 8> PointRowTexts(const SurveyedPoint& p) {
    return {p.name,
            kCoordinateFormat(p.north),
            kCoordinateFormat(p.east),
            Optional(p.height, kLengthFormat),
            kTenthsFormat(p.stdNorthMm),
            kTenthsFormat(p.stdEastMm),
            Optional(p.stdHeightMm, kTenthsFormat),
            p.code};
}

// Differences surveyed minus known in mm; the height difference is blank when absent.
std::array<std::string, 4> CheckRowTexts(const CheckPoint& c) {
    return {c.name, kTenthsFormat(c.dNorthMm), kTenthsFormat(c.dEastMm),
            Optional(c.dHeightMm, kTenthsFormat)};
}

// One cell after the name: the bearing in gon of a point read without distance.
std::array<std::string, 2> DirectionOnlyRowTexts(const DirectionOnly& d) {
    return {d.name, kAngleFormat(d.bearing)};
}

std::vector<std::string> StationReportLines(std::string_view bookName, int setupNumber,
                                            const StationSurvey& s) {
    std::vector<std::string> lines;
    // The reserve is an estimate, about 40 fixed lines plus one per row, so going past it only
    // reallocates.
    lines.reserve(40 + s.heights.size() + s.points.size() + s.checks.size() +
                  s.directionOnly.size() + s.notes.size());
    lines.emplace_back("Rilievo dalla stazione");
    lines.emplace_back("Ortix - stazione, quota e punti rilevati");
    lines.emplace_back();
    // The book and setup lines are left out when the name is empty or the number is not positive.
    if (!bookName.empty()) {
        lines.push_back("Libretto : " + std::string(bookName));
    }
    if (setupNumber > 0) {
        lines.push_back("Stazionamento : " + platform::IntToStr(setupNumber));
    }
    for (std::string& line : StationSummaryLines(s)) {
        lines.push_back(std::move(line));
    }
    ObservationLines(s, lines);

    if (!s.heights.empty()) {
        lines.emplace_back();
        lines.emplace_back(
            "Quote della stazione dai punti noti (Qs = Q - dh; * altezza del "
            "prisma non registrata, presa 0)");
        // The height table has a 13th title column for the outlier flag beyond HeightRowTexts' 12
        // cells, so each row copies those 12 and sets the flag in the last cell.
        std::array<std::string, 13> titles;
        for (std::size_t c = 0; c < kHeightTitles.size(); ++c) {
            titles[c] = std::string(kHeightTitles[c]);
        }
        constexpr std::array<int, 12> widths = {3, 9, 9, 6, 8, 9, 8, 9, 10, 8, 6, 7};
        lines.push_back(Row(titles, widths));
        for (const KnownHeight& h : s.heights) {
            const std::array<std::string, 12> cells = HeightRowTexts(h);
            std::array<std::string, 13> row;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                row[c] = cells[c];
            }
            row[12] = h.test.outlier ? "ANOMALO" : "";
            lines.push_back(Row(row, widths));
        }
        // The mean's summary and test parameters follow the table's rows.
        lines.push_back(HeightTestLine(s));
    }

    if (!s.points.empty()) {
        lines.emplace_back();
        lines.push_back("Punti rilevati (" + Count(s.points.size()) + ")");
        lines.push_back(Row(Titles(kPointTitles), kPointWidths));
        for (const SurveyedPoint& p : s.points) {
            lines.push_back(Row(PointRowTexts(p), kPointWidths));
        }
    }
    if (!s.checks.empty()) {
        lines.emplace_back();
        lines.push_back("Punti di controllo (" + Count(s.checks.size()) +
                        "): differenze rilevato - noto");
        lines.push_back(Row(Titles(kCheckTitles), kCheckWidths));
        for (const CheckPoint& c : s.checks) {
            lines.push_back(Row(CheckRowTexts(c), kCheckWidths));
        }
    }
    if (!s.directionOnly.empty()) {
        lines.emplace_back();
        lines.push_back("Solo direzione (" + Count(s.directionOnly.size()) +
                        "): punti letti senza distanza");
        // One cell follows the name, so one width.
        constexpr std::array<int, 1> widths = {12};
        lines.push_back(Row(Titles(kDirectionOnlyTitles), widths));
        for (const DirectionOnly& d : s.directionOnly) {
            lines.push_back(Row(DirectionOnlyRowTexts(d), widths));
        }
    }
    if (!s.notes.empty()) {
        lines.emplace_back();
        lines.emplace_back("Note");
        for (const std::string& note : s.notes) {
            lines.push_back("- " + note);
        }
    }
    return lines;
}

std::string StationReport(std::string_view bookName, int setupNumber, const StationSurvey& s) {
    // Lines are joined with CRLF line endings.
    return platform::JoinLinesCrLf(StationReportLines(bookName, setupNumber, s));
}

void WriteStationReport(const std::string& path, std::string_view bookName, int setupNumber,
                        const StationSurvey& s, platform::SaveOptions options) {
    // The whole report is formed before the write starts, so an exception while formatting leaves
    // the file untouched.
    platform::WriteFileAtomic(path, StationReport(bookName, setupNumber, s), options);
}

}  // namespace ortix
