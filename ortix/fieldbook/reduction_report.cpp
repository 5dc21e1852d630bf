/*
 * Writes the reduction of one set-up as an Italian text report. The header gives the book, set-up,
 * station, instrument height, counts and tolerances. The table then lists each point's readings as
 * recorded, followed by its mean row, an optional spreads row and one line per flag. Two closing
 * lines give the set-up's mean c and i. ReductionReportLines builds the lines, ReductionReport
 * joins them with CR LF, and WriteReductionReport saves that text atomically. The reading indexes
 * come from `reduced` and are looked up in `setup.sights`, so both must describe the same set-up.
 */
#include "ortix/fieldbook/reduction_report.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"

#include <array>
#include <initializer_list>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// Width the point name is padded to before the first TAB.
constexpr int kNameWidth = 12;

// The columns of the table after the point, with their widths: a text of up to 7 characters and
// its TAB fill 8 columns of a report printed with TAB stops of 8, one of 8 to 15 fill 16.
enum Column {
    kLine,
    kFace,
    kRound,
    kDirection,
    kZenith,
    kSlope,
    kDistance,
    kTarget,
    kC,
    kI,
    kCount
};

constexpr std::array<std::string_view, kCount> kTitles = {
    "Riga",   "Faccia", "Giro",   "Hz (gon)", "V (gon)",
    "Di (m)", "Do (m)", "hp (m)", "c (cc)",   "i (cc)",
};
// Each cell is padded on the left to its width. For example, "100.00000" (9 characters) becomes 10
// characters, which with its TAB fills 16 columns.
constexpr std::array<int, kCount> kWidths = {5, 6, 4, 10, 10, 10, 10, 7, 7, 7};

const platform::FloatFormat kAngleFormat("0.00000");
const platform::FloatFormat kLengthFormat("0.0000");
const platform::FloatFormat kHeightFormat("0.000");
const platform::FloatFormat kCcFormat("0.0");
const platform::FloatFormat kToleranceFormat("0.#");

using Cells = std::array<std::string, kCount>;

// Every column gets its TAB and padding even when empty, so blank cells keep the later columns
// aligned.
std::string Row(std::string_view name, const Cells& cells) {
    std::string line = PadRight(name, kNameWidth, " ");
    for (size_t c = 0; c < kCount; ++c) {
        line += '\t';
        line += PadLeft(cells[c], kWidths[c], " ");
    }
    return line;
}

// An unrecorded value gives an empty cell rather than a zero.
std::string Optional(const Recorded& value, const platform::FloatFormat& format) {
    return value ? format(*value) : std::string();
}

std::string Count(size_t n) {
    return platform::IntToStr(static_cast<long long>(n));
}

std::string Tolerances(const ReductionTolerances& t) {
    return "Tolleranze : c " + kToleranceFormat(t.collimationCc) + " cc e i " +
           kToleranceFormat(t.indexCc) + " cc dalle medie; scarti tra i giri: Hz " +
           kToleranceFormat(t.directionCc) + " cc, V " + kToleranceFormat(t.zenithCc) +
           " cc, distanze " + kToleranceFormat(t.distanceMm) + " mm";
}

// With one pair this reads, for example, "... 10.0 cc su 1 coppia di facce"; other counts take the
// plural, and a set-up without pairs states that it has none.
std::string MeanLine(std::string_view head, const Recorded& meanCc, size_t pairs) {
    std::string line(head);
    if (!meanCc) {
        return line + "nessuna coppia di facce";
    }
    return line + kCcFormat(*meanCc) + " cc su " + Count(pairs) +
           (pairs == 1 ? " coppia di facce" : " coppie di facce");
}

// Rounds are numbered separately per face: the k-th face-I and k-th face-II readings both show
// round k. This matches how ReduceSetup pairs them, so rows with the same round number form one
// round.
void PointRows(const StationSetup& setup, const ReducedSetup& reduced, const ReducedPoint& p,
               std::vector<std::string>& lines) {
    int roundI = 0;
    int roundII = 0;
    for (const size_t j : reduced.ReadingsOf(p)) {
        const Reading& s = setup.sights[j];
        // The same face test as the reduction uses: a zenith above 200 gon is face II, and a
        // reading without a zenith counts as face I.
        const bool faceTwo = s.zenith && *s.zenith > geodesy::kHalfCircleGon;
        Cells cells;
        cells[kLine] = Count(s.line);
        cells[kFace] = faceTwo ? "II" : "I";
        cells[kRound] = platform::IntToStr(faceTwo ? ++roundII : ++roundI);
        // Reading rows show Hz and V as recorded, not turned to face I; only the mean row is
        // reduced.
        cells[kDirection] = Optional(s.horizontal, kAngleFormat);
        cells[kZenith] = Optional(s.zenith, kAngleFormat);
        cells[kSlope] = Optional(s.slopeDistance, kLengthFormat);
        cells[kDistance] = Optional(s.horizontalDistance, kLengthFormat);
        cells[kTarget] = Optional(s.targetHeight, kHeightFormat);
        lines.push_back(Row(p.point, cells));
    }
    Cells mean;
    // Written as face-I/face-II counts, for example "1/1".
    mean[kFace] = platform::IntToStr(p.facesI) + "/" + platform::IntToStr(p.facesII);
    mean[kRound] = platform::IntToStr(p.rounds);
    mean[kDirection] = Optional(p.horizontal, kAngleFormat);
    mean[kZenith] = Optional(p.zenith, kAngleFormat);
    mean[kSlope] = Optional(p.slopeDistance, kLengthFormat);
    mean[kDistance] = Optional(p.horizontalDistance, kLengthFormat);
    mean[kTarget] = Optional(p.targetHeight, kHeightFormat);
    mean[kC] = Optional(p.collimationCc, kCcFormat);
    mean[kI] = Optional(p.indexCc, kCcFormat);
    lines.push_back(Row("  media", mean));
    // The spreads row appears only when a spread exists, which needs two rounds or two distances.
    if (p.spreadHorizontalCc || p.spreadZenithCc || p.spreadDistanceMm) {
        Cells spread;
        // The distance spread goes under Di when the point has a mean slope distance, else under
        // Do. This follows the reduction, which takes the spread from slope distances whenever any
        // reading has one.
        spread[kDirection] = Optional(p.spreadHorizontalCc, kCcFormat);
        spread[kZenith] = Optional(p.spreadZenithCc, kCcFormat);
        (p.slopeDistance ? spread[kSlope] : spread[kDistance]) =
            Optional(p.spreadDistanceMm, kCcFormat);
        lines.push_back(Row("  scarti", spread));
    }
    for (const std::string& flag : FlagTexts(p.flags)) {
        lines.push_back("   * " + flag);
    }
}

}  // namespace

std::vector<std::string> ReductionReportLines(std::string_view bookName, int setupNumber,
                                              const StationSetup& setup,
                                              const ReducedSetup& reduced) {
    std::vector<std::string> lines;
    // An estimate of about 12 header and footer lines, a few per point (mean, spreads, flags) and
    // one per reading; it only sizes the buffer.
    lines.reserve(12 + 4 * reduced.points.size() + reduced.sights);
    lines.emplace_back("Riduzione del libretto");
    lines.emplace_back();
    // The book line is left out when no name is given.
    if (!bookName.empty()) {
        lines.push_back("Libretto : " + std::string(bookName));
    }
    lines.push_back("Stazionamento : " + platform::IntToStr(setupNumber));
    lines.push_back("Stazione : " + (reduced.station.empty() ? std::string("(senza nome)")
                                                             : std::string(reduced.station)));
    lines.push_back("Altezza strumentale (m) : " + (reduced.instrumentHeight
                                                        ? kHeightFormat(*reduced.instrumentHeight)
                                                        : std::string("non registrata")));
    lines.push_back("Letture : " + Count(reduced.sights) + "\tPunti : " +
                    Count(reduced.points.size()) + "\tSegnalati : " + Count(reduced.flagged));
    lines.push_back(Tolerances(reduced.tolerances));
    lines.emplace_back(
        "Letture con Hz e V come registrati; media: valori ridotti alla I faccia e mediati sui "
        "giri; scarti: tra i giri, in cc (Hz, V) e in mm (distanze)");
    lines.emplace_back();
    Cells titles;
    for (size_t c = 0; c < kCount; ++c) {
        titles[c] = kTitles[c];
    }
    // The titles go through Row, so they align with the data columns.
    lines.push_back(Row("Punto", titles));
    for (const ReducedPoint& p : reduced.points) {
        PointRows(setup, reduced, p, lines);
    }
    lines.emplace_back();
    lines.push_back(MeanLine("Collimazione media c : ", reduced.collimationCc, reduced.pairs));
    // The index mean is counted over zenith pairs, which can differ from the horizontal pairs used
    // for c.
    lines.push_back(MeanLine("Errore d'indice medio i : ", reduced.indexCc, reduced.zenithPairs));
    return lines;
}

std::string ReductionReport(std::string_view bookName, int setupNumber, const StationSetup& setup,
                            const ReducedSetup& reduced) {
    return platform::JoinLinesCrLf(ReductionReportLines(bookName, setupNumber, setup, reduced));
}

void WriteReductionReport(const std::string& path, std::string_view bookName, int setupNumber,
                          const StationSetup& setup, const ReducedSetup& reduced,
                          platform::SaveOptions options) {
    // The whole report is built in memory first, then handed to the atomic write with the caller's
    // save options.
    platform::WriteFileAtomic(path, ReductionReport(bookName, setupNumber, setup, reduced),
                              options);
}

}  // namespace ortix
