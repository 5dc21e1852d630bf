/*
 * Turns the texts of the ground-opening page and of the solution list into report lines, then into
 * one CR LF text, then into a file. Each report has three steps that feed one another: the Lines
 * function builds a vector of strings, the Report function joins it, and the Write function hands
 * the joined text to an atomic file write. Columns are aligned by padding values on the left to
 * fixed widths and are separated by TABs.
 */
#include "ortix/provisional/provisional_reports.h"

#include "ortix/survey/myutil.h"
#include "platform/textfile.h"

#include <initializer_list>

namespace ortix {
namespace {

constexpr std::string_view kTab = "\t";

// Right-aligns a value in 10 characters, the width of every number column in both reports.
std::string R10(std::string_view text) {
    return PadLeft(text, 10, " ");
}

// Width of the two name columns, orientation and origin, of the means report.
std::string R25(std::string_view text) {
    return PadLeft(text, 25, " ");
}

// Concatenation of the parts, in order.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts) {
        line += part;
    }
    return line;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    // The cast to unsigned char keeps Windows-1252 letters above 127 from reading as negative
    // chars and being stripped as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    // The loop stops at begin, so an empty or all-blank text leaves begin == end and gives an
    // empty string.
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> GroundOpeningReportLines(const GroundOpeningInputs& in,
                                                  const GroundOpeningDisplay& d) {
    // The station name is written as given, while the two point names go through TrimBlanks.
    std::vector<std::string> lines = {
        "Calcolo di Apertura a terra",
        std::string(kGroundOpeningReportCredit),
        "",
        Cat({"Stazione : ", in.stationName}),
        Cat({"Punto Orientamento : ", TrimBlanks(in.orientationName)}),
        Cat({"Punto Origine : ", TrimBlanks(in.originName)}),
        "",
        Cat({"Lettura Orientamento : ", R10(in.orientationReading), kTab, d.orientationSide}),
        Cat({"Lettura Origine      : ", R10(in.originReading), kTab, d.originSide}),
        Cat({"Alfa                 : ", R10(d.alfa), kTab, "ANGOLO P-S-0"}),
        Cat({"Lato misurato        : ", R10(in.side), kTab, "DISTANZA P-S"}),
        "",
        Cat({"Y Orientamento ", R10(in.orientationEast), kTab, "X Orientamento ",
             R10(in.orientationNorth), kTab, "Quadrante ", d.quadrant}),
        Cat({"Y Punto        ", R10(in.originEast), kTab, "X Punto        ", R10(in.originNorth),
             kTab, "(P-O)     ", R10(d.bearingPO)}),
        Cat({"Delta Y        ", R10(d.deltaEast), kTab, "Delta X        ", R10(d.deltaNorth), kTab,
             "D         ", R10(d.distance)}),
        "",
        Cat({"Sen (Epsilon) = d * sen(alfa)/D   Epsilon = ", R10(d.epsilon)}),
        Cat({"Beta = 200 - (Alfa + Epsilon) ", R10(d.beta)}),
        Cat({"(P-O) = ", R10(d.bearingPO), kTab, d.sign}),
        Cat({"Beta  = ", R10(d.beta), kTab, "="}),
        Cat({"(P-S) = ", R10(d.bearingPS)}),
        "",
        Cat({"X STAZIONE = ", R10(d.stationNorth)}),
        Cat({"Y STAZIONE = ", R10(d.stationEast)}),
    };
    if (d.stations == 2) {
        lines.emplace_back();
        lines.emplace_back("Due stazioni concordano con i dati (lato P - S maggiore di D), in m:");
        for (size_t k = 0; k < 2; ++k) {
            // k = 0 and 1 label solutions 1 and 2 and read stationNorths and stationEasts at that
            // same index.
            lines.push_back(Cat({"Soluzione ", k == 0 ? "1" : "2", " : X = ",
                                 R10(d.stationNorths[k]), kTab, "Y = ", R10(d.stationEasts[k])}));
        }
        // Any solution value other than 2 is reported as solution 1.
        lines.push_back(Cat({"Stazione calcolata: soluzione ", d.solution == 2 ? "2" : "1"}));
    }
    return lines;
}

std::string GroundOpeningReport(const GroundOpeningInputs& inputs,
                                const GroundOpeningDisplay& display) {
    return platform::JoinLinesCrLf(GroundOpeningReportLines(inputs, display));
}

void WriteGroundOpeningReport(const std::string& path, const GroundOpeningInputs& inputs,
                              const GroundOpeningDisplay& display, platform::SaveOptions options) {
    // The whole report text is built before WriteFileAtomic is called.
    platform::WriteFileAtomic(path, GroundOpeningReport(inputs, display), options);
}

std::vector<std::string> MeansReportLines(const SolutionList& solutions) {
    std::vector<std::string> lines;
    // Title, empty line, header, one line per row, empty line and two mean lines make rows + 6;
    // for example, 3 solutions give 9 lines.
    lines.reserve(solutions.Rows().size() + 6);
    lines.emplace_back("Medie delle Aperture a Terra Calcolate");
    lines.emplace_back();
    // Columns 0 and 1 take 25 characters, columns 2 to 4 take 10, and four TABs join the five
    // fields.
    auto table = [&](std::string_view c0, std::string_view c1, std::string_view c2,
                     std::string_view c3, std::string_view c4) {
        lines.push_back(Cat({R25(c0), kTab, R25(c1), kTab, R10(c2), kTab, R10(c3), kTab, R10(c4)}));
    };
    const auto& h = kSolutionTitles;
    table(h[0], h[1], h[2], h[3], h[4]);
    // An empty list still holds its one blank row, which becomes a line of padding and TABs.
    for (const ProvisionalSolution& s : solutions.Rows()) {
        table(s.orientation, s.origin, s.north, s.east, s.northDeviation);
    }
    lines.emplace_back();
    // The mean texts are stored with the list, so after a reset an empty text is padded to ten
    // blanks.
    lines.push_back(Cat({"X/N Media = ", R10(solutions.meanNorthText())}));
    lines.push_back(Cat({"Y/E Media = ", R10(solutions.meanEastText())}));
    return lines;
}

std::string MeansReport(const SolutionList& solutions) {
    return platform::JoinLinesCrLf(MeansReportLines(solutions));
}

void WriteMeansReport(const std::string& path, const SolutionList& solutions,
                      platform::SaveOptions options) {
    platform::WriteFileAtomic(path, MeansReport(solutions), options);
}

}  // namespace ortix
