/*
 * Computes the station's provisional position from an origin point P and an orientation point O.
 * The selections copy the points' texts from the known-points table into GroundOpeningInputs.
 * ComputeGroundOpening parses them, computes the bearing P-O, copies it into a TOPERAZIONE2 and
 * solves it once, or twice when two stations fit. RunGroundOpening adds the chosen station to the
 * SolutionList and writes d' back into the inputs. ActivateGroundOpeningPage empties those same
 * inputs and restarts the list.
 */
#include "ortix/provisional/ground_opening.h"

#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// The function-local static builds the format once, on first use.
const platform::FloatFormat& Four() {
    static const platform::FloatFormat format("0.0000");
    return format;
}

[[noreturn]] void Fail(Fault code, std::string_view text) {
    throw SurveyError(code, std::string(text));
}

// A NaN or infinite value stops the computation before it reaches any triangle formula.
void RequireFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
        }
    }
}

}  // namespace

std::string UnknownPointMessage(std::string_view name) {
    return "Il punto " + std::string(name) + " non \xE8 tra i punti noti!!";
}

TOPERAZIONE2 GroundOpeningRecord(const TOPERAZIONE& bearingPO) {
    TOPERAZIONE2 r;
    r.orientationName = bearingPO.targetName;
    r.orientationSpare = bearingPO.targetSpare;
    r.originName = bearingPO.stationName;
    r.originSpare = bearingPO.stationSpare;
    r.orientationNorth = bearingPO.targetNorth;
    r.orientationEast = bearingPO.targetEast;
    r.originNorth = bearingPO.stationNorth;
    r.originEast = bearingPO.stationEast;
    r.deltaEast = bearingPO.deltaEast;
    r.deltaNorth = bearingPO.deltaNorth;
    r.distance = bearingPO.distance;
    r.bearingPO = bearingPO.bearing;
    r.quadrant = bearingPO.quadrant;
    return r;
}

void SolveGroundOpening(TOPERAZIONE2& r, int solution) {
    // Zenith is included although callers set it to 100; a throw here leaves the record untouched.
    RequireFinite({r.originNorth, r.originEast, r.distance, r.bearingPO, r.readingP, r.readingO,
                   r.zenith, r.side});
    // The values are formed aside and the record written only when the triangle exists.
    // Both readings onto one turn, so that their difference is the angle at S.
    const geodesy::ReadingPair onOneTurn = geodesy::OntoOneTurn(r.readingP, r.readingO);
    const double lp = onOneTurn.first;
    const double lo = onOneTurn.second;
    bool rightHand = false;
    double alfa = 0;
    // Equal readings leave ALFA 0 and rightHand false, so sin EPSILON is 0.
    if (lp > lo) {
        alfa = lp - lo;
        rightHand = true;
    } else if (lo > lp) {
        alfa = lo - lp;
    }
    // With the zenith at 100 gon the sine is 1 and d' equals d.
    const double reducedSide = r.side * SinGon(r.zenith);
    if (reducedSide == 0) {
        Fail(Fault::NoMeasuredSide, kNoMeasuredSideMessage);
    }
    if (reducedSide < 0) {
        Fail(Fault::NegativeSide, kNegativeSideMessage);
    }
    if (r.distance == 0) {
        Fail(Fault::CoincidentPoints, kCoincidentPointsMessage);
    }
    // Law of sines in P-S-O: d' / sin EPSILON = D / sin ALFA.
    const double sinEpsilon = SinGon(alfa) * reducedSide / r.distance;
    // The test is written as !(x < 1), so a sine of exactly 1 fails as well.
    if (!(std::fabs(sinEpsilon) < 1)) {
        Fail(Fault::NoTriangle, kNoTriangleMessage);
    }
    // The second station sees P-S from O under the supplement of the sine rule's angle.
    const double epsilon =
        solution == 2 ? geodesy::kHalfCircleGon - ArcSinGon(sinEpsilon) : ArcSinGon(sinEpsilon);
    // The tolerance lets a sum just over 200 gon pass, leaving BETA slightly negative.
    if (alfa + epsilon > geodesy::kHalfCircleGon + kFlatAngleTolGon) {
        Fail(Fault::AnglesOverFlat, kAnglesOverFlatMessage);
    }
    const double beta = geodesy::kHalfCircleGon - (alfa + epsilon);
    double bearingPS = 0;
    char sign = '+';
    if (rightHand) {
        bearingPS =
            geodesy::SubtractTurnIfAboveCircle(geodesy::AddTurnIfNegative(r.bearingPO - beta));
        sign = '-';
    } else {
        // BETA >= -kFlatAngleTolGon here, so the sum cannot fall below 0 by more than that.
        bearingPS = geodesy::SubtractTurnIfAboveCircle(r.bearingPO + beta);
    }
    // Bearings count from north, so north takes the cosine: 100 * cos 306.3769 gon gives 10.0000
    // and 100 * sin gives -99.4987.
    const double stationNorth = CosGon(bearingPS) * reducedSide + r.originNorth;
    const double stationEast = SinGon(bearingPS) * reducedSide + r.originEast;
    RequireFinite({stationNorth, stationEast});

    // The record is written only after every check has passed; the readings are kept as brought
    // onto one turn.
    r.readingP = lp;
    r.readingO = lo;
    r.rightHand = rightHand;
    r.alfa = alfa;
    r.reducedSide = reducedSide;
    r.epsilon = epsilon;
    r.beta = beta;
    r.bearingPS = bearingPS;
    r.sign.assign(1, sign);
    r.stationNorth = stationNorth;
    r.stationEast = stationEast;
}

bool HasTwoStations(const TOPERAZIONE2& r) {
    // The test is strict, so d' equal to D counts as one station.
    return r.reducedSide > r.distance;
}

bool SelectOrientationPoint(const platform::TextGrid& knownPoints, GroundOpeningInputs& inputs) {
    // A negative row means the name is absent. The texts are copied unparsed, so a bad number
    // shows only when the computation runs.
    const int row = FindLastKnownPoint(knownPoints, inputs.orientationName);
    if (row < 0) {
        return false;
    }
    inputs.orientationReading = knownPoints.Cell(KnownPointColumn::kDirection, row);
    inputs.orientationEast = knownPoints.Cell(KnownPointColumn::kEast, row);
    inputs.orientationNorth = knownPoints.Cell(KnownPointColumn::kNorth, row);
    return true;
}

bool SelectOriginPoint(const platform::TextGrid& knownPoints, GroundOpeningInputs& inputs) {
    const int row = FindLastKnownPoint(knownPoints, inputs.originName);
    if (row < 0) {
        return false;
    }
    inputs.originReading = knownPoints.Cell(KnownPointColumn::kDirection, row);
    inputs.originEast = knownPoints.Cell(KnownPointColumn::kEast, row);
    inputs.originNorth = knownPoints.Cell(KnownPointColumn::kNorth, row);
    // This overwrites any d' that a previous run wrote into the side.
    inputs.side = knownPoints.Cell(KnownPointColumn::kSide, row);
    return true;
}

void ActivateGroundOpeningPage(std::string_view stationName, GroundOpeningInputs& inputs,
                               SolutionList& solutions) {
    inputs = GroundOpeningInputs{};
    inputs.stationName = stationName;
    solutions.Reset();
}

GroundOpeningResult ComputeGroundOpening(const GroundOpeningInputs& inputs, int solution) {
    // Both names are checked before any text is parsed.
    if (inputs.orientationName.empty() || inputs.originName.empty()) {
        Fail(Fault::NoPointsChosen, kNoPointsChosenMessage);
    }
    TOPERAZIONE bearing;
    bearing.targetName = inputs.orientationName;
    bearing.stationName = inputs.originName;
    // The parsing order decides which ConversionError is thrown first; each label names the field
    // in the error.
    bearing.targetNorth = platform::StrToFloat(inputs.orientationNorth, "X ORIENTAMENTO");
    bearing.targetEast = platform::StrToFloat(inputs.orientationEast, "Y ORIENTAMENTO");
    bearing.stationNorth = platform::StrToFloat(inputs.originNorth, "X PUNTO");
    bearing.stationEast = platform::StrToFloat(inputs.originEast, "Y PUNTO");
    // The bearing is taken from P (its station) towards O (its target), which gives D, the deltas,
    // the bearing and the quadrant.
    ComputeBearing(bearing);

    GroundOpeningResult result;
    TOPERAZIONE2& r = result.record;
    r = GroundOpeningRecord(bearing);
    r.stationName = inputs.stationName;
    r.readingP = platform::StrToFloat(inputs.originReading, "LETTURA PUNTO");
    r.readingO = platform::StrToFloat(inputs.orientationReading, "LETTURA ORIENTAMENTO");
    r.zenith = 100;
    r.side = platform::StrToFloat(inputs.side, "DISTANZA P - S");
    // A side of 0 fails here, before any triangle is solved.
    if (r.side == 0) {
        Fail(Fault::NoMeasuredSide, kNoMeasuredSideMessage);
    }
    // Both stations when the side is longer than D: the one asked for is shown.
    TOPERAZIONE2 first = r;
    SolveGroundOpening(first);
    const bool two = HasTwoStations(first);
    if (solution == 2 && !two) {
        Fail(Fault::NoSecondStation, kNoSecondStationMessage);
    }
    // With one station, second stays unsolved and is never used, because solution 2 has already
    // thrown.
    TOPERAZIONE2 second = r;
    if (two) {
        SolveGroundOpening(second, 2);
    }
    // Any value other than 2 selects solution 1.
    r = solution == 2 ? second : first;

    GroundOpeningDisplay& d = result.display;
    const platform::FloatFormat& f = Four();
    d.stations = two ? 2 : 1;
    d.solution = two ? solution : 1;
    d.stationNorths[0] = f(first.stationNorth);
    d.stationEasts[0] = f(first.stationEast);
    if (two) {
        d.stationNorths[1] = f(second.stationNorth);
        d.stationEasts[1] = f(second.stationEast);
    }
    d.alfa = f(r.alfa);
    d.reducedSide = f(r.reducedSide);
    d.deltaEast = f(r.deltaEast);
    d.deltaNorth = f(r.deltaNorth);
    d.quadrant = r.quadrant;
    d.bearingPO = f(r.bearingPO);
    d.distance = f(r.distance);
    d.epsilon = f(r.epsilon);
    d.beta = f(r.beta);
    d.sign = r.sign;
    d.bearingPS = f(r.bearingPS);
    d.stationNorth = f(r.stationNorth);
    d.stationEast = f(r.stationEast);
    // rightHand means LP is the larger reading, so P's reading gets the right-hand label and O's
    // the left.
    d.orientationSide = r.rightHand ? kReadingLeftText : kReadingRightText;
    d.originSide = r.rightHand ? kReadingRightText : kReadingLeftText;
    // The chosen record has the same d' and D as the first, so this agrees with two.
    if (HasTwoStations(r)) {
        d.warning = kTwoStationsWarning;
    }
    return result;
}

GroundOpeningDisplay RunGroundOpening(GroundOpeningInputs& inputs, SolutionList& solutions,
                                      int solution) {
    // Everything that can throw runs before the list or the inputs change.
    GroundOpeningResult result = ComputeGroundOpening(inputs, solution);
    // The four-decimal d' text is copied before the display is moved out; the next run reads this
    // rounded value.
    std::string reducedSide = result.display.reducedSide;
    // The list receives the full-precision station of the record, not the rounded display texts.
    solutions.Append(inputs.orientationName, inputs.originName, result.record.stationNorth,
                     result.record.stationEast);
    // The side is written only after Append returns, so a throwing Append leaves the inputs
    // unchanged.
    inputs.side = std::move(reducedSide);
    return std::move(result.display);
}

}  // namespace ortix
