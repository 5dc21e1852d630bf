// Sarvo: six box texts, one a line, solved as "Calcola" solves them. A computation either stops
// with one of the program's messages, leaving the boxes as they were, or writes boxes and a
// results text that hold no non-finite number.

#include "platform/errors.h"
#include "sarvo/number_text.h"
#include "sarvo/triangle_solver.h"

#include <array>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"

namespace {

class Boxes : public sarvo::TriangleView {
  public:
    std::array<std::string, sarvo::kBoxCount> boxes;
    std::string results;
    std::string BoxText(int index) const override { return boxes[static_cast<size_t>(index)]; }
    void SetBoxText(int index, const std::string& text) override {
        boxes[static_cast<size_t>(index)] = text;
    }
    void SetResultsText(const std::string& text) override { results = text; }
    void DrawSolvedTriangle() override {}
};

bool Finite(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
           text.find("NaN") == std::string::npos && text.find("INF") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    Boxes view;
    for (std::string& box : view.boxes) {
        box = in.Line();
        sarvo::IsNumericText(box);
        sarvo::LeadingNumber(box);
    }
    const auto before = view.boxes;
    sarvo::TriangleSolver solver(view);
    try {
        solver.CalcolaTriangolo();
    } catch (const platform::UserMessage&) {
        if (view.boxes != before) {
            std::abort();
        }
        return 0;
    }
    // The boxes the solver wrote; the others hold what was typed.
    for (size_t i = 0; i < view.boxes.size(); ++i) {
        if (view.boxes[i] != before[i] && !Finite(view.boxes[i])) {
            std::abort();
        }
    }
    if (!Finite(view.results)) {
        std::abort();
    }
    return 0;
}
