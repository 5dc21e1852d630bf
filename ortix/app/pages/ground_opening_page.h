#pragma once

// The page "Ap. a Terra" (APTPage): the provisional coordinates of the station by ground opening.
// The orientation point O and the origin point P are chosen among the station's known points
// (CBOrient, CBorig); "CALCOLA" solves the triangle P-S-O, shows every step and adds the
// solution to the list (mediapt) with its counter, sums and means (_xmed, _ymed); the single
// result and the means are saved or printed as reports; "Trasferisci" makes the means the
// station's provisional north and east.
//
// The mapping between the page's controls and the core's texts (GroundOpeningInputs,
// GroundOpeningDisplay) lives here, and only here.

#include "ortix/app/pages/ortix_page.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/solution_list.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ortix {

class TStringGrid1;

class GroundOpeningPage : public OrtixPage {
    Q_OBJECT

  public:
    explicit GroundOpeningPage(const PageContext& context, QWidget* parent = nullptr);

    // The page starts afresh: the lists offer the known points, the station's name is shown,
    // the inputs, the results, the solutions and their means are emptied.
    void Activate() override;

    // A point chosen in a list: its reading and coordinates (and, for P, the side) are shown.
    void CBOrientChange();
    void CBorigChange();
    // "CALCOLA": the ground opening of the inputs shown, added to the list of solutions.
    void Button3Click();
    // "Elimina Risultato": the solution at the current row of the list leaves it.
    void Elimina1Click();
    // "Trasferisci": the means become the station's provisional north and east.
    void Button4Click();
    // "Soluzione 1" / "Soluzione 2", shown when two stations agree with the data of the last
    // "CALCOLA": the station chosen is shown and takes the place of the other in the list (and
    // so in the means).
    void SoluzioneClick(int solution);
    // "Salva  Risultato" and "Stampa": the report of the last ground opening, only while it is
    // what the inputs shown give.
    void Button5Click();
    void StampaRisultatoClick();
    // "Salva  Medie" and "Stampa": the report of the solutions and their means.
    void SalvaRisultati2Click();
    void StampaMedieClick();

  private:
    void BuildFields(QVBoxLayout* page);
    void BuildSolutions(QVBoxLayout* page);
    void Wire();
    GroundOpeningInputs Inputs() const;
    // The station and the seven input texts; the two lists keep their selection.
    void ShowInputs(const GroundOpeningInputs& in);
    GroundOpeningDisplay Display() const;
    // Every result text of a computation; d' goes into DRLABEL with the inputs.
    void ShowDisplay(const GroundOpeningDisplay& d);
    // The solutions table and the two mean texts from solutions_.
    void ShowSolutions();
    // The choice between two stations: shown with both stations when d has two, hidden else.
    void ShowChoice(const GroundOpeningDisplay& d);
    void HideChoice();

    QLabel* EDITSTAZ = nullptr;
    QComboBox* CBOrient = nullptr;
    QComboBox* CBorig = nullptr;
    QLabel* LOINPUT = nullptr;
    QLabel* LPINPUT = nullptr;
    QLabel* POSORLABEL = nullptr;
    QLabel* POSPLABEL = nullptr;
    QLabel* VALALFA = nullptr;
    QLabel* DRLABEL = nullptr;
    QLabel* YOINPUT = nullptr;
    QLabel* XOINPUT = nullptr;
    QLabel* YPINPUT = nullptr;
    QLabel* XPINPUT = nullptr;
    QLabel* QUADLABEL = nullptr;
    QLabel* AZIMUTLABEL = nullptr;
    QLabel* DELTAYLABEL = nullptr;
    QLabel* DELTAXLABEL = nullptr;
    QLabel* DISTANZALABEL = nullptr;
    QLabel* EPSILONLABEL = nullptr;
    QLabel* BETALABEL = nullptr;
    QLabel* AZIMUTLABEL2 = nullptr;
    QLabel* SEGNOLABEL = nullptr;
    QLabel* BETALABEL2 = nullptr;
    QLabel* AZCALCLABEL = nullptr;
    QLabel* XSTAZLABEL = nullptr;
    QLabel* YSTAZLABEL = nullptr;
    // The note beside the station when a second station agrees with the data; empty otherwise.
    QLabel* AVVISOLABEL = nullptr;
    // Under the note, while two stations agree with the data of the result shown.
    QRadioButton* Soluzione1 = nullptr;
    QRadioButton* Soluzione2 = nullptr;
    QLabel* _xmed = nullptr;
    QLabel* _ymed = nullptr;
    QPushButton* Button3 = nullptr;          // "CALCOLA"
    QPushButton* Button15 = nullptr;         // "Elimina Risultato"
    QPushButton* Button5 = nullptr;          // "Salva  Risultato"
    QPushButton* Button14 = nullptr;         // "Salva  Medie"
    QPushButton* Button4 = nullptr;          // "Trasferisci"
    QPushButton* StampaRisultato = nullptr;  // prints what "Salva  Risultato" saves
    QPushButton* StampaMedie = nullptr;      // prints what "Salva  Medie" saves
    TStringGrid1* mediapt = nullptr;

    // The ground-opening solutions with their counter, sums and means; mediapt, _xmed and _ymed
    // show it.
    SolutionList solutions_;
    // Whether the result fields are what the inputs give: set by a computation that succeeded,
    // cleared by another point chosen, a computation that stopped or the page's reset.
    bool groundOpeningShown_ = false;
    // The inputs of the last "CALCOLA", the row of its station in the list (0 once it left the
    // list) and what its display adds to the fields: the two stations of the report.
    GroundOpeningInputs lastInputs_;
    int choiceRow_ = 0;
    GroundOpeningDisplay shownChoice_;
};

}  // namespace ortix
