// The solver behind "&Calcola" and sarvo-cli, and the number texts of its boxes.

#include "sarvo/number_text.h"
#include "sarvo/triangle_drawing.h"
#include "sarvo/triangle_solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// A view that keeps the six box texts in arrays and the results in a string; DrawSolvedTriangle
// does nothing, so no drawing enters the timing.
class Boxes : public sarvo::TriangleView {
  public:
    std::array<std::string, sarvo::kBoxCount> box;
    // The texts as typed, copied over box at the start of each run so every solve starts from the
    // same boxes; the assignment compiles only if kBoxCount is 6.
    std::array<std::string, sarvo::kBoxCount> input;
    std::string results;
    std::string BoxText(int index) const override { return box[static_cast<size_t>(index)]; }
    void SetBoxText(int index, const std::string& text) override {
        box[static_cast<size_t>(index)] = text;
    }
    void SetResultsText(const std::string& text) override { results = text; }
    void DrawSolvedTriangle() override {}
};

// One triangle a run, from the boxes as the user typed them: the three sides, or two sides and
// the angle opposite the longer (arcsine, law of cosines, half-angle formula).
void BM_CalcolaTriangolo(benchmark::State& state) {
    Boxes boxes;
    // Argument 0 fills the first three boxes with sides 3, 4 and 5; argument 1 gives sides 5 and 4
    // and puts 60 in the fourth box.
    boxes.input = state.range(0) == 0 ? std::array<std::string, 6>{"3", "4", "5", "", "", ""}
                                      : std::array<std::string, 6>{"5", "4", "", "60", "", ""};
    sarvo::TriangleSolver solver(boxes);
    for (auto _ : state) {
        boxes.box = boxes.input;
        solver.CalcolaTriangolo();
        benchmark::DoNotOptimize(boxes.results.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "three sides" : "two sides, opposite angle");
}
BENCHMARK(BM_CalcolaTriangolo)->Arg(0)->Arg(1);

void BM_DrawTriangle(benchmark::State& state) {
    Boxes boxes;
    boxes.box = {"3", "4", "5", "", "", ""};
    sarvo::TriangleSolver solver(boxes);
    // Solved once, before the loop, so only DrawTriangle is timed.
    solver.CalcolaTriangolo();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sarvo::DrawTriangle(solver));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTriangle);

void BM_GeneralNumberText(benchmark::State& state) {
    double v = 40.96655293982668;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sarvo::GeneralNumberText(v));
        // A step of 1e-9 gives each call a new value instead of one repeated input.
        v += 1e-9;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneralNumberText);

void BM_LeadingNumber(benchmark::State& state) {
    const std::string text = " 40.9665529398267";
    for (auto _ : state) {
        benchmark::DoNotOptimize(sarvo::LeadingNumber(text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeadingNumber);

}  // namespace
BENCHMARK_MAIN();
