#include "ortix/provisional/ground_opening.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace ortix {
namespace {

constexpr double kFullCircleGon = 400;
constexpr double kHalfCircleGon = 200;

const platform::FloatFormat& Four() {
    static const platform::FloatFormat format("0.0000");
    return format;
}

[[noreturn]] void Fail(Fault code, std::string_view text) {
    throw SurveyError(code, std::string(text));
}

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

void SolveGroundOpening(TOPERAZIONE2& r) {
    RequireFinite({r.originNorth, r.originEast, r.distance, r.bearingPO, r.readingP, r.readingO,
                   r.zenith, r.side});
    // The values are formed aside and the record written only when the triangle exists.
    double lp = r.readingP;
    double lo = r.readingO;
    // Both readings onto one turn, so that their difference is the angle at S.
    if (lp > lo && lp - lo > kHalfCircleGon) {
        lo += kFullCircleGon;
    }
    if (lo > lp && lo - lp > kHalfCircleGon) {
        lp += kFullCircleGon;
    }
    bool rightHand = false;
    double alfa = 0;
    if (lp > lo) {
        alfa = lp - lo;
        rightHand = true;
    } else if (lo > lp) {
        alfa = lo - lp;
    }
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
    if (!(std::fabs(sinEpsilon) < 1)) {
        Fail(Fault::NoTriangle, kNoTriangleMessage);
    }
    const double epsilon = ArcSinGon(sinEpsilon);
    if (alfa + epsilon > kHalfCircleGon + kFlatAngleTolGon) {
        Fail(Fault::AnglesOverFlat, kAnglesOverFlatMessage);
    }
    if (reducedSide > r.distance) {
        Fail(Fault::AmbiguousTriangle, kAmbiguousTriangleMessage);
    }
    const double beta = kHalfCircleGon - (alfa + epsilon);
    double bearingPS = 0;
    const char* sign = "+";
    if (rightHand) {
        bearingPS = r.bearingPO - beta;
        sign = "-";
        if (bearingPS < 0) {
            bearingPS += kFullCircleGon;
        }
        if (bearingPS > kFullCircleGon) {
            bearingPS -= kFullCircleGon;
        }
    } else {
        // BETA >= -kFlatAngleTolGon here, so the sum cannot fall below 0 by more than that.
        bearingPS = r.bearingPO + beta;
        if (bearingPS > kFullCircleGon) {
            bearingPS -= kFullCircleGon;
        }
    }
    const double stationNorth = CosGon(bearingPS) * reducedSide + r.originNorth;
    const double stationEast = SinGon(bearingPS) * reducedSide + r.originEast;
    RequireFinite({stationNorth, stationEast});

    r.readingP = lp;
    r.readingO = lo;
    r.rightHand = rightHand;
    r.alfa = alfa;
    r.reducedSide = reducedSide;
    r.epsilon = epsilon;
    r.beta = beta;
    r.bearingPS = bearingPS;
    r.sign = sign;
    r.stationNorth = stationNorth;
    r.stationEast = stationEast;
}

bool SelectOrientationPoint(const KnownPointRows& rows, GroundOpeningInputs& inputs) {
    const int i = FindLastRow(rows, inputs.CBOrient);
    if (i < 0) {
        return false;
    }
    inputs.LOINPUT = rows.Cell(kDirectionColumn, i);
    inputs.YOINPUT = rows.Cell(kEastColumn, i);
    inputs.XOINPUT = rows.Cell(kNorthColumn, i);
    return true;
}

bool SelectOriginPoint(const KnownPointRows& rows, GroundOpeningInputs& inputs) {
    const int i = FindLastRow(rows, inputs.CBorig);
    if (i < 0) {
        return false;
    }
    inputs.LPINPUT = rows.Cell(kDirectionColumn, i);
    inputs.YPINPUT = rows.Cell(kEastColumn, i);
    inputs.XPINPUT = rows.Cell(kNorthColumn, i);
    inputs.DRLABEL = rows.Cell(kSideColumn, i);
    return true;
}

void ActivateGroundOpeningPage(std::string_view stationName, GroundOpeningInputs& inputs,
                               SolutionList& solutions) {
    inputs = GroundOpeningInputs{};
    inputs.EDITSTAZ = stationName;
    solutions.Reset();
}

GroundOpeningResult ComputeGroundOpening(const GroundOpeningInputs& inputs) {
    if (inputs.CBOrient.empty() || inputs.CBorig.empty()) {
        Fail(Fault::NoPointsChosen, kNoPointsChosenMessage);
    }
    TOPERAZIONE bearing;
    bearing.targetName = inputs.CBOrient;
    bearing.stationName = inputs.CBorig;
    bearing.targetNorth = platform::StrToFloat(inputs.XOINPUT);
    bearing.targetEast = platform::StrToFloat(inputs.YOINPUT);
    bearing.stationNorth = platform::StrToFloat(inputs.XPINPUT);
    bearing.stationEast = platform::StrToFloat(inputs.YPINPUT);
    ComputeBearing(bearing);

    GroundOpeningResult result;
    TOPERAZIONE2& r = result.record;
    r = GroundOpeningRecord(bearing);
    r.stationName = inputs.EDITSTAZ;
    r.readingP = platform::StrToFloat(inputs.LPINPUT);
    r.readingO = platform::StrToFloat(inputs.LOINPUT);
    r.zenith = 100;
    r.side = platform::StrToFloat(inputs.DRLABEL);
    if (r.side == 0) {
        Fail(Fault::NoMeasuredSide, kNoMeasuredSideMessage);
    }
    SolveGroundOpening(r);

    GroundOpeningDisplay& d = result.display;
    const platform::FloatFormat& f = Four();
    d.VALALFA = f(r.alfa);
    d.DRLABEL = f(r.reducedSide);
    d.DELTAYLABEL = f(r.deltaEast);
    d.DELTAXLABEL = f(r.deltaNorth);
    d.QUADLABEL = r.quadrant;
    d.AZIMUTLABEL = f(r.bearingPO);
    d.DISTANZALABEL = f(r.distance);
    d.EPSILONLABEL = f(r.epsilon);
    d.BETALABEL = f(r.beta);
    d.AZIMUTLABEL2 = d.AZIMUTLABEL;
    d.BETALABEL2 = d.BETALABEL;
    d.SEGNOLABEL = r.sign;
    d.AZCALCLABEL = f(r.bearingPS);
    d.XSTAZLABEL = f(r.stationNorth);
    d.YSTAZLABEL = f(r.stationEast);
    d.POSORLABEL = r.rightHand ? kReadingLeftText : kReadingRightText;
    d.POSPLABEL = r.rightHand ? kReadingRightText : kReadingLeftText;
    return result;
}

GroundOpeningDisplay RunGroundOpening(GroundOpeningInputs& inputs, SolutionList& solutions) {
    GroundOpeningResult result = ComputeGroundOpening(inputs);
    std::string reducedSide = result.display.DRLABEL;
    solutions.Append(inputs.CBOrient, inputs.CBorig, result.record.stationNorth,
                     result.record.stationEast);
    inputs.DRLABEL = std::move(reducedSide);
    return std::move(result.display);
}

}  // namespace ortix
