#pragma once

// The page "Compensazione Planimetrica" (compePag): the station's name and provisional north and
// east, its known points (punoti), "Calcola" and the adjustment's results (the counts, the
// adjusted point with its errors and ellipse, the equations in Matrice, the adjusted observations
// in Risultati), the report saved or printed.
//
// The station and the known points are the shared StationDocument: the page shows and edits it,
// and keeps its results honest about it. Results computed from earlier data are known as such
// (ResultsMatchInputs), noted under them and asked about before they are written; the estimate of
// the linearisation error a run returns becomes a warning under the results.

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/app/pages/ortix_page.h"

#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QSplitter;
class QVBoxLayout;

namespace ortix {

class TStringGrid;
class TStringGrid1;

class AdjustmentPage : public OrtixPage {
    Q_OBJECT

  public:
    explicit AdjustmentPage(const PageContext& context, QWidget* parent = nullptr);
    ~AdjustmentPage() override;

    // The known-points table: "Inserisci" adds a default row and makes it current, "Cancella"
    // deletes the current row (the last one is reset instead), "Pulisci" asks about unsaved
    // edits, then leaves one default row.
    void Inseriscidati1Click();
    void cancellaDato1Click();
    void Pulisci1Click();
    // "Calcola": the adjustment of the station from its known points; the page shows the state
    // the run reached, also when it stops.
    void Button1Click();
    // "Ripeti dal punto compensato": the adjusted north and east become the provisional ones,
    // then "Calcola".
    void RipetiCompensatoClick();
    // "Itera fino a convergenza": the run repeated from the adjusted point until the point
    // moves by less than 0.1 mm (RunAdjustmentUntilConverged, at most 20 runs); the page shows
    // the last run and its provisional north and east, and the status bar how many runs there
    // were. One that does not settle stops with the core's message and leaves the page as it
    // was.
    void IteraConvergenzaClick();
    // "Salva Risultati": the report into a file chosen in the save dialog.
    void salva1Click();
    // "Stampa Risultati...": the report in a print preview, from which it prints.
    void StampaRisultati1Click();
    // The only writer of the adjustment report. The table's numbers are rewritten in the
    // report's form ("0.00" becomes "0.0000"), which is not an edit.
    void WriteAdjustmentReport(const std::string& fileName);

    // The warning under the results when the last "Calcola" estimated a linearisation error above
    // 1 cc or 0.1 mm; empty when it did not, or failed. Example: "Attenzione: le coordinate
    // approssimate sono lontane dal risultato; errore di linearizzazione stimato 12.3 cc, 4.56 mm.
    // Ripeti dal punto compensato."
    QString LinearisationWarning() const { return linearisationWarning_; }
    // True when the page's results come from a successful "Calcola" on the table and station as
    // they are now; false before any run, after a run that stopped, and after any change of the
    // known points or of the station's name, north or east.
    bool ResultsMatchInputs() const { return resultsMatchInputs_; }

    // In the wide arrangement, the width below which the page stacks its panes again: a window
    // shrunk while another page is shown may go down to that.
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The linearisation warning changed: a run gave one, another one, or none (empty).
    void LinearisationWarningChanged(const QString& warning);
    // "Analisi...": the window opens its analysis of the station.
    void AnalysisRequested();
    // The outcome of the last computation for the status bar ("Compensazione eseguita: 6 punti,
    // 12 equazioni"); empty while a run goes on or after one that stopped.
    void ComputationReported(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The page's width from which the wide arrangement is taken.
    static constexpr int kWideLayoutWidth = 1300;

    void BuildStation(QVBoxLayout* page);
    void BuildTables(QVBoxLayout* page);
    // Stacked, or wide: the known points and the adjusted observations beside the equations.
    void Arrange(bool wide);
    void Wire();
    // The station's texts into the three edits, where they differ.
    void ShowStation();
    // A name typed into op_ that no file could hold (a comma) goes back to the station's, with
    // the message that names it; false then.
    bool AcceptStationName();
    // The adjustment's texts onto the result fields.
    void ShowAdjustmentFields();
    void ShowAdjustmentStatus();
    // "Compensazione eseguita: 6 punti, 12 equazioni", of the results shown.
    QString ComputationText() const;
    // A change of the known points or of the station: the results no longer match.
    void InputsChanged();
    // Another station loaded: the results, their notes and the status bar's report go.
    void ClearResults();
    // The red lines under the results: the linearisation warning and, when results are shown
    // that no longer match the inputs, a note saying so.
    void ShowResultNotes();
    // The outcome of a "Calcola": the warning when error is above its limits; null for a run
    // that stopped.
    void SetRunOutcome(const LinearisationError* error);
    // Before results are written out: when they do not match the inputs, asks whether to run
    // "Calcola" first (recalculate), write them as they are, or stop. False to stop; a run that
    // fails throws.
    bool ResultsReadyToWrite(const char* recalculate, const char* asTheyAre);

    QLineEdit* op_ = nullptr;
    QLineEdit* xp_ = nullptr;
    QLineEdit* yp_ = nullptr;
    TStringGrid1* punoti = nullptr;
    QPushButton* Button10 = nullptr;  // "Inserisci"
    QPushButton* Button11 = nullptr;  // "Cancella"
    QPushButton* Button12 = nullptr;  // "Pulisci"
    QPushButton* Button1 = nullptr;   // "Calcola"
    QPushButton* Button16 = nullptr;  // "Analisi..."
    QLabel* n_ = nullptr;
    QLabel* ni_ = nullptr;
    QLabel* ne_ = nullptr;
    QLabel* nl_ = nullptr;
    TStringGrid* Matrice = nullptr;
    TStringGrid* Risultati = nullptr;
    QLabel* x_ = nullptr;
    QLabel* emx_ = nullptr;
    QLabel* Y_ = nullptr;
    QLabel* EMY_ = nullptr;
    QLabel* ema_ = nullptr;
    QLabel* z_ = nullptr;
    QLabel* _men = nullptr;
    QLabel* _teta = nullptr;
    QLabel* _semag = nullptr;
    QLabel* _semin = nullptr;
    QLabel* AvvisoRisultati = nullptr;        // the notes under the results, in red
    QPushButton* RipetiCompensato = nullptr;  // "Ripeti dal punto compensato"
    QPushButton* IteraConvergenza = nullptr;  // "Itera fino a convergenza"

    // The panes the splitters arrange: the input (known points, buttons, counts, result fields
    // and notes) and the two result tables with their captions.
    QWidget* input_ = nullptr;
    QWidget* matriceBox_ = nullptr;
    QWidget* risultatiBox_ = nullptr;
    QSplitter* split_ = nullptr;
    QSplitter* left_ = nullptr;  // the wide arrangement's left column
    bool wideLayout_ = false;

    // The results of the last adjustment; Matrice and Risultati show its tables.
    AdjustmentTexts adjustment_;
    bool resultsMatchInputs_ = false;
    QString linearisationWarning_;
};

}  // namespace ortix
