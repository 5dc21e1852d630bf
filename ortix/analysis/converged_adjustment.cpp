#include "ortix/analysis/converged_adjustment.h"

#include "ortix/analysis/analysis.h"
#include "ortix/model/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace ortix {
namespace {

struct Point {
    double north = 0;
    double east = 0;
};

// The weighted analysis' position from the run's provisional point, when it finds one: its
// failures are its own (a blunder it cannot place, an iteration that runs away), not the page's,
// which then goes on from its own adjusted point.
std::optional<Point> AnalysisPosition(const Survey& survey, double north0, double east0) {
    try {
        const Analysis an = Analyse(survey, north0, east0, AnalysisOptions{});
        return Point{an.north, an.east};
    } catch (const SurveyError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string NotConvergedMessage(int runs, double lastMove) {
    return "La compensazione non converge: dopo " + platform::IntToStr(runs) +
           " calcoli il punto si sposta ancora di " + platform::FormatFloat("0.0000", lastMove) +
           "!! Controlla le coordinate approssimate.";
}

ConvergedAdjustment AdjustUntilConverged(const Survey& survey, const StationInput& station) {
    const platform::FloatFormat fieldText("0.0000");
    StationInput from = station;
    bool fromAnalysis = false;
    // The step the last run took; none before the first and after the jump to the analysis.
    double lastMove = std::numeric_limits<double>::infinity();
    double move = 0;
    int run = 1;
    for (; run <= kMaxAdjustmentRuns; ++run) {
        Adjustment adj = AdjustSurvey(survey, from);
        const double dN = adj.north - adj.north0;
        const double dE = adj.east - adj.east0;
        move = std::hypot(dN, dE);
        if (move < kConvergedMove) {
            return {std::move(adj), std::move(from), run, fromAnalysis};
        }
        Point next{adj.north, adj.east};
        std::optional<Point> analysed;
        if (!fromAnalysis && ExceedsLinearisationLimits(EstimateLinearisationError(adj))) {
            analysed = AnalysisPosition(survey, adj.north0, adj.east0);
        }
        if (analysed) {
            next = *analysed;
            fromAnalysis = true;
            lastMove = std::numeric_limits<double>::infinity();
        } else if (move > lastMove) {
            // A step longer than the last one overshoots: half of it is taken.
            next = {adj.north0 + dN / 2, adj.east0 + dE / 2};
            lastMove = move / 2;
        } else {
            lastMove = move;
        }
        if (!(std::fabs(next.north) < kMaxCoordinate && std::fabs(next.east) < kMaxCoordinate)) {
            break;  // the point runs away: no provisional coordinate can hold it
        }
        from.north = fieldText(next.north);
        from.east = fieldText(next.east);
    }
    throw SurveyError(Fault::NoConvergence,
                      NotConvergedMessage(std::min(run, kMaxAdjustmentRuns), move));
}

int RunAdjustmentUntilConverged(const platform::TextGrid& knownPoints, StationInput& station,
                                AdjustmentTexts& texts) {
    RequireAdjustmentInput(knownPoints, station);
    ConvergedAdjustment converged = AdjustUntilConverged(ReadSurvey(knownPoints), station);
    // The page's texts of the last run, made aside so that a failure leaves the page as it was.
    AdjustmentTexts last = texts;
    RunAdjustment(knownPoints, converged.station, last);
    texts = std::move(last);
    station.north = std::move(converged.station.north);
    station.east = std::move(converged.station.east);
    return converged.runs;
}

}  // namespace ortix
