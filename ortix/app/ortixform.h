#pragma once

// TForm1, the main window of Ortix: the pages "Compensazione Planimetrica", "Libretto e
// Coordinate", "Ap. a Terra" and "Snelius", the main menu, and the handlers behind every button
// and menu item. The controls are the data: each handler reads the texts it needs, calls a core,
// and writes texts back. Every handler runs under RunHandler (see Handle).

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/model/tables.h"
#include "ortix/provisional/solution_list.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/user_interface.h"
#include "platform/textfile.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace ortix {

class AnalysisDialog;
class TAboutBox;
class TOKRightDlg;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // The dialogs and boxes go through ui; without one the window uses the real ones.
    explicit TForm1(platform::qt::UserInterface* ui = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // The two dialogs of the Help menu, created after the window (see CreateOrtixWindows).
    void SetDialogs(TAboutBox* aboutBox, TOKRightDlg* instructions);

    const std::string& TitleText() const { return titleText_; }
    const std::string& VersionText() const { return versionText_; }
    platform::qt::UserInterface& Ui() { return *ui_; }

    // Handlers, each taking only the sender's place; Handle runs them under the error guard.
    void PageControl1Change();
    void Inseriscidati1Click();
    void cancellaDato1Click();
    void Pulisci1Click();
    void InserisciDati2Click();
    void Button9Click();
    void Button13Click();
    void Button1Click();
    void CaricadaFile1Click();
    void SalvasuFile1Click();
    void salva1Click();
    void CaricaLibretto1Click();
    void CaricaCoordinate2Click();
    void SalvaCoordinate1Click();
    // "Stampa Risultati...": the adjustment report in a print preview, from which it prints.
    void StampaRisultati1Click();
    // A report's text (Windows-1252 lines, as saved) in a print preview titled `caption`.
    void PrintReport(const QString& caption, const std::string& title,
                     const std::vector<std::string>& lines);
    void Button2Click();
    // "Ap. a Terra" and "Snelius" (ortixform_provisional.cpp).
    void CBOrientChange();
    void CBorigChange();
    void Button3Click();
    void Elimina1Click();
    void Button4Click();
    void Button5Click();
    // The two reports of the ground-opening page in a print preview.
    void StampaRisultatoClick();
    void StampaMedieClick();
    void SalvaRisultati2Click();
    void CBAChange();
    void CBBChange();
    void CBCChange();
    void Button6Click();
    void Button7Click();
    void InformazionisuOrtix1Click();
    void Suggerimenti1Click();
    void Istruzioni1Click();
    // "Analisi...": the weighted, iterated analysis of the station in the dialog "Analisi", from
    // the menu "Calcola" and the button beside "Calcola". The table is not changed.
    void Analisi1Click();
    // The dialog "Analisi" once it has been opened, else null.
    AnalysisDialog* AnalysisWindow() const { return analysisDialog_; }
    // The only writer of the adjustment report.
    void WriteAdjustmentReport(const std::string& fileName);

    // Runs a handler as the window's event loop does: an error shows in its box and stops it.
    void Handle(void (TForm1::*handler)());

    QTabWidget* PageControl1 = nullptr;
    QWidget* compePag = nullptr;
    QWidget* LibPag = nullptr;
    QWidget* APTPage = nullptr;
    QWidget* SnelPage = nullptr;

    // "Compensazione Planimetrica"
    QLineEdit* op_ = nullptr;
    QLineEdit* xp_ = nullptr;
    QLineEdit* yp_ = nullptr;
    TStringGrid1* punoti = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QLabel* n_ = nullptr;
    QLabel* ni_ = nullptr;
    QLabel* ne_ = nullptr;
    QLabel* nl_ = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button16 = nullptr;  // "Analisi..."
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

    // "Libretto e Coordinate"
    QLabel* Label18 = nullptr;
    TStringGrid1* sdr = nullptr;
    QLabel* Label20 = nullptr;
    TStringGrid1* coordi = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button2 = nullptr;

    // "Ap. a Terra"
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
    QLabel* _xmed = nullptr;
    QLabel* _ymed = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* StampaRisultato = nullptr;  // prints what "Salva  Risultato" saves
    QPushButton* StampaMedie = nullptr;      // prints what "Salva  Medie" saves
    TStringGrid1* mediapt = nullptr;

    // "Snelius"
    QComboBox* CBA = nullptr;
    QComboBox* CBB = nullptr;
    QComboBox* CBC = nullptr;
    QLabel* INPANORD = nullptr;
    QLabel* INPBNORD = nullptr;
    QLabel* INPCNORD = nullptr;
    QLabel* INPAEST = nullptr;
    QLabel* INPBEST = nullptr;
    QLabel* INPCEST = nullptr;
    QLabel* INPLA = nullptr;
    QLabel* INPLB = nullptr;
    QLabel* INPLC = nullptr;
    QLabel* alflabel = nullptr;
    QLabel* betlabel = nullptr;
    QLabel* nplabel = nullptr;
    QLabel* eplabel = nullptr;
    QLabel* _np1 = nullptr;
    QLabel* _ep1 = nullptr;
    QLabel* _np2 = nullptr;
    QLabel* _ep2 = nullptr;
    QLabel* _ep3 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

    // Main menu
    QAction* caricapuntinoti1 = nullptr;
    QAction* CaricaLibretto1 = nullptr;
    QAction* CaricaCoordinate2 = nullptr;
    QAction* salvapuntinoti1 = nullptr;
    QAction* salvacompensati1 = nullptr;
    QAction* SalvaCoordinate1 = nullptr;
    QAction* StampaRisultati1 = nullptr;
    QAction* Compensa1 = nullptr;
    QAction* Analisi1 = nullptr;
    QAction* InformazionisuOrtix1 = nullptr;
    QAction* Suggerimenti1 = nullptr;
    QAction* Istruzioni1 = nullptr;
    QMenu* FileRecenti1 = nullptr;  // "File recenti"
    QAction* Esci1 = nullptr;       // "Esci"

    // Desktop conventions (ortixform_desktop.cpp): files opened by name, the recent files, edits
    // not saved yet, the remembered layout, the status bar.

    // Opens a file as the menu command of its kind would, without the dialog: known points
    // (.not, asking first about unsaved edits), a field book (.sdr, .dat) or coordinates (.asp).
    // A name with another extension, or a file that is not there, gets a message.
    // Example: OpenFile("/home/rilievi/stazione-100.not").
    void OpenFile(const QString& path);
    // The files opened or saved lately, most recent first, at most kMaxRecentFiles.
    static constexpr int kMaxRecentFiles = 8;
    QStringList RecentFiles() const;
    // Whether the known points (the station and its table) or the coordinates have edits that no
    // file holds yet.
    bool KnownPointsModified() const { return knownPointsModified_; }
    bool CoordinatesModified() const { return coordinatesModified_; }
    // The known-points file shown in the title; empty before a load or a save.
    const QString& KnownPointsFile() const { return knownPointsFile_; }
    // The window's geometry, splitter positions and current page from the user's settings, as
    // the last close left them; the program calls it once, before showing the window.
    void RestoreLayout();
    void SaveLayout() const;
    // The status bar: the file loaded or saved last, the last computation, and warnings that do
    // not stop the work.
    QLabel* StatusFile = nullptr;
    QLabel* StatusComputation = nullptr;
    QLabel* StatusWarning = nullptr;

    // The shared open and save dialogs.
    platform::qt::FileDialog ApriFile;
    platform::qt::FileDialog SalvaFile;

    // Whether the window shows its pop-up hints, and the hint of this control.
    bool ShowHint() const { return showHint_; }
    bool HintShownFor(const QObject* control) const;

    // Results that must not pass for what they are not (ortixform_trust.cpp): the warning of a
    // linearisation from a poor provisional point, and whether the results still match the
    // inputs they were computed from.
    // The warning under the results when the last "Calcola" estimated a linearisation error above
    // 1 cc or 0.1 mm; empty when it did not, or failed. Example: "Attenzione: le coordinate
    // approssimate sono lontane dal risultato; errore di linearizzazione stimato 12.3 cc, 4.56 mm.
    // Ripeti dal punto compensato."
    QString LinearisationWarning() const { return linearisationWarning_; }
    // True when the page's results come from a successful "Calcola" on the table and station as
    // they are now; false before any run, after a run that stopped, and after any change of the
    // known points or of the station's name, north or east.
    bool ResultsMatchInputs() const { return resultsMatchInputs_; }
    // "Ripeti dal punto compensato": the adjusted north and east texts become the provisional
    // ones, then "Calcola".
    void RipetiCompensatoClick();
    QLabel* AvvisoRisultati = nullptr;        // the notes under the results, in red
    QPushButton* RipetiCompensato = nullptr;  // "Ripeti dal punto compensato"

  Q_SIGNALS:
    // The linearisation warning changed: a run gave one, another one, or none (empty).
    void LinearisationWarningChanged(const QString& warning);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing asks about unsaved edits, then remembers the layout.
    void closeEvent(QCloseEvent* event) override;
    // A dropped .not, .sdr, .dat or .asp file opens as its menu command would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildCompePage();
    void BuildLibPage();
    void BuildAptPage();
    void BuildSnelPage();
    void BuildMenu();
    void BuildDesktop();
    void Wire();
    void FormCreate();
    // The adjustment's texts onto the page's result fields.
    void ShowAdjustmentFields();
    StationInput Station() const;
    void SetStation(const StationInput& station);
    // The resets of the two provisional-coordinate pages when they become active, after their
    // lists were refilled.
    void ResetGroundOpeningPage();
    void ResetSnelliusPage();
    void WireProvisionalPages();
    // The solutions table and the two mean texts from solutions_.
    void ShowSolutions();

    // Work in progress (ortixform_desktop.cpp).
    enum class Document { KnownPoints, Coordinates };
    // Before a command replaces a document with unsaved edits: asks "Salvare le modifiche?"
    // (Salva / Non salvare / Annulla) and saves on "Salva". False when the command must not go
    // on (Annulla, or a save that was cancelled or failed).
    bool MayReplace(Document document);
    void SetModified(Document document, bool modified);
    // "Compensazione eseguita: 6 punti, 12 equazioni" after a run that reached its results.
    void ShowAdjustmentStatus();
    // A known-points file just loaded or saved: shown in the title, the status bar and the
    // recent files; the known points match it.
    void KnownPointsFileIs(const QString& path);
    void OtherFileIs(const QString& path);
    void AddRecentFile(const QString& path);
    void RefillRecentFiles();
    void UpdateTitle();
    // The menu commands' loads, once the file is chosen.
    void OpenKnownPoints(const QString& path);
    void OpenFieldBook(const QString& path);
    void OpenCoordinates(const QString& path);
    // Runs fn without counting its changes of the known points as edits (the report's
    // normalisation writes the same numbers in their report form).
    void Untracked(const std::function<void()>& fn);
    bool knownPointsModified_ = false;
    bool coordinatesModified_ = false;
    int untracked_ = 0;
    QString knownPointsFile_;

    std::unique_ptr<platform::qt::UserInterface> ownUi_;
    platform::qt::UserInterface* ui_;
    TAboutBox* aboutBox_ = nullptr;
    TOKRightDlg* instructions_ = nullptr;
    bool showHint_ = true;

    std::string titleText_;
    std::string versionText_;
    // The results of the last adjustment; Matrice and Risultati show its tables.
    AdjustmentTexts adjustment_;
    // Made when first opened; a child of the window.
    AnalysisDialog* analysisDialog_ = nullptr;

    // The ground-opening solutions with their counter, sums and means; mediapt, _xmed and _ymed
    // show it.
    SolutionList solutions_;
    // Whether the result fields of "Ap. a Terra" and "Snelius" are what their inputs give: set by
    // a computation that succeeded, cleared by another point chosen, a computation that stopped
    // or the page's reset.
    bool groundOpeningShown_ = false;
    bool resectionShown_ = false;

    // Results against inputs, read-only saves and the zeroed backsight (ortixform_trust.cpp).
    void WireTrust();
    // A change of the known points or of the station: the results no longer match, unless the
    // window itself is rewriting the inputs (Untracked).
    void InputsChanged();
    // The red line under the results: the linearisation warning and, when results are shown
    // that no longer match the inputs, a note saying so.
    void ShowResultNotes();
    // The outcome of a "Calcola": the warning when error is above its limits; null for a run
    // that stopped.
    void SetRunOutcome(const LinearisationError* error);
    // Before results are written out: when they do not match the inputs, asks whether to run
    // "Calcola" first (recalculate), write them as they are, or stop. False to stop; a run that
    // fails throws.
    bool ResultsReadyToWrite(const char* recalculate, const char* asTheyAre);
    // A save of the window: a read-only file becomes the question whether to overwrite it.
    // False when the user kept the file.
    bool Save(const std::function<void(platform::SaveOptions)>& save);
    // After a transfer into knownPoints (aside): readings of exactly 0 are named and the user
    // chooses to add the constant to every interior direction, leave them, or drop the
    // transfer (false).
    bool ConfirmZeroDirections(platform::TextGrid& knownPoints);

    bool resultsMatchInputs_ = false;
    QString linearisationWarning_;
};

}  // namespace ortix
