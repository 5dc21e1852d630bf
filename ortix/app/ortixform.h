#pragma once

// TForm1, the main window of Ortix: the frame around the pages. It holds the menu bar, the page
// control with its pages, the title, the status bar, the shared file dialogs and the station the
// pages share (StationDocument), and wires them together. Each page is a class of its own in
// ortix/app/pages/ that owns its controls and its handlers; the frame reaches a page only
// through its public handlers, small public methods and signals, and pages reach each other only
// through the station. Every handler runs under RunHandler (see Handle).

#include "ortix/app/pages/adjustment_page.h"
#include "ortix/app/pages/field_book_page.h"
#include "ortix/app/pages/ground_opening_page.h"
#include "ortix/app/pages/ortix_page.h"
#include "ortix/app/pages/snellius_page.h"
#include "ortix/app/pages/station_survey_page.h"
#include "platform/qt/user_interface.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace ortix {

class AnalysisDialog;
class StationDocument;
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

    // The frame's handlers, each taking only the sender's place; Handle runs them under the
    // error guard. The pages' handlers are the pages' own (compePag->Button1Click, ...).
    // The new current page refreshes or resets what it owns (OrtixPage::Activate).
    void PageControl1Change();
    // "Carica punti noti": asks about unsaved edits of the station, then loads the file chosen;
    // the main page is shown in any case.
    void CaricadaFile1Click();
    // "Salva punti noti".
    void SalvasuFile1Click();
    // "Analisi...": the weighted, iterated analysis of the station in the dialog "Analisi", from
    // the menu "Calcola" and the button beside "Calcola". The table is not changed. The plot
    // shows the points of the page "Rilievo" when its results are those of its inputs and of a
    // station of the same name.
    void Analisi1Click();
    void InformazionisuOrtix1Click();
    void Suggerimenti1Click();
    void Istruzioni1Click();
    // The dialog "Analisi" once it has been opened, else null.
    AnalysisDialog* AnalysisWindow() const { return analysisDialog_; }

    // Runs a handler as the window's event loop does: an error shows in its box and stops it.
    void Handle(void (TForm1::*handler)());

    QTabWidget* PageControl1 = nullptr;
    AdjustmentPage* compePag = nullptr;    // "Compensazione Planimetrica"
    FieldBookPage* LibPag = nullptr;       // "Libretto e Coordinate"
    GroundOpeningPage* APTPage = nullptr;  // "Ap. a Terra"
    SnelliusPage* SnelPage = nullptr;      // "Snelius"
    StationSurveyPage* RilPag = nullptr;   // "Rilievo"

    // Main menu
    QAction* caricapuntinoti1 = nullptr;
    QAction* CaricaLibretto1 = nullptr;
    QAction* CaricaCoordinate2 = nullptr;
    QAction* salvapuntinoti1 = nullptr;
    QAction* salvacompensati1 = nullptr;
    QAction* SalvaCoordinate1 = nullptr;
    QAction* SalvaRiduzione1 = nullptr;   // "Salva Riduzione del libretto"
    QAction* StampaRiduzione1 = nullptr;  // "Stampa Riduzione del libretto..."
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
    // (.not, asking first about unsaved edits), a field book (.sdr, .dat, .gsi) or coordinates
    // (.asp).
    // A name with another extension, or a file that is not there, gets a message.
    // Example: OpenFile("/home/rilievi/stazione-100.not").
    void OpenFile(const QString& path);
    // The files opened or saved lately, most recent first, at most kMaxRecentFiles.
    static constexpr int kMaxRecentFiles = 8;
    QStringList RecentFiles() const;
    // Whether the known points (the station and its table) or the coordinates have edits that no
    // file holds yet. The title names each one that has ("da salvare: punti noti, coordinate"),
    // and the known-points file has its asterisk while the known points have.
    bool KnownPointsModified() const;
    bool CoordinatesModified() const;
    // The known-points file shown in the title; empty before a load or a save.
    const QString& KnownPointsFile() const;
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing asks about unsaved edits, then remembers the layout.
    void closeEvent(QCloseEvent* event) override;
    // A dropped .not, .sdr, .dat, .gsi or .asp file opens as its menu command would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildMenu();
    void BuildStatusBar();
    // A page joins the page control, and the frame does what it asks for (show it, show the
    // main page after a transfer, note a file or a warning in the status bar).
    void AddPage(OrtixPage* page, const char* caption);
    void Wire();
    void FormCreate();
    void UpdateTitle();
    // The title's marks: the known points or the coordinates hold edits to save.
    void UpdateModified();
    // A file just loaded or saved: shown in the status bar and the recent files.
    void OtherFileIs(const QString& path);
    void AddRecentFile(const QString& path);
    void RefillRecentFiles();

    std::unique_ptr<platform::qt::UserInterface> ownUi_;
    platform::qt::UserInterface* ui_;
    // The station the pages share; a child of the window.
    StationDocument* station_;
    PageContext context_;
    TAboutBox* aboutBox_ = nullptr;
    TOKRightDlg* instructions_ = nullptr;
    bool showHint_ = true;

    std::string titleText_;
    std::string versionText_;
    // Made when first opened; a child of the window.
    AnalysisDialog* analysisDialog_ = nullptr;
};

}  // namespace ortix
