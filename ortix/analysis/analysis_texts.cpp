#include "ortix/analysis/analysis_texts.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"

#include <algorithm>

namespace ortix {
namespace {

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

// A residual-like value: cc or mm.
std::string Small(ObservationKind kind, double value) {
    return Small()(value) + (IsSide(kind) ? " mm" : " cc");
}

std::string Mm(double value) {
    return Small()(value) + " mm";
}

const std::string& NameOf(const Analysis& an, std::size_t i) {
    return an.survey.points[static_cast<std::size_t>(an.survey.observations[i].point)].name;
}

std::string NameAndKind(const Analysis& an, std::size_t i) {
    return NameOf(an, i) + " (" + std::string(KindLabel(an.survey.observations[i].kind)) + ")";
}

std::string ConfidenceText(double confidence) {
    return Percent()(confidence * 100) + " %";
}

std::string CountsText(const Analysis& an) {
    int on[3] = {0, 0, 0};
    int off = 0;
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        if (an.observations[i].used) {
            ++on[static_cast<int>(an.survey.observations[i].kind)];
        } else {
            ++off;
        }
    }
    std::string text = platform::IntToStr(an.used) + " (direzioni " + platform::IntToStr(on[0]) +
                       ", anomalie " + platform::IntToStr(on[1]) + ", lati " +
                       platform::IntToStr(on[2]) + ")";
    if (off > 0) {
        text += ", escluse " + platform::IntToStr(off);
    }
    return text;
}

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
    return "non eseguibile: con un solo grado di libert\xE0 ogni |w| vale 1";
}

std::string OutliersText(const Analysis& an) {
    std::string names;
    int count = 0;
    for (const std::size_t i : ListingOrder(an.survey)) {
        if (an.observations[i].outlier) {
            names += (count == 0 ? ": " : ", ") + NameAndKind(an, i);
            ++count;
        }
    }
    return count == 0 ? std::string("nessuno") : platform::IntToStr(count) + names;
}

// The observations on that the others do not control, or empty.
std::string UncontrolledText(const Analysis& an) {
    std::string names;
    int count = 0;
    for (const std::size_t i : ListingOrder(an.survey)) {
        const ObservationResult& r = an.observations[i];
        if (r.used && !r.studentized) {
            names += (count == 0 ? ": " : ", ") + NameAndKind(an, i);
            ++count;
        }
    }
    return count == 0 ? std::string() : platform::IntToStr(count) + names;
}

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
    return "";
}

std::string ValueText(ObservationKind kind, double value) {
    return IsSide(kind) ? Length()(value) + " m" : Angle()(value) + " gon";
}

ObservationCells CellsOf(const Analysis& an, std::size_t i) {
    using C = AnalysisColumn;
    const Observation& obs = an.survey.observations[i];
    const ObservationResult& r = an.observations[i];
    ObservationCells cells;
    cells[C::kKind] = std::string(KindLabel(obs.kind));
    cells[C::kPoint] = NameOf(an, i);
    cells[C::kObserved] = ValueText(obs.kind, obs.value);
    cells[C::kAdjusted] = ValueText(obs.kind, r.adjusted);
    cells[C::kResidual] = Small(obs.kind, r.residual);
    if (r.used) {
        cells[C::kRedundancy] = Small()(r.redundancy * 100);
    }
    if (r.studentized) {
        cells[C::kStudentized] = Studentized()(*r.studentized);
    }
    if (r.estimatedError) {
        cells[C::kEstimatedError] = Small(obs.kind, *r.estimatedError);
    }
    if (r.m0Without) {
        cells[C::kM0Without] = Ratio()(*r.m0Without);
    }
    if (!r.used) {
        cells[C::kNote] = std::string(kOffNote);
    } else if (r.outlier) {
        cells[C::kNote] = std::string(kOutlierNote);
    } else if (!r.studentized) {
        cells[C::kNote] = std::string(kUncontrolledNote);
    }
    return cells;
}

std::string LargestDecreaseText(const Analysis& an) {
    if (!an.largestM0Decrease) {
        return "Nessuna esclusione abbassa m0 a posteriori";
    }
    const std::size_t i = *an.largestM0Decrease;
    return "L'esclusione di " + NameAndKind(an, i) + " abbassa m0 a posteriori da " +
           Ratio()(an.m0Aposteriori) + " a " + Ratio()(*an.observations[i].m0Without);
}

std::vector<SummaryLine> SummaryOf(const Analysis& an, const AprioriSigmas& s) {
    std::vector<SummaryLine> lines;
    auto add = [&lines](std::string label, std::string value, bool warning = false) {
        lines.push_back({std::move(label), std::move(value), warning});
    };
    add("Iterazioni", platform::IntToStr(an.iterations));
    add("S.q.m. a priori direzioni interne", Small()(s.directionCc) + " cc");
    add("S.q.m. a priori anomalie esterne", Small()(s.bearingCc) + " cc");
    add("S.q.m. a priori lati", Small()(s.sideMm) + " mm + " + Small()(s.sidePpm) + " ppm");
    add("Osservazioni usate", CountsText(an));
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
    add("Precisioni ed ellissi", an.aprioriM0 ? "da m0 a priori" : "da m0 a posteriori");
    add("Test dei residui", TestText(an), an.outlierTest == OutlierTest::None);
    const bool outliers = std::any_of(an.observations.begin(), an.observations.end(),
                                      [](const ObservationResult& r) { return r.outlier; });
    add("Scarti anomali", OutliersText(an), outliers);
    const std::string uncontrolled = UncontrolledText(an);
    if (!uncontrolled.empty()) {
        add("Non controllate", uncontrolled, true);
    }
    add("Esclusione migliore", LargestDecreaseText(an));
    return lines;
}

std::string AnalysisListing(const Analysis& an, const AprioriSigmas& sigmas,
                            std::string_view stationName) {
    std::string out = "Analisi della stazione " + std::string(stationName) + "\n";
    out += "Compensazione pesata e iterata, incognite nord, est";
    out += an.hasOrientation ? " e disorientamento\n\n" : "\n\n";

    const std::vector<SummaryLine> summary = SummaryOf(an, sigmas);
    std::size_t labelWidth = 0;
    for (const SummaryLine& line : summary) {
        labelWidth = std::max(labelWidth, line.label.size());
    }
    for (const SummaryLine& line : summary) {
        out += PadRight(line.label, static_cast<int>(labelWidth) + 2, " ") + line.value + "\n";
    }

    using C = AnalysisColumn;
    const std::vector<std::size_t> order = ListingOrder(an.survey);
    std::vector<ObservationCells> rows;
    rows.reserve(order.size());
    std::array<std::size_t, C::kCount> width{};
    for (int c = 0; c < C::kCount; ++c) {
        width[static_cast<std::size_t>(c)] = kAnalysisTitles[static_cast<std::size_t>(c)].size();
    }
    for (const std::size_t i : order) {
        rows.push_back(CellsOf(an, i));
        for (std::size_t c = 0; c < width.size(); ++c) {
            width[c] = std::max(width[c], rows.back()[c].size());
        }
    }
    // Names and notes to the left, numbers to the right.
    auto line = [&](const auto& cells) {
        std::string text;
        for (int c = 0; c < C::kCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const int w = static_cast<int>(width[k]);
            const bool left = c == C::kKind || c == C::kPoint || c == C::kNote;
            text += c == 0 ? "" : "  ";
            text +=
                left ? PadRight(cells[k], c == C::kNote ? 0 : w, " ") : PadLeft(cells[k], w, " ");
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text + "\n";
    };
    out += "\nOsservazioni\n";
    out += line(kAnalysisTitles);
    for (const ObservationCells& cells : rows) {
        out += line(cells);
    }
    return out;
}

}  // namespace ortix
