#pragma once

// The triangle solver: from three of the six elements of a plane triangle (three sides, three
// angles in gon) it computes the other three, the area, the three heights and the radii of the
// inscribed and circumscribed circles.
//
// Element i lives in input box i: 0 to 2 are sides 1 to 3, 3 to 5 angles 1 to 3, angle k
// opposite side k. An element is given when its value is greater than 0.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sarvo {

inline constexpr int kBoxCount = 6;

// What the solver needs of its window. Texts are Windows-1252 bytes.
class TriangleView {
  public:
    virtual ~TriangleView() = default;

    // Input box 0 to 5.
    virtual std::string BoxText(int index) const = 0;
    virtual void SetBoxText(int index, const std::string& text) = 0;
    // Replaces the whole text of the results box.
    virtual void SetResultsText(const std::string& text) = 0;
    // How many triangles the data of the last computation admit, 1 or 2 (two sides and the
    // acute angle opposite the shorter one), and which of them the boxes and the results show;
    // called once the results text is in place, before DrawSolvedTriangle. Nothing by default.
    virtual void ShowSolutions(int /*count*/, int /*shown*/) {}
    // Draws the solved triangle; called last, when the results text is in place.
    virtual void DrawSolvedTriangle() = 0;
};

// The values one program keeps from one computation to the next; the drawing reads them.
struct ProgramValues {
    double PiGreco = 0;    // 4 arctan 1
    double RadPerGon = 0;  // pi / 200, geodesy::kRadPerGon
    double GonPerRad = 0;  // 200 / pi, geodesy::kGonPerRad
    // Of the last triangle that reached the results (untouched by a computation that stops):
    double SemiPerimetro = 0;
    double AreaTriangolo = 0;    // Heron's formula
    double RaggioInscritto = 0;  // AreaTriangolo / SemiPerimetro

    // PiGreco and the two angle factors, as the window sets them when it loads.
    void SetAngleFactors();
};

// The program's messages, Windows-1252, each with the title kTitoloImpossibile and the
// exclamation icon.
inline constexpr const char* kTitoloImpossibile = "Impossibile continuare";
inline constexpr const char* kElementiInsufficienti = "Numero di elementi insufficienti!";
inline constexpr const char* kLineariInsufficienti = "Numero di elementi Lineari insufficienti!";
inline constexpr const char* kLatoMaggiore = "Un lato \xE8 Maggiore della somma degli altri 2!";
// Not a message: the start of the line that names both triangles when two fit.
inline constexpr const char* kDoppiaSoluzione = "Doppia Soluzione";
// The angles of the data reach 200 gon (the third angle would be 0 or negative).
inline constexpr const char* kSommaAngoli = "La somma degli angoli raggiunge 200 gon!";
// The data admit no triangle whose sides close (a sine of 0, a negative square root, a
// computed side not shorter than the sum of the other two).
inline constexpr const char* kNonTriangolo = "I dati non formano un triangolo!";
// Values so large or so small that the arithmetic of a double cannot carry them.
inline constexpr const char* kFuoriScala = "Valori troppo grandi o troppo piccoli per il calcolo!";

class TriangleSolver {
  public:
    // Sets the angle factors of Program.
    explicit TriangleSolver(TriangleView& view);

    // Checks the six boxes, solves the triangle by the first case whose elements are given,
    // writes the computed elements into their boxes, the six-line results text (joined by
    // CR LF) into the results box, and calls ShowSolutions and DrawSolvedTriangle.
    // Two sides and the angle opposite one of them: when that side is the shorter and the angle
    // acute, two triangles fit (the law of sines gives the angle opposite the longer side and
    // its supplement); the first, with that angle acute, is solved and shown (SolutionsLine
    // names both). A right or obtuse angle opposite the shorter side, or a sine above 1, admit
    // none (kNonTriangolo); a sine of exactly 1 one, with a right angle.
    // Throws platform::UserMessage (title and icon set) when the data do not make a triangle;
    // then no box, no result and no drawing has changed. Returns silently, changing nothing,
    // when the three sides are all 0.
    void CalcolaTriangolo();
    // The other triangle of the last computation that reached the results, when two fit:
    // solution 1 or 2 of the same input, which the boxes get back before the triangle's own
    // elements are written. Nothing for another number, or when the last computation had one
    // triangle. Example: sides 4, 5, angle 1 = 40 give side 3 = 6.7585; CalcolaSoluzione(2)
    // gives side 3 = 1.3317 and angle 2 = 147.4616.
    void CalcolaSoluzione(int solution);
    // How many triangles the last computation that reached the results found (1 or 2), and
    // which of them it shows.
    int Solutions() const { return solutions_; }
    int Solution() const { return solution_; }
    // When two triangles fit: both third sides, as the results write lengths, and the one shown:
    // "Doppia Soluzione: 1) Lato3 = 6.759  2) Lato3 = 1.332; mostrata la 1"; empty with one.
    std::string SolutionsLine() const;
    // The caption of one of the two: SolutionCaption(2) = "2) Lato3 = 1.332"; empty with one.
    std::string SolutionCaption(int solution) const;

    // The elements as last read from the boxes and solved: sides, angles in gon.
    double TA = 0;
    double TB = 0;
    double TC = 0;
    double Alfa = 0;
    double Beta = 0;
    double Gamma = 0;
    // The sine of the angle that the law of sines gives when two sides and the angle opposite
    // one of them are known (angle 2 for sides 1, 2 and angle 1).
    double TriX = 0;

    ProgramValues Program;

  private:
    void TreLati();
    void DueLatiAngoloCompreso1();
    void DueLatiAngoloCompreso2();
    void DueLatiAngoloCompreso3();
    void UnLato2Angoli1();
    void UnLato2Angoli2();
    void UnLato2Angoli3();

    using Texts = std::array<std::string, kBoxCount>;
    // CalcolaTriangolo on the texts of the six boxes, the triangle `wanted` when two fit; with
    // restore, every box first gets its text back.
    void Solve(const Texts& texts, int wanted, bool restore);
    void SolveFirstMatchingCase();
    // Sides p and q with the angle P opposite p: the law of sines gives Q (opposite q), the
    // angle sum R (between p and q), then solveThirdSide the side opposite R (in box thirdBox)
    // and the angles.
    void DueLatiAngoloOpposto(double p, double q, double angleP, double& angleQ, double& angleR,
                              void (TriangleSolver::*solveThirdSide)(), int thirdBox);
    // Side `known` (0 to 2) and the two angles next to it: its opposite angle from the angle
    // sum, the two other sides by the law of sines; writes the two sides, then the angle.
    void SidesFromOneSide(int known);
    // The law of cosines: the side opposite the angle between the sides x and y.
    double SideOppositeIncludedAngle(double x, double y, double angleGon) const;

    // Box writes wait here until the whole computation has succeeded.
    void WriteBox(int index, double value);

    TriangleView& view_;
    std::vector<std::pair<int, std::string>> pendingBoxes_;
    // Of the last computation that reached the results.
    Texts input_;
    int solutions_ = 1;
    int solution_ = 1;
    // During a computation: the triangle wanted, and what the data admit (the third side's box
    // and its two lengths when two triangles fit).
    int wanted_ = 1;
    int found_ = 1;
    int thirdBox_ = -1;
    std::array<double, 2> thirdSides_{};
    // The same of the last computation that reached the results.
    int solutionsThirdBox_ = -1;
    std::array<double, 2> solutionsThirdSides_{};
};

}  // namespace sarvo
