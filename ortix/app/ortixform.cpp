/*
 * Builds the main window. It holds a tab control of five pages that share one context (the user
 * interface, the station document and the two file dialogs), plus the menu, the status bar and the
 * title. Menu commands and tab changes reach their handlers through Handle, which runs each one
 * under platform::qt::RunHandler with ui_. The station document and the field-book page report
 * file changes and edits, and the title is rebuilt from them. The tool tips of controls pass
 * through the window's event filter, which drops them while hints are switched off.
 */
#include "ortix/app/ortixform.h"

#include "ortix/app/aboutbox.h"
#include "ortix/app/analysis_dialog.h"
#include "ortix/app/controls.h"
#include "ortix/app/okrightdlg.h"
#include "ortix/app/station_document.h"
#include "ortix/app/station_files.h"
#include "ortix/files/formats.h"
#include "ortix/model/program_texts.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace ortix {
namespace {

// The credit line that follows title and version in the caption.
constexpr const char* kCaptionCredit = " - Gruppo di sviluppo Ortix 2026";

}  // namespace

// With ui null, the window makes and owns a QtUserInterface on itself and ui_ points at it.
// Otherwise ui_ is the given interface and ownUi_ stays empty.
TForm1::TForm1(platform::qt::UserInterface* ui, QWidget* parent)
    : QMainWindow(parent),
      ownUi_(ui == nullptr ? std::make_unique<platform::qt::QtUserInterface>(this) : nullptr),
      ui_(ui == nullptr ? ownUi_.get() : ui),
      station_(new StationDocument(this)),
      context_{*ui_, *station_, ApriFile, SalvaFile} {
    setObjectName(QStringLiteral("Form1"));
    resize(800, 600);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    setWindowIcon(QIcon(ProgramPixmap()));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);
    // This must run before the pages, because AddPage connects each page to the status labels.
    BuildStatusBar();
    compePag = new AdjustmentPage(context_, PageControl1);
    AddPage(compePag, "Compensazione Planimetrica");
    LibPag = new FieldBookPage(context_, PageControl1);
    AddPage(LibPag, "Libretto e Coordinate");
    APTPage = new GroundOpeningPage(context_, PageControl1);
    AddPage(APTPage, "Ap. a Terra");
    SnelPage = new SnelliusPage(context_, PageControl1);
    AddPage(SnelPage, "Snelius");
    // Rilievo is made after Libretto e Coordinate because it takes that page.
    RilPag = new StationSurveyPage(context_, *LibPag, PageControl1);
    AddPage(RilPag, "Rilievo");
    BuildMenu();

    ApriFile.mode = platform::qt::FileDialog::Mode::Open;
    ApriFile.defaultExt = QStringLiteral("*.not");
    ApriFile.filter = QStringLiteral("File Punti noti (*.not)|*.not");
    ApriFile.title = QStringLiteral("Carica punti noti");
    SalvaFile.mode = platform::qt::FileDialog::Mode::Save;
    SalvaFile.defaultExt = QStringLiteral("*.not");
    SalvaFile.filter = QStringLiteral("File punti noti (*.not)|*.not");
    SalvaFile.title = QStringLiteral("Salva punti noti");
    SalvaFile.overwritePrompt = true;

    // Wire needs the menu actions, the pages and the status labels to exist. It installs the hint
    // filter only on the controls that already have a tool tip at this point.
    Wire();
    // FormCreate runs through Handle like any command. After it, the main page is shown first.
    Handle(&TForm1::FormCreate);
    PageControl1->setCurrentWidget(compePag);
    setAcceptDrops(true);
    RefillRecentFiles();
}

// The pages go first: they show the station, which is a child of the window. The page control
// no longer reports to the window while its pages go.
TForm1::~TForm1() {
    disconnect(PageControl1, nullptr, this, nullptr);
    delete PageControl1;
}

void TForm1::SetDialogs(TAboutBox* aboutBox, TOKRightDlg* instructions) {
    aboutBox_ = aboutBox;
    instructions_ = instructions;
}

// Every handler of the window runs through this one routine, with ui_.
void TForm1::Handle(void (TForm1::*handler)()) {
    platform::qt::RunHandler(*ui_, [this, handler] { (this->*handler)(); });
}

// Each page can bring itself to the front, send the user back to the main page after a transfer,
// report the file it used, and write to the two status labels.
void TForm1::AddPage(OrtixPage* page, const char* caption) {
    PageControl1->addTab(page, QString::fromLatin1(caption));
    connect(page, &OrtixPage::ShowRequested, this,
            [this, page] { PageControl1->setCurrentWidget(page); });
    connect(page, &OrtixPage::Transferred, this,
            [this] { PageControl1->setCurrentWidget(compePag); });
    connect(page, &OrtixPage::FileUsed, this, &TForm1::OtherFileIs);
    connect(page, &OrtixPage::WarningReported, StatusWarning, &QLabel::setText);
    connect(page, &OrtixPage::StatusReported, StatusComputation, &QLabel::setText);
}

void TForm1::BuildMenu() {
    // Captions with their access keys (Alt+F opens "File"); the standard keys of the platform
    // for opening, saving, printing, quitting and help; groups apart by separators.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    auto add = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    caricapuntinoti1 = add(file, "caricapuntinoti1", QStringLiteral("&Carica punti noti"));
    caricapuntinoti1->setShortcut(QKeySequence::Open);
    CaricaLibretto1 = add(file, "CaricaLibretto1", QStringLiteral("Carica &Libretto"));
    CaricaCoordinate2 = add(file, "CaricaCoordinate2", QStringLiteral("Carica C&oordinate"));
    file->addSeparator();
    salvapuntinoti1 = add(file, "salvapuntinoti1", QStringLiteral("&Salva punti noti"));
    salvapuntinoti1->setShortcut(QKeySequence::Save);
    salvacompensati1 = add(file, "salvacompensati1", QStringLiteral("Salva &Risultati"));
    SalvaCoordinate1 = add(file, "SalvaCoordinate1", QStringLiteral("Salva Coor&dinate"));
    SalvaRiduzione1 = add(file, "SalvaRiduzione1", QStringLiteral("Salva Rid&uzione del libretto"));
    file->addSeparator();
    StampaRisultati1 = add(file, "StampaRisultati1", QStringLiteral("Stam&pa Risultati\u2026"));
    StampaRisultati1->setShortcut(QKeySequence::Print);
    StampaRiduzione1 =
        add(file, "StampaRiduzione1", QStringLiteral("Stampa Riduzione del li&bretto\u2026"));
    file->addSeparator();
    FileRecenti1 = file->addMenu(QStringLiteral("File recen&ti"));
    FileRecenti1->setObjectName(QStringLiteral("FileRecenti1"));
    file->addSeparator();
    Esci1 = add(file, "Esci1", QStringLiteral("&Esci"));
    Esci1->setShortcut(QKeySequence::Quit);
    // Where the platform has no standard quit key, Ctrl+Q is set instead.
    if (Esci1->shortcut().isEmpty()) {
        Esci1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    QMenu* calcola = menuBar()->addMenu(QStringLiteral("&Calcola"));
    Compensa1 = add(calcola, "Compensa1", QStringLiteral("&Compensa"));
    Compensa1->setShortcut(QKeySequence(Qt::Key_F9));
    Analisi1 = add(calcola, "Analisi1", QStringLiteral("&Analisi\u2026"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    InformazionisuOrtix1 =
        add(help, "InformazionisuOrtix1", QStringLiteral("&Informazioni su ...."));
    Suggerimenti1 = add(help, "Suggerimenti1", QStringLiteral("&Suggerimenti"));
    Suggerimenti1->setCheckable(true);
    help->addSeparator();
    Istruzioni1 = add(help, "Istruzioni1", QStringLiteral("Is&truzioni"));
    Istruzioni1->setShortcut(QKeySequence::HelpContents);
    // These six actions also show their shortcuts in context menus.
    for (QAction* a :
         {caricapuntinoti1, salvapuntinoti1, StampaRisultati1, Esci1, Compensa1, Istruzioni1}) {
        a->setShortcutVisibleInContextMenu(true);
    }
}

void TForm1::Wire() {
    // A menu command runs the handler of the frame or of the page that does the work.
    auto menu = [this]<typename Target>(QAction* item, Target* target, void (Target::*handler)()) {
        connect(item, &QAction::triggered, this, [target, handler] { target->Handle(handler); });
    };
    menu(caricapuntinoti1, this, &TForm1::CaricadaFile1Click);
    menu(CaricaLibretto1, LibPag, &FieldBookPage::CaricaLibretto1Click);
    menu(CaricaCoordinate2, LibPag, &FieldBookPage::CaricaCoordinate2Click);
    menu(salvapuntinoti1, this, &TForm1::SalvasuFile1Click);
    menu(salvacompensati1, compePag, &AdjustmentPage::salva1Click);
    menu(SalvaCoordinate1, LibPag, &FieldBookPage::SalvaCoordinate1Click);
    menu(StampaRisultati1, compePag, &AdjustmentPage::StampaRisultati1Click);
    menu(SalvaRiduzione1, LibPag, &FieldBookPage::SalvaRiduzioneClick);
    menu(StampaRiduzione1, LibPag, &FieldBookPage::StampaRiduzioneClick);
    menu(Compensa1, compePag, &AdjustmentPage::Button1Click);
    menu(Analisi1, this, &TForm1::Analisi1Click);
    menu(InformazionisuOrtix1, this, &TForm1::InformazionisuOrtix1Click);
    menu(Istruzioni1, this, &TForm1::Istruzioni1Click);
    connect(Esci1, &QAction::triggered, this, &QWidget::close);
    // The handler owns the check mark: undo the toggle the menu made on its own.
    connect(Suggerimenti1, &QAction::triggered, this, [this](bool checked) {
        // Trace from unchecked: the menu checks the item (checked is true), this line unchecks it
        // again, and Suggerimenti1Click then finds it unchecked, so it checks it and turns hints
        // on.
        Suggerimenti1->setChecked(!checked);
        Handle(&TForm1::Suggerimenti1Click);
    });
    // Every tab change runs PageControl1Change.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Handle(&TForm1::PageControl1Change); });

    // What the main page tells the window: its computations and warnings for the status bar,
    // and "Analisi...".
    connect(compePag, &AdjustmentPage::ComputationReported, StatusComputation, &QLabel::setText);
    connect(compePag, &AdjustmentPage::LinearisationWarningChanged, StatusWarning,
            &QLabel::setText);
    connect(compePag, &AdjustmentPage::AnalysisRequested, this,
            [this] { Handle(&TForm1::Analisi1Click); });
    // The title follows the station's file and the edits of both documents.
    connect(station_, &StationDocument::FileChanged, this, [this](const QString& path) {
        UpdateTitle();
        OtherFileIs(path);
    });
    connect(station_, &StationDocument::ModifiedChanged, this, &TForm1::UpdateModified);
    connect(LibPag, &FieldBookPage::CoordinatesModifiedChanged, this, &TForm1::UpdateModified);
    // The survey of "Rilievo" follows the set-up and the coordinates of "Libretto e Coordinate".
    connect(LibPag, &FieldBookPage::SetupChanged, RilPag, &StationSurveyPage::SetupChanged);
    connect(LibPag, &FieldBookPage::CoordinatesChanged, RilPag, &StationSurveyPage::InputsChanged);

    // Every control with a hint asks the window whether to show it.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Only controls that have a tool tip now get the filter. A control given its hint later is
        // not filtered.
        if (!w->toolTip().isEmpty()) {
            w->installEventFilter(this);
        }
    }
}

// A hint shows only while the menu switch is on and the control either has no showHint property or
// has it set true. For example, showHint false on a control hides its hint even with the switch
// on.
bool TForm1::HintShownFor(const QObject* control) const {
    const QVariant own = control->property("showHint");
    return showHint_ && (!own.isValid() || own.toBool());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the tool-tip event, so no tip shows. Every other event goes on as
    // usual.
    if (event->type() == QEvent::ToolTip && !HintShownFor(watched)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate() {
    titleText_ = std::string(kTitleText);
    versionText_ = std::string(kVersionText);
    UpdateTitle();
}

void TForm1::UpdateTitle() {
    const QString caption = platform::qt::ToQString(titleText_ + " - " + versionText_) +
                            QString::fromLatin1(kCaptionCredit);
    const QString& file = station_->FileName();
    setWindowFilePath(file);
    // The file first, as the desktop's windows name theirs; "[*]" shows the asterisk of the
    // known points' edits. What has edits to save is named at the end, each document apart.
    QStringList unsaved;
    if (KnownPointsModified()) {
        unsaved << QStringLiteral("punti noti");
    }
    if (CoordinatesModified()) {
        unsaved << QStringLiteral("coordinate");
    }
    // For example, the file /d/a.not with both documents edited gives "a.not[*] - title - version
    // - credit - da salvare: punti noti, coordinate". Qt shows [*] as an asterisk only while the
    // window is marked modified.
    QString title = file.isEmpty()
                        ? caption + QStringLiteral("[*]")
                        : QFileInfo(file).fileName() + QStringLiteral("[*] - ") + caption;
    if (!unsaved.isEmpty()) {
        title += QStringLiteral(" - da salvare: ") + unsaved.join(QStringLiteral(", "));
    }
    setWindowTitle(title);
}

void TForm1::PageControl1Change() {
    // Only tabs that are an OrtixPage are activated, because qobject_cast gives null for any other
    // widget.
    if (auto* page = qobject_cast<OrtixPage*>(PageControl1->currentWidget())) {
        page->Activate();
    }
}

void TForm1::CaricadaFile1Click() {
    // The check for unsaved edits comes before the dialog opens. The main page is shown whether or
    // not a file was chosen.
    if (!MayReplaceStation(context_)) {
        return;
    }
    // The dialog is set up anew on each call, so its extension, filter and title are those of this
    // command.
    PrepareDialog(ApriFile, "*.not", OpenFilter(FileKind::KnownPoints),
                  "Carica un File di punti noti");
    if (ui_->Execute(ApriFile)) {
        OpenStationFile(context_, ApriFile.fileName);
    }
    PageControl1->setCurrentWidget(compePag);
}

void TForm1::SalvasuFile1Click() {
    SaveStationFile(context_);
}

void TForm1::Analisi1Click() {
    // The analysis dialog is created on first use, parented to the window, and reused after that.
    if (analysisDialog_ == nullptr) {
        analysisDialog_ = new AnalysisDialog(*ui_, this);
    }
    // A table or station that cannot be read, or a first analysis that fails, shows its message
    // and opens nothing.
    analysisDialog_->Load(station_->KnownPoints(), station_->Station());
    // The surveyed points go to the dialog only while the Rilievo result matches its inputs.
    // Otherwise any points given earlier are cleared.
    if (RilPag->ResultsMatchInputs()) {
        const StationSurvey& survey = *RilPag->Result();
        analysisDialog_->SetSurveyedPoints(survey.station.name, PlotPointsOf(survey));
    } else {
        analysisDialog_->ClearSurveyedPoints();
    }
    analysisDialog_->Recompute();
    ui_->ShowModal(*analysisDialog_);
}

void TForm1::InformazionisuOrtix1Click() {
    // Without an about box set through SetDialogs, the command does nothing. The version text is
    // written before each showing.
    if (aboutBox_ == nullptr) {
        return;
    }
    SetText(aboutBox_->Version, versionText_);
    ui_->ShowModal(*aboutBox_);
}

void TForm1::Istruzioni1Click() {
    if (instructions_ != nullptr) {
        ui_->ShowModal(*instructions_);
    }
}

void TForm1::Suggerimenti1Click() {
    // Flips both the check mark and showHint_, which HintShownFor reads on every tool tip.
    if (Suggerimenti1->isChecked()) {
        Suggerimenti1->setChecked(false);
        showHint_ = false;
    } else {
        Suggerimenti1->setChecked(true);
        showHint_ = true;
    }
}

}  // namespace ortix
