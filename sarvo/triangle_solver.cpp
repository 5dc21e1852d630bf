#include "sarvo/triangle_solver.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "sarvo/number_text.h"

#include <array>
#include <cmath>

#include "geodesy/gon.h"

namespace sarvo {
namespace {

using platform::UserMessage;

[[noreturn]] void Impossibile(const char* text) {
    throw UserMessage(text, kTitoloImpossibile, UserMessage::Icon::Exclamation);
}

using geodesy::ArcSinGon;
using geodesy::CosGon;
using geodesy::kHalfCircleGon;
using geodesy::RadToGon;
using geodesy::SinGon;
using geodesy::Square;

constexpr double kRightAngleGon = 100;

// The third angle of a triangle, 200 - (x + y) gon; the data stop when it is not positive.
double RemainingAngle(double xGon, double yGon) {
    const double angle = kHalfCircleGon - (xGon + yGon);
    if (!(angle > 0)) {
        Impossibile(kSommaAngoli);
    }
    return angle;
}

// A computed side: a positive finite length, or the computation stops.
void RequireSide(double side) {
    if (!std::isfinite(side)) {
        Impossibile(kFuoriScala);
    }
    if (!(side > 0)) {
        Impossibile(kNonTriangolo);
    }
}

// Each side strictly shorter than the sum of the other two, each sum rounded to a double
// before the comparison: a degenerate triangle fails too.
bool SidesMakeTriangle(double a, double b, double c) {
    return b + a > c && c + a > b && b + c > a;
}

}  // namespace

void ProgramValues::SetAngleFactors() {
    PiGreco = 4 * std::atan(1.0);
    GonPerRad = geodesy::kGonPerRad;
    RadPerGon = geodesy::kRadPerGon;
}

TriangleSolver::TriangleSolver(TriangleView& view) : view_(view) {
    Program.SetAngleFactors();
}

void TriangleSolver::WriteBox(int index, double value) {
    pendingBoxes_.emplace_back(index, GeneralNumberText(value));
}

void TriangleSolver::CalcolaTriangolo() {
    Texts texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = view_.BoxText(static_cast<int>(i));
    }
    Solve(texts, 1, false);
}

std::string TriangleSolver::SolutionsLine() const {
    if (solutions_ != 2) {
        return {};
    }
    static const platform::FloatFormat kBase("########0.##0");
    const std::string side = "Lato" + platform::IntToStr(solutionsThirdBox_ + 1) + " = ";
    return std::string(kDoppiaSoluzione) + ": 1) " + side + kBase(solutionsThirdSides_[0]) +
           "  2) " + side + kBase(solutionsThirdSides_[1]) + "; mostrata la " +
           platform::IntToStr(solution_);
}

std::string TriangleSolver::SolutionCaption(int solution) const {
    if (solutions_ != 2 || (solution != 1 && solution != 2)) {
        return {};
    }
    static const platform::FloatFormat kBase("########0.##0");
    return platform::IntToStr(solution) + ") Lato" + platform::IntToStr(solutionsThirdBox_ + 1) +
           " = " + kBase(solutionsThirdSides_[static_cast<size_t>(solution - 1)]);
}

void TriangleSolver::CalcolaSoluzione(int solution) {
    if (solutions_ != 2 || (solution != 1 && solution != 2)) {
        return;
    }
    const Texts input = input_;
    Solve(input, solution, true);
}

void TriangleSolver::Solve(const Texts& texts, int wanted, bool restore) {
    pendingBoxes_.clear();
    if (restore) {
        for (size_t i = 0; i < texts.size(); ++i) {
            pendingBoxes_.emplace_back(static_cast<int>(i), texts[i]);
        }
    }
    wanted_ = wanted;
    found_ = 1;
    thirdBox_ = -1;
    int filled = 0;
    for (const std::string& text : texts) {
        filled += IsNumericText(text) ? 1 : 0;
    }
    if (filled < 3) {
        Impossibile(kElementiInsufficienti);
    }
    if (!IsNumericText(texts[0]) && !IsNumericText(texts[1]) && !IsNumericText(texts[2])) {
        Impossibile(kLineariInsufficienti);
    }
    TA = LeadingNumber(texts[0]);
    TB = LeadingNumber(texts[1]);
    TC = LeadingNumber(texts[2]);
    Alfa = LeadingNumber(texts[3]);
    Beta = LeadingNumber(texts[4]);
    Gamma = LeadingNumber(texts[5]);
    if (TA == 0 && TB == 0 && TC == 0) {
        return;
    }
    // A box may hold a number beyond a double ("1e400" reads as an infinity).
    for (double element : {TA, TB, TC, Alfa, Beta, Gamma}) {
        if (!std::isfinite(element)) {
            Impossibile(kFuoriScala);
        }
    }

    SolveFirstMatchingCase();
    // Rounding can leave the sides of a nearly flat triangle without area.
    if (!SidesMakeTriangle(TA, TB, TC)) {
        Impossibile(kNonTriangolo);
    }

    const double semiPerimeter = (TB + TA + TC) / 2;
    // Heron's formula.
    const double area = std::sqrt((semiPerimeter - TA) * semiPerimeter * (semiPerimeter - TB) *
                                  (semiPerimeter - TC));
    if (!(area > 0) || !std::isfinite(area) || !std::isfinite(TB * TA * TC / (area * 4))) {
        Impossibile(kFuoriScala);
    }

    static const platform::FloatFormat kArea("######0.##0");
    static const platform::FloatFormat kBase("########0.##0");
    static const platform::FloatFormat kHeight("#########0.##0");
    const double sides[] = {TA, TB, TC};
    std::string results = "Area = " + kArea(area);
    for (int k = 0; k < 3; ++k) {
        const std::string number = platform::IntToStr(k + 1);
        results += "\r\nBase" + number + " = " + kBase(sides[k]) + " Altezza" + number + " = " +
                   kHeight(2 * area / sides[k]);
    }
    results += "\r\nRaggio Cerchio Inscritto = " + kHeight(area / semiPerimeter);
    results += "\r\nRaggio Cerchio Circoscritto = " + kHeight(TB * TA * TC / (area * 4));
    const int shown = found_ == 2 ? wanted_ : 1;

    Program.SemiPerimetro = semiPerimeter;
    Program.AreaTriangolo = area;
    Program.RaggioInscritto = area / semiPerimeter;
    for (const auto& [index, text] : pendingBoxes_) {
        view_.SetBoxText(index, text);
    }
    pendingBoxes_.clear();
    input_ = texts;
    solutions_ = found_;
    solution_ = shown;
    solutionsThirdBox_ = found_ == 2 ? thirdBox_ : -1;
    solutionsThirdSides_ = thirdSides_;
    view_.SetResultsText(results);
    view_.ShowSolutions(solutions_, solution_);
    view_.DrawSolvedTriangle();
}

void TriangleSolver::SolveFirstMatchingCase() {
    const bool a = TA > 0;
    const bool b = TB > 0;
    const bool c = TC > 0;
    const bool alfa = Alfa > 0;
    const bool beta = Beta > 0;
    const bool gamma = Gamma > 0;

    // Three sides: the angles follow from them, whatever the angle boxes hold.
    if (a && b && c) {
        if (!SidesMakeTriangle(TA, TB, TC)) {
            Impossibile(kLatoMaggiore);
        }
        TreLati();
    }
    // Two sides and the angle between them.
    else if (a && b && gamma) {
        DueLatiAngoloCompreso1();
    } else if (b && c && alfa) {
        DueLatiAngoloCompreso2();
    } else if (a && c && beta) {
        DueLatiAngoloCompreso3();
    }
    // One side and the two angles next to it.
    else if (a && beta && gamma) {
        UnLato2Angoli1();
    } else if (b && alfa && gamma) {
        UnLato2Angoli2();
    } else if (c && beta && alfa) {
        UnLato2Angoli3();
    }
    // One side, its opposite angle and one more: the third angle from the angle sum, not
    // written into its box.
    else if (a && alfa && beta) {
        Gamma = RemainingAngle(Alfa, Beta);
        UnLato2Angoli1();
    } else if (a && alfa && gamma) {
        Beta = RemainingAngle(Gamma, Alfa);
        UnLato2Angoli1();
    } else if (b && alfa && beta) {
        Gamma = RemainingAngle(Alfa, Beta);
        UnLato2Angoli2();
    } else if (b && beta && gamma) {
        Alfa = RemainingAngle(Gamma, Beta);
        UnLato2Angoli2();
    } else if (c && gamma && beta) {
        Alfa = RemainingAngle(Gamma, Beta);
        UnLato2Angoli3();
    } else if (c && alfa && gamma) {
        Beta = RemainingAngle(Gamma, Alfa);
        UnLato2Angoli3();
    }
    // Two sides and an angle opposite one of them.
    else if (a && b && alfa) {
        DueLatiAngoloOpposto(TA, TB, Alfa, Beta, Gamma, &TriangleSolver::DueLatiAngoloCompreso1, 2);
    } else if (a && b && beta) {
        DueLatiAngoloOpposto(TB, TA, Beta, Alfa, Gamma, &TriangleSolver::DueLatiAngoloCompreso1, 2);
    } else if (a && c && alfa) {
        DueLatiAngoloOpposto(TA, TC, Alfa, Gamma, Beta, &TriangleSolver::DueLatiAngoloCompreso3, 1);
    } else if (a && c && gamma) {
        DueLatiAngoloOpposto(TC, TA, Gamma, Alfa, Beta, &TriangleSolver::DueLatiAngoloCompreso3, 1);
    } else if (b && c && beta) {
        DueLatiAngoloOpposto(TB, TC, Beta, Gamma, Alfa, &TriangleSolver::DueLatiAngoloCompreso2, 0);
    } else if (b && c && gamma) {
        DueLatiAngoloOpposto(TC, TB, Gamma, Beta, Alfa, &TriangleSolver::DueLatiAngoloCompreso2, 0);
    }
    // Fewer than three elements are given (a box holding 0 or a negative number counts as
    // filled but gives nothing).
    else {
        Impossibile(a || b || c ? kElementiInsufficienti : kLineariInsufficienti);
    }
}

// The half-angle formula, tan(A / 2) = sqrt((s - b)(s - c) / (s (s - a))).
void TriangleSolver::TreLati() {
    const double s = (TA + TB + TC) / 2;
    if (!std::isfinite(s)) {
        Impossibile(kFuoriScala);
    }
    if (!(s - TA > 0 && s - TB > 0 && s - TC > 0)) {
        Impossibile(kNonTriangolo);
    }
    Alfa = 2 * std::atan(std::sqrt(((s - TC) * (s - TB)) / ((s - TA) * s)));
    Beta = 2 * std::atan(std::sqrt(((s - TC) * (s - TA)) / ((s - TB) * s)));
    Gamma = 2 * std::atan(std::sqrt(((s - TB) * (s - TA)) / ((s - TC) * s)));
    Alfa = RadToGon(Alfa);
    Beta = RadToGon(Beta);
    Gamma = RadToGon(Gamma);
    // Products of very large or very small sides leave the range of a double.
    for (double angle : {Alfa, Beta, Gamma}) {
        if (!(angle > 0 && angle < kHalfCircleGon)) {
            Impossibile(kFuoriScala);
        }
    }
    WriteBox(3, Alfa);
    WriteBox(4, Beta);
    WriteBox(5, Gamma);
}

double TriangleSolver::SideOppositeIncludedAngle(double x, double y, double angleGon) const {
    if (!(angleGon < kHalfCircleGon)) {
        Impossibile(kSommaAngoli);
    }
    const double square = Square(x) + Square(y) - 2 * x * y * CosGon(angleGon);
    if (!std::isfinite(square)) {
        Impossibile(kFuoriScala);
    }
    if (!(square > 0)) {
        Impossibile(kNonTriangolo);
    }
    const double side = std::sqrt(square);
    RequireSide(side);
    return side;
}

void TriangleSolver::DueLatiAngoloCompreso1() {
    TC = SideOppositeIncludedAngle(TA, TB, Gamma);
    WriteBox(2, TC);
    TreLati();
}

void TriangleSolver::DueLatiAngoloCompreso2() {
    TA = SideOppositeIncludedAngle(TC, TB, Alfa);
    WriteBox(0, TA);
    TreLati();
}

void TriangleSolver::DueLatiAngoloCompreso3() {
    TB = SideOppositeIncludedAngle(TA, TC, Beta);
    WriteBox(1, TB);
    TreLati();
}

void TriangleSolver::UnLato2Angoli1() {
    SidesFromOneSide(0);
}

void TriangleSolver::UnLato2Angoli2() {
    SidesFromOneSide(1);
}

void TriangleSolver::UnLato2Angoli3() {
    SidesFromOneSide(2);
}

void TriangleSolver::SidesFromOneSide(int known) {
    const std::array<double*, 3> sides = {&TA, &TB, &TC};
    const std::array<double*, 3> angles = {&Alfa, &Beta, &Gamma};
    const auto k = static_cast<size_t>(known);
    *angles[k] = RemainingAngle(*angles[(k + 1) % 3], *angles[(k + 2) % 3]);
    const double sinKnown = SinGon(*angles[k]);
    if (!(sinKnown > 0)) {
        Impossibile(kNonTriangolo);
    }
    // The law of sines: side / sin(opposite angle) is the same for the three sides.
    for (size_t j = 0; j < 3; ++j) {
        if (j != k) {
            *sides[j] = *sides[k] / sinKnown * SinGon(*angles[j]);
            RequireSide(*sides[j]);
        }
    }
    for (size_t j = 0; j < 3; ++j) {
        if (j != k) {
            WriteBox(static_cast<int>(j), *sides[j]);
        }
    }
    WriteBox(known + 3, *angles[k]);
}

void TriangleSolver::DueLatiAngoloOpposto(double p, double q, double angleP, double& angleQ,
                                          double& angleR, void (TriangleSolver::*solveThirdSide)(),
                                          int thirdBox) {
    if (!(angleP < kHalfCircleGon)) {
        Impossibile(kSommaAngoli);
    }
    TriX = (q / p) * SinGon(angleP);
    if (p < q) {
        // The angle opposite the shorter side: the law of sines gives Q and its supplement, two
        // triangles when P is acute and sin Q below 1, one right-angled at sin Q = 1, none
        // otherwise.
        if (!(angleP < kRightAngleGon) || !(TriX <= 1)) {
            Impossibile(kNonTriangolo);
        }
        const double acute = ArcSinGon(TriX);
        if (TriX < 1) {
            const double angles[] = {acute, kHalfCircleGon - acute};
            for (size_t k = 0; k < 2; ++k) {
                thirdSides_[k] = SideOppositeIncludedAngle(p, q, RemainingAngle(angles[k], angleP));
            }
            found_ = 2;
            thirdBox_ = thirdBox;
        }
        angleQ = found_ == 2 && wanted_ == 2 ? kHalfCircleGon - acute : acute;
    } else {
        // p >= q makes TriX at most 1; 1 only for equal sides about a right angle at P, where
        // Q would be a second right angle.
        if (!(TriX < 1)) {
            Impossibile(kSommaAngoli);
        }
        angleQ = ArcSinGon(TriX);
    }
    angleR = RemainingAngle(angleQ, angleP);
    (this->*solveThirdSide)();
}

}  // namespace sarvo
