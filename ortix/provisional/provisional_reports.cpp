#include "ortix/provisional/provisional_reports.h"

#include "ortix/survey/myutil.h"
#include "platform/textfile.h"

#include <initializer_list>

namespace ortix {
namespace {

constexpr std::string_view kTab = "\t";

std::string R10(std::string_view text) {
    return PadLeft(text, 10, " ");
}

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
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> GroundOpeningReportLines(const GroundOpeningInputs& in,
                                                  const GroundOpeningDisplay& d) {
    return {
        "Calcolo di Apertura a terra",
        std::string(kGroundOpeningReportCredit),
        "",
        Cat({"Stazione : ", in.EDITSTAZ}),
        Cat({"Punto Orientamento : ", TrimBlanks(in.CBOrient)}),
        Cat({"Punto Origine : ", TrimBlanks(in.CBorig)}),
        "",
        Cat({"Lettura Orientamento : ", R10(in.LOINPUT), kTab, d.POSORLABEL}),
        Cat({"Lettura Origine      : ", R10(in.LPINPUT), kTab, d.POSPLABEL}),
        Cat({"Alfa                 : ", R10(d.VALALFA), kTab, "ANGOLO P-S-0"}),
        Cat({"Lato misurato        : ", R10(in.DRLABEL), kTab, "DISTANZA P-S"}),
        "",
        Cat({"Y Orientamento ", R10(in.YOINPUT), kTab, "X Orientamento ", R10(in.XOINPUT), kTab,
             "Quadrante ", d.QUADLABEL}),
        Cat({"Y Punto        ", R10(in.YPINPUT), kTab, "X Punto        ", R10(in.XPINPUT), kTab,
             "(P-O)     ", R10(d.AZIMUTLABEL)}),
        Cat({"Delta Y        ", R10(d.DELTAYLABEL), kTab, "Delta X        ", R10(d.DELTAXLABEL),
             kTab, "D         ", R10(d.DISTANZALABEL)}),
        "",
        Cat({"Sen (Epsilon) = d * sen(alfa)/D   Epsilon = ", R10(d.EPSILONLABEL)}),
        Cat({"Beta = 200 - (Alfa + Epsilon) ", R10(d.BETALABEL)}),
        Cat({"(P-O) = ", R10(d.AZIMUTLABEL), kTab, d.SEGNOLABEL}),
        Cat({"Beta  = ", R10(d.BETALABEL), kTab, "="}),
        Cat({"(P-S) = ", R10(d.AZCALCLABEL)}),
        "",
        Cat({"X STAZIONE = ", R10(d.XSTAZLABEL)}),
        Cat({"Y STAZIONE = ", R10(d.YSTAZLABEL)}),
    };
}

std::string GroundOpeningReport(const GroundOpeningInputs& inputs,
                                const GroundOpeningDisplay& display) {
    return platform::JoinLinesCrLf(GroundOpeningReportLines(inputs, display));
}

void WriteGroundOpeningReport(const std::string& path, const GroundOpeningInputs& inputs,
                              const GroundOpeningDisplay& display) {
    platform::WriteFileAtomic(path, GroundOpeningReport(inputs, display));
}

std::vector<std::string> MeansReportLines(const SolutionList& solutions) {
    std::vector<std::string> lines;
    lines.reserve(solutions.Rows().size() + 6);
    lines.emplace_back("Medie delle Aperture a Terra Calcolate");
    lines.emplace_back();
    auto table = [&](std::string_view c0, std::string_view c1, std::string_view c2,
                     std::string_view c3, std::string_view c4) {
        lines.push_back(Cat({R25(c0), kTab, R25(c1), kTab, R10(c2), kTab, R10(c3), kTab, R10(c4)}));
    };
    const auto& h = kMediaptHeader;
    table(h[0], h[1], h[2], h[3], h[4]);
    for (const ProvisionalSolution& s : solutions.Rows()) {
        table(s.orientation, s.origin, s.north, s.east, s.northDeviation);
    }
    lines.emplace_back();
    lines.push_back(Cat({"X/N Media = ", R10(solutions._xmed())}));
    lines.push_back(Cat({"Y/E Media = ", R10(solutions._ymed())}));
    return lines;
}

std::string MeansReport(const SolutionList& solutions) {
    return platform::JoinLinesCrLf(MeansReportLines(solutions));
}

void WriteMeansReport(const std::string& path, const SolutionList& solutions) {
    platform::WriteFileAtomic(path, MeansReport(solutions));
}

}  // namespace ortix
