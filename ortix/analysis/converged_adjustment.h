#pragma once

// The page's adjustment repeated from the adjusted point until the point stays where it is:
// "Itera fino a convergenza" of the window and `ortix-cli adjust --iterate`.
//
// One linearisation from a provisional point far off gives a wrong point, and so may plain
// repetition: from some kilometres off, the page's equal-weight runs can creep towards a false
// point hundreds of metres away, or jump between two, without ever settling on the station. So
// while a run's linearisation is unreliable (ExceedsLinearisationLimits, the page's warning), the
// next provisional point is the position of the weighted analysis (analysis.h, default a priori
// values), whose iterations hold the sides at their weight however far the start; once it has
// given one, or where it finds none, each run starts from the point the last one adjusted, as
// the window's "Ripeti dal punto compensato" does, with a step longer than the one before halved.
// The provisional point of every run is written as the station's fields hold it ("0.0000"), so
// the report of the last run is the one the page would write from those fields.
//
// Lengths in the unit of the data (taken as metres for the 0.1 mm), angles in gon.

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix {

// The runs stop once the adjusted point lies less than this from the run's provisional point.
inline constexpr double kConvergedMove = 1e-4;
// The most runs, the first one included.
inline constexpr int kMaxAdjustmentRuns = 20;

// After `runs` runs the last one still moved the point by `lastMove`:
// NotConvergedMessage(20, 1.41748) = "La compensazione non converge: dopo 20 calcoli il punto si
// sposta ancora di 1.4175!! Controlla le coordinate approssimate."
std::string NotConvergedMessage(int runs, double lastMove);

struct ConvergedAdjustment {
    // The last run, complete (SolveAdjustment, ComputePrecision, ComputeAdjustedObservations).
    Adjustment adjustment;
    // The station with the provisional point of the last run, as its fields would hold it.
    StationInput station;
    int runs = 0;               // page runs made, 1 to kMaxAdjustmentRuns
    bool fromAnalysis = false;  // the runs went on from the analysis' position
};

// Repeats AdjustSurvey from the station's provisional north and east until the point moves by
// less than kConvergedMove. Throws what the page's run throws (SurveyError: MissingData,
// Conversion, OutOfRange, ZeroDistance, Singular, NoRedundancy), and SurveyError
// Fault::NoConvergence (NotConvergedMessage) when kMaxAdjustmentRuns runs did not settle, or
// sooner when the point runs beyond the coordinates a station may have (kMaxCoordinate).
// Example: the example station from 3 km off converges in 3 to 5 runs to the point that two
// plain runs give from its own provisional point, 5 cm away.
ConvergedAdjustment AdjustUntilConverged(const Survey& survey, const StationInput& station);

// The same on the page: reads the known-points table and the station as "Calcola" does, and on
// success leaves in `station` the provisional north and east of the last run and in `texts`
// what RunAdjustment of that run writes; returns the number of runs. On any failure it throws
// as AdjustUntilConverged does and `station` and `texts` stay as they were, so the page keeps
// showing what it showed (the caller says that no converged result was found).
// Example: after a success, "Salva Risultati" writes the report of the last run.
int RunAdjustmentUntilConverged(const platform::TextGrid& knownPoints, StationInput& station,
                                AdjustmentTexts& texts);

}  // namespace ortix
