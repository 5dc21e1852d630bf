// sarvo-cli [--soluzione N] L1 L2 L3 A1 A2 A3: solves the triangle as the window's "&Calcola"
// does.
//
// The six arguments are the texts of the six element boxes (sides 1 to 3, angles 1 to 3 in gon;
// "" is an empty box). Standard output receives the six box texts after the computation, one a
// line, then the lines of the results. When two triangles fit, the first is shown (a line names
// both third sides), the second with --soluzione 2. Exit status: 0 solved; 1 stopped, with the
// message on standard error (nothing when the three sides are 0; "Il triangolo ha una sola
// soluzione" for --soluzione 2 of a triangle with one); 2 wrong usage.

#include "platform/codepage.h"
#include "sarvo/triangle_solver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Uso: sarvo-cli [--soluzione 1|2] LATO1 LATO2 LATO3 ANGOLO1 ANGOLO2 ANGOLO3\n"
    "Angoli in gon; \"\" per un elemento non dato.\n";

constexpr const char* kHelp =
    "sarvo-cli: risolve un triangolo piano da tre dei suoi sei elementi, come \"Calcola\" di\n"
    "Sarvo.\n"
    "\n"
    "Uso:\n"
    "  sarvo-cli [--soluzione 1|2] LATO1 LATO2 LATO3 ANGOLO1 ANGOLO2 ANGOLO3\n"
    "  sarvo-cli --help\n"
    "\n"
    "I sei argomenti sono le sei caselle della finestra: i lati 1, 2, 3 e gli angoli 1, 2, 3\n"
    "in gon (l'angolo 1 \xc3\xa8 opposto al lato 1); \"\" \xc3\xa8 una casella vuota; la virgola\n"
    "decimale vale come il punto. Per esempio:\n"
    "  sarvo-cli 3 4 5 \"\" \"\" \"\"\n"
    "\n"
    "Lo standard output riceve le sei caselle dopo il calcolo, una per riga, poi le righe dei\n"
    "risultati: area, basi e altezze, raggi dei cerchi inscritto e circoscritto.\n"
    "\n"
    "Due lati e l'angolo acuto opposto al minore ammettono due triangoli: esce il primo\n"
    "(l'angolo opposto al lato maggiore acuto) e un'ultima riga d\xc3\xa0 il terzo lato di\n"
    "entrambi; --soluzione 2 d\xc3\xa0 il secondo.\n"
    "\n"
    "Codici di uscita: 0 risolto, 1 triangolo non risolto (il messaggio sullo standard error),\n"
    "2 riga di comando errata.\n";

class CommandLineBoxes : public sarvo::TriangleView {
  public:
    std::array<std::string, sarvo::kBoxCount> boxes;
    std::string results;
    bool solved = false;

    std::string BoxText(int index) const override { return boxes.at(static_cast<size_t>(index)); }
    void SetBoxText(int index, const std::string& text) override {
        boxes.at(static_cast<size_t>(index)) = text;
    }
    void SetResultsText(const std::string& text) override {
        results = text;
        solved = true;
    }
    void DrawSolvedTriangle() override {}
};

void Print(std::FILE* stream, std::string_view cp1252) {
    const std::string utf8 = platform::Cp1252ToUtf8(cp1252);
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // --soluzione N before the six boxes.
    int solution = 1;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--soluzione") {
        const std::string_view value = argc > 2 ? std::string_view(argv[2]) : std::string_view();
        if (value != "1" && value != "2") {
            std::fputs("sarvo-cli: --soluzione vuole 1 o 2\n", stderr);
            std::fputs(kUsage, stderr);
            return 2;
        }
        solution = value == "2" ? 2 : 1;
        first = 3;
    }
    if (argc != first + sarvo::kBoxCount) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    CommandLineBoxes view;
    std::string solutionsLine;
    for (size_t i = 0; i < view.boxes.size(); ++i) {
        view.boxes[i] = platform::Utf8ToCp1252(argv[static_cast<size_t>(first) + i]);
        // As in the window's boxes, a decimal comma is the decimal point.
        std::replace(view.boxes[i].begin(), view.boxes[i].end(), ',', '.');
    }
    try {
        sarvo::TriangleSolver solver(view);
        solver.CalcolaTriangolo();
        if (solution == 2 && view.solved) {
            if (solver.Solutions() != 2) {
                Print(stderr, "Il triangolo ha una sola soluzione\n");
                return 1;
            }
            solver.CalcolaSoluzione(2);
        }
        solutionsLine = solver.SolutionsLine();
    } catch (const std::exception& error) {
        Print(stderr, error.what());
        std::fputc('\n', stderr);
        return 1;
    }
    if (!view.solved) {
        return 1;
    }
    std::string out;
    for (const std::string& box : view.boxes) {
        out += box + '\n';
    }
    // The results box joins its lines by CR LF; a terminal wants LF.
    for (char c : view.results) {
        if (c != '\r') {
            out += c;
        }
    }
    out += '\n';
    if (!solutionsLine.empty()) {
        out += solutionsLine + '\n';
    }
    Print(stdout, out);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
