#include "ortix/provisional/snellius.h"

#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/provisional/point_lookup.h"
#include "ortix/survey/trig.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>
#include <initializer_list>

#include "geodesy/gon.h"

namespace ortix {
namespace {

[[noreturn]] void Fail(Fault code, std::string_view text) {
    throw SurveyError(code, std::string(text));
}

// A divisor is zero to rounding when it is no larger than kDivisorRoundingRatio times the sum
// of the magnitudes of the terms of the quotient: they cancelled to their rounding, and the
// quotient would stand for an infinite one. A tangent near 0 is known to an absolute rounding,
// so a difference of tangents counts 1 among its terms.
bool ZeroToRounding(double divisor, std::initializer_list<double> terms) {
    double scale = 0;
    for (double term : terms) {
        scale += std::fabs(term);
    }
    return !(std::fabs(divisor) > kDivisorRoundingRatio * scale);
}

bool Coincide(double north1, double east1, double north2, double east2) {
    return north1 == north2 && east1 == east2;
}

double Bearing(double fromNorth, double fromEast, double toNorth, double toEast) {
    TOPERAZIONE r;
    r.stationNorth = fromNorth;
    r.stationEast = fromEast;
    r.targetNorth = toNorth;
    r.targetEast = toEast;
    ComputeBearing(r);
    return r.bearing;
}

void RequireFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
        }
    }
}

}  // namespace

std::string DueEastOrWestMessage(char point) {
    std::string text = "Il punto ";
    text += point;
    text +=
        " \xE8 esattamente a est o a ovest di p: questo metodo non pu\xF2 usare la sua "
        "direzione. Scegli un altro punto!!";
    return text;
}

bool SelectResectionPoint(const platform::TextGrid& knownPoints, std::string_view name,
                          ResectionPointTexts& point) {
    const int row = FindLastKnownPoint(knownPoints, name);
    if (row < 0) {
        return false;
    }
    point.reading = knownPoints.Cell(KnownPointColumn::kDirection, row);
    point.east = knownPoints.Cell(KnownPointColumn::kEast, row);
    point.north = knownPoints.Cell(KnownPointColumn::kNorth, row);
    return true;
}

SnelliusSolution SolveSnellius(const SnelliusValues& v) {
    const double Ea = v.eastA, Na = v.northA;
    const double Eb = v.eastB, Nb = v.northB;
    const double Ec = v.eastC, Nc = v.northC;
    RequireFinite({Ea, Na, Eb, Nb, Ec, Nc, v.readingA, v.readingB, v.readingC});
    // Clockwise angles at p from a, for readings in [0, 400).
    SnelliusSolution s;
    s.alfa = geodesy::ClockwiseAngleGon(v.readingA, v.readingB);
    s.beta = geodesy::ClockwiseAngleGon(v.readingA, v.readingC);

    if (Coincide(Na, Ea, Nb, Eb) || Coincide(Na, Ea, Nc, Ec) || Coincide(Nb, Eb, Nc, Ec)) {
        Fail(Fault::SameResectionPoints, kSameResectionPointsMessage);
    }
    // CotGon would stand in its large constant here, and p would not be located.
    if (!(std::fabs(SinGon(s.alfa)) > kMinResectionSine)) {
        Fail(Fault::PointsInLine, kAlfaInLineMessage);
    }
    if (!(std::fabs(SinGon(s.beta)) > kMinResectionSine)) {
        Fail(Fault::PointsInLine, kBetaInLineMessage);
    }
    // Inscribed angles: p, a, b, c lie on one circle exactly when the angle b p c between the
    // lines of sight equals the angle b a c modulo 200 gon. Every point of that circle then
    // sees the same angles, so t is 0/0; near it no rounding reveals the weakness, since the
    // checks agree with any point of the circle.
    const double angleBPC = s.beta - s.alfa;
    const double angleBAC = Bearing(Na, Ea, Nc, Ec) - Bearing(Na, Ea, Nb, Eb);
    if (!(std::fabs(SinGon(angleBPC - angleBAC)) > kMinResectionSine)) {
        Fail(Fault::DangerCircle, kDangerCircleMessage);
    }

    const double cA = CotGon(s.alfa);
    const double cB = CotGon(s.beta);
    s.cotAlfa = cA;
    s.cotBeta = cB;
    // t is infinite when a lies due east or west of p.
    const double tDivisor = Nb * cA - Nc * cB - (cA - cB) * Na + Eb - Ec;
    if (ZeroToRounding(tDivisor, {Nb * cA, Nc * cB, (cA - cB) * Na, Eb, Ec, Eb * cA, Ec * cB,
                                  (cA - cB) * Ea, Nb, Nc})) {
        Fail(Fault::DueEastOrWest, DueEastOrWestMessage('a'));
    }
    s.t = (Eb * cA - Ec * cB - (cA - cB) * Ea - Nb + Nc) / tDivisor;
    const double t = s.t;
    // Tangent of a sum: k1 = tan(bearing p -> a + ALFA), infinite when b is due east or west.
    if (ZeroToRounding(cA - t, {cA, t, t * cA, 1})) {
        Fail(Fault::DueEastOrWest, DueEastOrWestMessage('b'));
    }
    if (ZeroToRounding(cB - t, {cB, t, t * cB, 1})) {
        Fail(Fault::DueEastOrWest, DueEastOrWestMessage('c'));
    }
    s.k1 = (t * cA + 1) / (cA - t);
    s.k2 = (t * cB + 1) / (cB - t);
    const double k1 = s.k1;
    const double k2 = s.k2;
    // Two lines of sight with one tangent are one line: a and b (ALFA is 0 or 200, caught
    // above unless rounding hides it), or b and c.
    if (ZeroToRounding(t - k1, {t, k1, 1})) {
        Fail(Fault::PointsInLine, kAlfaInLineMessage);
    }
    if (ZeroToRounding(k1 - k2, {k1, k2, 1})) {
        Fail(Fault::CheckPointsInLine, kCheckPointsInLineMessage);
    }
    s.north = (Na * t - Nb * k1 - Ea + Eb) / (t - k1);
    s.northBC = (Nb * k1 - Nc * k2 - Eb + Ec) / (k1 - k2);
    s.east = (s.north - Na) * t + Ea;
    s.eastB = (s.north - Nb) * k1 + Eb;
    s.eastC = (s.north - Nc) * k2 + Ec;
    RequireFinite({s.t, k1, k2, s.north, s.northBC, s.east, s.eastB, s.eastC});
    return s;
}

SnelliusDisplay ComputeSnellius(const SnelliusInputs& in) {
    SnelliusValues v;
    v.eastA = platform::StrToFloat(in.a.east, "EST a");
    v.northA = platform::StrToFloat(in.a.north, "NORD a");
    v.eastB = platform::StrToFloat(in.b.east, "EST b");
    v.northB = platform::StrToFloat(in.b.north, "NORD b");
    v.eastC = platform::StrToFloat(in.c.east, "EST c");
    v.northC = platform::StrToFloat(in.c.north, "NORD c");
    v.readingA = platform::StrToFloat(in.a.reading, "LETTURA a");
    v.readingB = platform::StrToFloat(in.b.reading, "LETTURA b");
    v.readingC = platform::StrToFloat(in.c.reading, "LETTURA c");
    const SnelliusSolution s = SolveSnellius(v);

    static const platform::FloatFormat f("0.0000");
    SnelliusDisplay d;
    d.alfa = f(s.alfa);
    d.beta = f(s.beta);
    d.north = f(s.north);
    d.east = f(s.east);
    d.northBC = f(s.northBC);
    d.eastB = f(s.eastB);
    d.eastC = f(s.eastC);
    return d;
}

}  // namespace ortix
