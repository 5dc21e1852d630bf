/*
 * Turns an adjusted station analysis into texts: labelled summary lines, one row of cells per
 * observation, and the plain listing that joins them. SummaryOf walks the observations once into a
 * Tally and builds its lines from it. FillCells writes one observation's cells in fixed patterns.
 * ColumnWidths measures each column from the extreme values it holds, and AppendTableLine pads
 * cells to those widths. ListingPieces forms the head and the widths in its constructor, where any
 * refused value throws, and then appends the table's lines piece by piece. WriteAnalysisListing
 * hands its buffer to `write` each time it reaches 64 KiB, and AnalysisListing only gathers those
 * parts.
 */
#include "ortix/analysis/analysis_texts.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace ortix {
namespace {

// Each pattern is a function-local static, built on first use and shared by every later call: five
// decimals for angles, four for lengths, one for small values, three for ratios and two for
// studentized residuals.
const platform::FloatFormat& Angle() {
    static const platform::FloatFormat f("0.00000");
    return f;
}
const platform::FloatFormat& Length() {
    static const platform::FloatFormat f("0.0000");
    return f;
}
const platform::FloatFormat& Small() {
    static const platform::FloatFormat f("0.0");
    return f;
}
const platform::FloatFormat& Ratio() {
    static const platform::FloatFormat f("0.000");
    return f;
}
const platform::FloatFormat& Studentized() {
    static const platform::FloatFormat f("0.00");
    return f;
}
const platform::FloatFormat& Percent() {
    static const platform::FloatFormat f("0.###");
    return f;
}

bool IsSide(ObservationKind kind) {
    return kind == ObservationKind::Side;
}

std::string Mm(double value) {
    return Small()(value) + " mm";
}

// The observation stores its point as an index into survey.points, and the name is read through
// it.
const std::string& NameOf(const Analysis& an, std::size_t i) {
    return an.survey.points[static_cast<std::size_t>(an.survey.observations[i].point)].name;
}

std::string NameAndKind(const Analysis& an, std::size_t i) {
    return NameOf(an, i) + " (" + std::string(KindLabel(an.survey.observations[i].kind)) + ")";
}

// The confidence is a fraction, so 0.95 is written as 95 followed by " %".
std::string ConfidenceText(double confidence) {
    return Percent()(confidence * 100) + " %";
}

// What the summary counts of the observations, in one pass over them.
struct Tally {
    // Indexed by the integer value of ObservationKind; CountsText reads [0] as directions, [1] as
    // bearings and [2] as sides, so this follows the enum's order.
    int on[3] = {0, 0, 0};  // by kind
    int off = 0;
    bool outliers = false;
    bool uncontrolled = false;  // an observation on with no studentized residual
};

// Used observations are counted by kind and the rest as off. The outlier flag is set by any
// observation marked as an outlier, used or not. The uncontrolled flag is set only by a used
// observation with no studentized residual.
Tally TallyOf(const Analysis& an) {
    Tally t;
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        const ObservationResult& r = an.observations[i];
        if (r.used) {
            ++t.on[static_cast<int>(an.survey.observations[i].kind)];
        } else {
            ++t.off;
        }
        t.outliers = t.outliers || r.outlier;
        t.uncontrolled = t.uncontrolled || (r.used && !r.studentized);
    }
    return t;
}

// The total is an.used, not the sum of `on`. For example, used 12 with 8 directions, 1 bearing and
// 3 sides gives "12 (direzioni 8, anomalie 1, lati 3)", and ", escluse 2" follows when two are
// off.
std::string CountsText(const Analysis& an, const Tally& tally) {
    const int* on = tally.on;
    const int off = tally.off;
    std::string text = platform::IntToStr(an.used) + " (direzioni " + platform::IntToStr(on[0]) +
                       ", anomalie " + platform::IntToStr(on[1]) + ", lati " +
                       platform::IntToStr(on[2]) + ")";
    if (off > 0) {
        text += ", escluse " + platform::IntToStr(off);
    }
    return text;
}

// The overall 5 % is fixed text, while the per-observation level comes from testSignificance;
// 0.001 gives "0.1 % per osservazione".
std::string TestText(const Analysis& an) {
    const std::string levels =
        " (5 % complessivo, " + Percent()(an.testSignificance * 100) + " % per osservazione)";
    switch (an.outlierTest) {
        case OutlierTest::Tau:
            return "tau di Pope, valore critico " + Ratio()(an.criticalValue) + levels;
        case OutlierTest::Normal:
            return "distribuzione normale, valore critico " + Ratio()(an.criticalValue) + levels;
        case OutlierTest::None:
            break;
    }
    // Reached for OutlierTest::None and for any value outside the three cases.
    return "non eseguibile: con un solo grado di libert\xE0 ogni |w| vale 1";
}

std::string OutliersText(const Analysis& an, const Tally& tally) {
    std::string names;
    int count = 0;
    // The tally's flag lets the common case return without walking the survey.
    if (!tally.outliers) {
        return "nessuno";
    }
    // Names follow the listing order, and the count goes in front: two outliers give "2: A (Lato),
    // B (Dir. int.)".
    ForEachInListingOrder(an.survey, [&](std::size_t i) {
        if (an.observations[i].outlier) {
            names += (count == 0 ? ": " : ", ") + NameAndKind(an, i);
            ++count;
        }
    });
    return count == 0 ? std::string("nessuno") : platform::IntToStr(count) + names;
}

// The observations on that the others do not control, or empty.
std::string UncontrolledText(const Analysis& an, const Tally& tally) {
    std::string names;
    int count = 0;
    // An empty result tells SummaryOf to leave the line out.
    if (!tally.uncontrolled) {
        return {};
    }
    ForEachInListingOrder(an.survey, [&](std::size_t i) {
        const ObservationResult& r = an.observations[i];
        if (r.used && !r.studentized) {
            names += (count == 0 ? ": " : ", ") + NameAndKind(an, i);
            ++count;
        }
    });
    return count == 0 ? std::string() : platform::IntToStr(count) + names;
}

// " gon" after an angle, " m" after a length.
std::string_view ValueUnit(ObservationKind kind) {
    // Goes with ValueFormat below: angles take five decimals and " gon", lengths four and " m";
    // ColumnWidths relies on the same pairing.
    return IsSide(kind) ? " m" : " gon";
}
const platform::FloatFormat& ValueFormat(ObservationKind kind) {
    return IsSide(kind) ? Length() : Angle();
}
// " mm" after a residual-like length, " cc" after an angle's.
std::string_view SmallUnit(ObservationKind kind) {
    return IsSide(kind) ? " mm" : " cc";
}

// The cells of observation i written over `cells`, whose strings keep their capacity from one
// observation to the next.
void FillCells(const Analysis& an, std::size_t i, ObservationCells& cells) {
    using C = AnalysisColumn;
    const Observation& obs = an.survey.observations[i];
    const ObservationResult& r = an.observations[i];
    // Clearing keeps each string's capacity, and it matters because AppendPiece reuses one array:
    // the cells that stay empty (r, w, error, m0, note) would otherwise keep the previous
    // observation's text.
    for (std::string& cell : cells) {
        cell.clear();
    }
    cells[C::kKind] = KindLabel(obs.kind);
    cells[C::kPoint] = NameOf(an, i);
    // AppendTo writes into the cleared string rather than building a new one.
    ValueFormat(obs.kind).AppendTo(cells[C::kObserved], obs.value);
    cells[C::kObserved] += ValueUnit(obs.kind);
    ValueFormat(obs.kind).AppendTo(cells[C::kAdjusted], r.adjusted);
    cells[C::kAdjusted] += ValueUnit(obs.kind);
    Small().AppendTo(cells[C::kResidual], r.residual);
    cells[C::kResidual] += SmallUnit(obs.kind);
    if (r.used) {
        // Redundancy is a fraction shown as a percent: 0.42 becomes "42.0".
        Small().AppendTo(cells[C::kRedundancy], r.redundancy * 100);
    }
    if (r.studentized) {
        Studentized().AppendTo(cells[C::kStudentized], *r.studentized);
    }
    if (r.estimatedError) {
        Small().AppendTo(cells[C::kEstimatedError], *r.estimatedError);
        cells[C::kEstimatedError] += SmallUnit(obs.kind);
    }
    if (r.m0Without) {
        Ratio().AppendTo(cells[C::kM0Without], *r.m0Without);
    }
    // Precedence: excluded first, then outlier, then uncontrolled; a used, controlled observation
    // that is not an outlier gets no note.
    if (!r.used) {
        cells[C::kNote] = kOffNote;
    } else if (r.outlier) {
        cells[C::kNote] = kOutlierNote;
    } else if (!r.studentized) {
        cells[C::kNote] = kUncontrolledNote;
    }
}

// The listing's parts are written when they reach this size.
constexpr std::size_t kListingPart = std::size_t{1} << 16;

// The longest text a pattern gives to any of a set of values. Its length grows with the value's
// magnitude on either side of zero (both roundings are monotonic, and a minus sign shows only on
// a value that stays nonzero once rounded), so the largest and the most negative value of the set
// give it; a zero, whose text is the shortest, stands for either when the set has none. A NaN
// leaves the extremes as they were (its refusal is FormatDoubtfulValues' business).
class WidestText {
  public:
    // With std::max and std::min, a NaN compares false both ways, so the current extremes are
    // kept.
    void Add(double value) {
        largest_ = std::max(largest_, value);
        smallest_ = std::min(smallest_, value);
        any_ = true;
    }
    // 0 for an empty set; otherwise the length of the longest text, `extra` characters added.
    std::size_t Width(const platform::FloatFormat& format, std::size_t extra) const {
        if (!any_) {
            return 0;
        }
        // Example with Small and " mm": the values -3.2 and 12.5 give "-3.2" and "12.5", both 4
        // characters, and adding 3 for the unit gives 7.
        return std::max(format(largest_).size(), format(smallest_).size()) + extra;
    }

  private:
    // Both extremes start at zero, so a set of only positive values also measures zero's text,
    // which is never the longer one.
    double largest_ = 0;
    double smallest_ = 0;
    bool any_ = false;
};

}  // namespace

std::string_view KindLabel(ObservationKind kind) {
    switch (kind) {
        case ObservationKind::Direction:
            return "Dir. int.";
        case ObservationKind::Bearing:
            return "Anom. est.";
        case ObservationKind::Side:
            return "Lato";
    }
    // Returned for a value outside the three kinds.
    return "";
}

// The same pattern and unit as ValueFormat and ValueUnit, built as one new string.
std::string ValueText(ObservationKind kind, double value) {
    return IsSide(kind) ? Length()(value) + " m" : Angle()(value) + " gon";
}

// Builds fresh cells on each call; the listing calls FillCells directly so that it can reuse
// storage.
ObservationCells CellsOf(const Analysis& an, std::size_t i) {
    ObservationCells cells;
    FillCells(an, i, cells);
    return cells;
}

std::string LargestDecreaseText(const Analysis& an) {
    if (!an.largestM0Decrease) {
        return "Nessuna esclusione abbassa m0 a posteriori";
    }
    // largestM0Decrease holds an observation index, and that observation's m0Without is
    // dereferenced, so it must be set for that index.
    const std::size_t i = *an.largestM0Decrease;
    return "L'esclusione di " + NameAndKind(an, i) + " abbassa m0 a posteriori da " +
           Ratio()(an.m0Aposteriori) + " a " + Ratio()(*an.observations[i].m0Without);
}

std::vector<SummaryLine> SummaryOf(const Analysis& an, const AprioriSigmas& s) {
    std::vector<SummaryLine> lines;
    // warning is false by default; only the global test, the residual test, the outlier and the
    // uncontrolled lines pass it.
    auto add = [&lines](std::string label, std::string value, bool warning = false) {
        lines.push_back({std::move(label), std::move(value), warning});
    };
    add("Iterazioni", platform::IntToStr(an.iterations));
    add("S.q.m. a priori direzioni interne", Small()(s.directionCc) + " cc");
    add("S.q.m. a priori anomalie esterne", Small()(s.bearingCc) + " cc");
    add("S.q.m. a priori lati", Small()(s.sideMm) + " mm + " + Small()(s.sidePpm) + " ppm");
    // Computed once and shared by the counts line, the outlier line and the uncontrolled line.
    const Tally tally = TallyOf(an);
    add("Osservazioni usate", CountsText(an, tally));
    add("Incognite", platform::IntToStr(an.unknowns));
    add("Gradi di libert\xE0", platform::IntToStr(an.dof));
    add("Nord (X/N)", Length()(an.north) + " m, s.q.m. " + Mm(an.stdNorthMm));
    add("Est (Y/E)", Length()(an.east) + " m, s.q.m. " + Mm(an.stdEastMm));
    add("Disorientamento", an.hasOrientation ? Angle()(an.orientation) + " gon, s.q.m. " +
                                                   Small()(an.stdOrientationCc) + " cc"
                                             : std::string("nessuna direzione interna"));
    add("m0 a priori", Ratio()(an.m0Apriori));
    add("m0 a posteriori", Ratio()(an.m0Aposteriori));
    add("Test globale al " + ConfidenceText(an.confidence),
        Ratio()(an.globalTest.lower) +
            " <= m0 a posteriori / m0 a priori <= " + Ratio()(an.globalTest.upper) + ": " +
            (an.globalTest.passed ? "superato" : "NON superato"),
        !an.globalTest.passed);
    const ErrorEllipse& e = an.standardEllipse;
    add("Ellisse standard",
        "a " + Mm(e.aMm) + ", b " + Mm(e.bMm) + ", direzione di a " + Length()(e.bearing) + " gon");
    const ErrorEllipse& c = an.confidenceEllipse;
    add("Ellisse di confidenza al " + ConfidenceText(an.confidence),
        "a " + Mm(c.aMm) + ", b " + Mm(c.bMm) + " (fattore " + Ratio()(an.confidenceFactor) + ")");
    // Tells whether the precisions and ellipses come from the a priori or the a posteriori m0, as
    // the analysis's flag says.
    add("Precisioni ed ellissi", an.aprioriM0 ? "da m0 a priori" : "da m0 a posteriori");
    add("Test dei residui", TestText(an), an.outlierTest == OutlierTest::None);
    add("Scarti anomali", OutliersText(an, tally), tally.outliers);
    const std::string uncontrolled = UncontrolledText(an, tally);
    if (!uncontrolled.empty()) {
        add("Non controllate", uncontrolled, true);
    }
    add("Esclusione migliore", LargestDecreaseText(an));
    return lines;
}

namespace {

// Whether a pattern might refuse the value: not finite, or near the largest double.
bool MayBeRefused(double value) {
    // Written as a negated `<` so that a NaN, for which every comparison is false, counts as
    // doubtful along with infinities and huge magnitudes.
    return !(std::fabs(value) < 1e300);
}

// Formats every value of the table that a pattern might refuse, in table order, so that the first
// refusal is thrown as the formatting of every cell would throw it.
void FormatDoubtfulValues(const Analysis& an) {
    // The formatted text is thrown away; the call is made only so that a refusal throws.
    auto check = [](const platform::FloatFormat& format, double value) {
        if (MayBeRefused(value)) {
            format(value);
        }
    };
    // Checks the same values, under the same conditions as FillCells, in listing order, so the
    // first throw is the one the table's own formatting would raise.
    ForEachInListingOrder(an.survey, [&](std::size_t i) {
        const Observation& obs = an.survey.observations[i];
        const ObservationResult& r = an.observations[i];
        check(ValueFormat(obs.kind), obs.value);
        check(ValueFormat(obs.kind), r.adjusted);
        check(Small(), r.residual);
        if (r.used) {
            check(Small(), r.redundancy * 100);
        }
        if (r.studentized) {
            check(Studentized(), *r.studentized);
        }
        if (r.estimatedError) {
            check(Small(), *r.estimatedError);
        }
        if (r.m0Without) {
            check(Ratio(), *r.m0Without);
        }
    });
}

// The width of each column of the table: its title, or its longest cell.
std::array<std::size_t, AnalysisColumn::kCount> ColumnWidths(const Analysis& an) {
    using C = AnalysisColumn;
    std::array<std::size_t, C::kCount> width{};
    for (int c = 0; c < C::kCount; ++c) {
        // Each column's title is the floor of its width.
        width[static_cast<std::size_t>(c)] = kAnalysisTitles[static_cast<std::size_t>(c)].size();
    }
    std::size_t kind = 0;
    std::size_t name = 0;
    // [0] angles, [1] lengths.
    WidestText observed[2], adjusted[2];
    WidestText residual, redundancy, studentized, estimatedError, m0Without;
    bool doubtful = false;
    // Besides tracking the extremes, this records whether any value might be refused.
    auto add = [&doubtful](WidestText& column, double value) {
        doubtful = doubtful || MayBeRefused(value);
        column.Add(value);
    };
    // The widths do not depend on the order: the observations as they come.
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        const Observation& obs = an.survey.observations[i];
        const ObservationResult& r = an.observations[i];
        // Angles and lengths are measured apart because their patterns and units differ.
        const int side = IsSide(obs.kind) ? 1 : 0;
        kind = std::max(kind, KindLabel(obs.kind).size());
        name = std::max(name, NameOf(an, i).size());
        add(observed[side], obs.value);
        add(adjusted[side], r.adjusted);
        add(residual, r.residual);
        if (r.used) {
            add(redundancy, r.redundancy * 100);
        }
        if (r.studentized) {
            add(studentized, *r.studentized);
        }
        if (r.estimatedError) {
            add(estimatedError, *r.estimatedError);
        }
        if (r.m0Without) {
            add(m0Without, *r.m0Without);
        }
    }
    // The survey is walked a second time only when some value looked doubtful. Otherwise each
    // column formatted just its two extremes and no cell at all.
    if (doubtful) {
        FormatDoubtfulValues(an);
    }
    auto widen = [&width](int column, std::size_t cell) {
        std::size_t& w = width[static_cast<std::size_t>(column)];
        w = std::max(w, cell);
    };
    // " mm" and " cc" are both 3 characters, so one unit width serves the residual and
    // estimated-error columns of every kind.
    const std::size_t unit = SmallUnit(ObservationKind::Side).size();
    widen(C::kKind, kind);
    widen(C::kPoint, name);
    // Bearings share the angle pattern and unit with directions, so Direction stands for both.
    for (const ObservationKind k : {ObservationKind::Direction, ObservationKind::Side}) {
        const int side = IsSide(k) ? 1 : 0;
        widen(C::kObserved, observed[side].Width(ValueFormat(k), ValueUnit(k).size()));
        widen(C::kAdjusted, adjusted[side].Width(ValueFormat(k), ValueUnit(k).size()));
    }
    widen(C::kResidual, residual.Width(Small(), unit));
    widen(C::kRedundancy, redundancy.Width(Small(), 0));
    widen(C::kStudentized, studentized.Width(Studentized(), 0));
    widen(C::kEstimatedError, estimatedError.Width(Small(), unit));
    widen(C::kM0Without, m0Without.Width(Ratio(), 0));
    return width;
}

// One line of the table: names and notes to the left, numbers to the right, two blanks between
// columns, no blank at the end.
template <typename Cells>
void AppendTableLine(std::string& out, const Cells& cells,
                     const std::array<std::size_t, AnalysisColumn::kCount>& width) {
    using C = AnalysisColumn;
    const std::size_t start = out.size();
    for (int c = 0; c < C::kCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const std::string_view cell = cells[k];
        const std::size_t fill =
            c == C::kNote || cell.size() >= width[k] ? 0 : width[k] - cell.size();
        const bool left = c == C::kKind || c == C::kPoint || c == C::kNote;
        if (c > 0) {
            out += "  ";
        }
        if (!left) {
            out.append(fill, ' ');
        }
        out += cell;
        if (left) {
            out.append(fill, ' ');
        }
    }
    // Trims only what this line added, so blanks from empty trailing cells and their separators do
    // not stay at the line's end.
    while (out.size() > start && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
}

}  // namespace

ListingPieces::ListingPieces(const Analysis& an, const AprioriSigmas& sigmas,
                             std::string_view stationName)
    : an_(an) {
    head_ = "Analisi della stazione " + std::string(stationName) + "\n";
    head_ += "Compensazione pesata e iterata, incognite nord, est";
    head_ += an.hasOrientation ? " e disorientamento\n\n" : "\n\n";

    const std::vector<SummaryLine> summary = SummaryOf(an, sigmas);
    // Labels are padded to the longest label plus two blanks, so all values start in the same
    // column.
    std::size_t labelWidth = 0;
    for (const SummaryLine& line : summary) {
        labelWidth = std::max(labelWidth, line.label.size());
    }
    for (const SummaryLine& line : summary) {
        head_ += PadRight(line.label, static_cast<int>(labelWidth) + 2, " ") + line.value + "\n";
    }

    // Every value is formatted, or refused, here, before a piece is formed.
    width_ = ColumnWidths(an);
    head_ += "\nOsservazioni\n";
    // The title row goes through the same aligner as the data rows; it passes string_views where
    // the rows pass strings, hence the template.
    AppendTableLine(head_, kAnalysisTitles, width_);
}

std::size_t ListingPieces::PieceCount() const {
    // Depends only on the survey and the fixed piece size.
    return ListingPieceCount(an_.survey, kPieceObservations);
}

void ListingPieces::AppendPiece(std::size_t k, std::string& out) const {
    // One array serves all lines of the piece; FillCells clears it before each observation.
    ObservationCells cells;
    ForEachInListingPiece(an_.survey, kPieceObservations, k, [&](std::size_t i) {
        FillCells(an_, i, cells);
        AppendTableLine(out, cells, width_);
    });
}

void WriteAnalysisListing(const Analysis& an, const AprioriSigmas& sigmas,
                          std::string_view stationName,
                          const std::function<void(std::string_view)>& write) {
    const ListingPieces pieces(an, sigmas, stationName);
    // The head is copied into the buffer, so it goes out with the first piece's lines.
    std::string out = pieces.Head();
    for (std::size_t k = 0; k < pieces.PieceCount(); ++k) {
        pieces.AppendPiece(k, out);
        // The buffer is flushed only after a whole piece, so every part ends with a complete line.
        if (out.size() >= kListingPart) {
            write(out);
            out.clear();
        }
    }
    // Hands over the remainder; when there are no pieces this is the head alone.
    if (!out.empty()) {
        write(out);
    }
}

std::string AnalysisListing(const Analysis& an, const AprioriSigmas& sigmas,
                            std::string_view stationName) {
    std::string listing;
    // Joining the parts in order gives the whole text, which is this listing.
    WriteAnalysisListing(an, sigmas, stationName,
                         [&listing](std::string_view part) { listing += part; });
    return listing;
}

}  // namespace ortix
