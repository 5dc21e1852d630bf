#include "ortix/app/ortixform.h"

#include "ortix/app/aboutbox.h"
#include "ortix/app/controls.h"
#include "ortix/app/okrightdlg.h"
#include "ortix/model/program_texts.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>

#include <algorithm>

namespace ortix {
namespace {

// The credit line that follows title and version in the caption.
constexpr const char* kCaptionCredit = " - Gruppo di sviluppo Ortix 2026";

// Column 0 of every data row of the known-points table, in table order.
QStringList PointNames(const TStringGrid& punoti) {
    QStringList names;
    names.reserve(std::max(punoti.RowCount() - 1, 0));
    for (int r = 1; r < punoti.RowCount(); ++r) {
        names << platform::qt::ToQString(punoti.Cells(KnownPointColumn::kName, r));
    }
    return names;
}

// Refills a list's items; an editable list keeps the text shown in its edit field. A list
// model rather than item by item, so a table of a million points fills it at once.
void RefillList(QComboBox* list, const QStringList& names) {
    const QString shown = list->currentText();
    const QSignalBlocker block(list);
    auto* model = qobject_cast<QStringListModel*>(list->model());
    if (model == nullptr) {
        model = new QStringListModel(list);
        list->setModel(model);  // the combo box deletes the model it had
    }
    model->setStringList(names);
    list->setCurrentIndex(-1);
    if (list->isEditable()) {
        list->setEditText(shown);
    }
}

}  // namespace

TForm1::TForm1(platform::qt::UserInterface* ui, QWidget* parent)
    : QMainWindow(parent),
      ownUi_(ui == nullptr ? std::make_unique<platform::qt::QtUserInterface>(this) : nullptr),
      ui_(ui == nullptr ? ownUi_.get() : ui) {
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
    auto addPage = [this](const char* name, const char* caption) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(page, QString::fromLatin1(caption));
        return page;
    };
    compePag = addPage("compePag", "Compensazione Planimetrica");
    LibPag = addPage("LibPag", "Libretto e Coordinate");
    APTPage = addPage("APTPage", "Ap. a Terra");
    SnelPage = addPage("SnelPage", "Snelius");
    BuildCompePage();
    BuildLibPage();
    BuildAptPage();
    BuildSnelPage();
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

    Wire();
    Handle(&TForm1::FormCreate);
    PageControl1->setCurrentWidget(compePag);
    BuildDesktop();
}

// The grids Matrice and Risultati show adjustment_, which goes before the widget base: take the
// pages down while it is still there.
TForm1::~TForm1() {
    delete PageControl1;
}

void TForm1::SetDialogs(TAboutBox* aboutBox, TOKRightDlg* instructions) {
    aboutBox_ = aboutBox;
    instructions_ = instructions;
}

void TForm1::Handle(void (TForm1::*handler)()) {
    platform::qt::RunHandler(*ui_, [this, handler] { (this->*handler)(); });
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
    file->addSeparator();
    StampaRisultati1 = add(file, "StampaRisultati1", QStringLiteral("Stam&pa Risultati\u2026"));
    StampaRisultati1->setShortcut(QKeySequence::Print);
    file->addSeparator();
    FileRecenti1 = file->addMenu(QStringLiteral("File recen&ti"));
    FileRecenti1->setObjectName(QStringLiteral("FileRecenti1"));
    file->addSeparator();
    Esci1 = add(file, "Esci1", QStringLiteral("&Esci"));
    Esci1->setShortcut(QKeySequence::Quit);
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
    for (QAction* a :
         {caricapuntinoti1, salvapuntinoti1, StampaRisultati1, Esci1, Compensa1, Istruzioni1}) {
        a->setShortcutVisibleInContextMenu(true);
    }
}

void TForm1::Wire() {
    auto click = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Handle(handler); });
    };
    auto menu = [this](QAction* item, void (TForm1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { Handle(handler); });
    };
    click(Button1, &TForm1::Button1Click);
    click(Button16, &TForm1::Analisi1Click);
    click(Button10, &TForm1::Inseriscidati1Click);
    click(Button11, &TForm1::cancellaDato1Click);
    click(Button12, &TForm1::Pulisci1Click);
    click(Button8, &TForm1::InserisciDati2Click);
    click(Button9, &TForm1::Button9Click);
    click(Button13, &TForm1::Button13Click);
    click(Button2, &TForm1::Button2Click);
    menu(caricapuntinoti1, &TForm1::CaricadaFile1Click);
    menu(CaricaLibretto1, &TForm1::CaricaLibretto1Click);
    menu(CaricaCoordinate2, &TForm1::CaricaCoordinate2Click);
    menu(salvapuntinoti1, &TForm1::SalvasuFile1Click);
    menu(salvacompensati1, &TForm1::salva1Click);
    menu(SalvaCoordinate1, &TForm1::SalvaCoordinate1Click);
    menu(StampaRisultati1, &TForm1::StampaRisultati1Click);
    menu(Compensa1, &TForm1::Button1Click);
    menu(Analisi1, &TForm1::Analisi1Click);
    menu(InformazionisuOrtix1, &TForm1::InformazionisuOrtix1Click);
    menu(Istruzioni1, &TForm1::Istruzioni1Click);
    connect(Esci1, &QAction::triggered, this, &QWidget::close);
    // The handler owns the check mark: undo the toggle the menu made on its own.
    connect(Suggerimenti1, &QAction::triggered, this, [this](bool checked) {
        Suggerimenti1->setChecked(!checked);
        Handle(&TForm1::Suggerimenti1Click);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Handle(&TForm1::PageControl1Change); });

    WireProvisionalPages();
    WireTrust();

    // Every control with a hint asks the window whether to show it.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            w->installEventFilter(this);
        }
    }
}

bool TForm1::HintShownFor(const QObject* control) const {
    const QVariant own = control->property("showHint");
    return showHint_ && (!own.isValid() || own.toBool());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !HintShownFor(watched)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate() {
    titleText_ = std::string(kTitleText);
    versionText_ = std::string(kVersionText);
    UpdateTitle();
    punoti->Change([](platform::TextGrid& g) {
        SetTitleRow(g, kKnownPointTitles);
        SetDefaultKnownPointRow(g, 1);
    });
    Matrice->Change([](platform::TextGrid& g) { SetTitleRow(g, kEquationTitles); });
    Risultati->Change([](platform::TextGrid& g) { SetTitleRow(g, kAdjustedObservationTitles); });
    sdr->Change([](platform::TextGrid& g) { SetTitleRow(g, kReadingTitles); });
    coordi->Change([](platform::TextGrid& g) { SetTitleRow(g, kCoordinateTitles); });
    mediapt->Change([](platform::TextGrid& g) { SetTitleRow(g, kSolutionTitles); });
}

void TForm1::UpdateTitle() {
    const QString caption = platform::qt::ToQString(titleText_ + " - " + versionText_) +
                            QString::fromLatin1(kCaptionCredit);
    setWindowFilePath(knownPointsFile_);
    // The file first, as the desktop's windows name theirs; "[*]" shows an asterisk while
    // there are edits to save.
    setWindowTitle(knownPointsFile_.isEmpty() ? caption + QStringLiteral("[*]")
                                              : QFileInfo(knownPointsFile_).fileName() +
                                                    QStringLiteral("[*] - ") + caption);
}

void TForm1::PageControl1Change() {
    QWidget* page = PageControl1->currentWidget();
    if (page == LibPag) {
        SetText(Label18, "Dati letti dalla Stazione " + Text(op_));
    }
    if (page == APTPage) {
        const QStringList names = PointNames(*punoti);
        RefillList(CBOrient, names);
        RefillList(CBorig, names);
        ResetGroundOpeningPage();
    }
    if (page == SnelPage) {
        const QStringList names = PointNames(*punoti);
        for (QComboBox* list : {CBA, CBB, CBC}) {
            RefillList(list, names);
        }
        ResetSnelliusPage();
    }
}

void TForm1::InformazionisuOrtix1Click() {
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
    if (Suggerimenti1->isChecked()) {
        Suggerimenti1->setChecked(false);
        showHint_ = false;
    } else {
        Suggerimenti1->setChecked(true);
        showHint_ = true;
    }
}

StationInput TForm1::Station() const {
    return {Text(op_), Text(xp_), Text(yp_)};
}

void TForm1::SetStation(const StationInput& station) {
    SetText(op_, station.name);
    SetText(xp_, station.north);
    SetText(yp_, station.east);
}

}  // namespace ortix
