// The page "Compensazione Planimetrica": its controls, the station's three edits bound to the
// shared station, the known-points table's buttons and "Calcola". The results' honesty and the
// report are in adjustment_page_results.cpp.

#include "ortix/app/pages/adjustment_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/station_document.h"
#include "ortix/app/station_files.h"
#include "ortix/model/names.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/handler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace ortix {
namespace {

// Cell by cell, so that the view keeps its current cell.
void SetDefaultKnownPoint(TStringGrid1* punoti, int row) {
    punoti->SetCells(KnownPointColumn::kName, row, {});
    for (int c = KnownPointColumn::kNorth; c < KnownPointColumn::kCount; ++c) {
        punoti->SetCells(c, row, kNotObserved);
    }
}

}  // namespace

AdjustmentPage::AdjustmentPage(const PageContext& context, QWidget* parent)
    : OrtixPage(context, "compePag", parent), adjustment_(NewAdjustmentTexts()) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    BuildStation(page);
    BuildTables(page);
    Wire();
}

// The grids Matrice and Risultati show adjustment_, which goes before the widget base: take them
// down while it is still there.
AdjustmentPage::~AdjustmentPage() {
    delete Matrice;
    delete Risultati;
}

void AdjustmentPage::BuildStation(QVBoxLayout* page) {
    QWidget* p = this;
    auto* station = new QHBoxLayout;
    op_ = NewEdit(p, "op_", "La stazione da compensare");
    xp_ = NewEdit(p, "xp_", "inserire nord approssimato");
    yp_ = NewEdit(p, "yp_", "Inserire est approssimato");
    station->addWidget(NewCaption(p, "Nome del punto da compensare :"));
    station->addWidget(op_, 2);
    station->addSpacing(8);
    station->addWidget(NewCaption(p, "Nord Approssimato :"));
    station->addWidget(xp_, 1);
    station->addSpacing(8);
    station->addWidget(NewCaption(p, "Est Approssimato :"));
    station->addWidget(yp_, 1);
    page->addLayout(station);
    AcceptDecimalComma(xp_);
    AcceptDecimalComma(yp_);
}

void AdjustmentPage::BuildTables(QVBoxLayout* page) {
    QWidget* p = this;
    using K = KnownPointColumn;
    punoti = new TStringGrid1(Station().KnownPointsModel(), p);
    punoti->setObjectName(QStringLiteral("punoti"));
    punoti->SetDefaultColWidth(121);
    punoti->SetDefaultRowHeight(20);
    punoti->SetEditable(true);
    punoti->SetRangeSelect(true);
    punoti->setToolTip(Hint("Inserire i dati noti"));
    punoti->setProperty("showHint", false);
    punoti->SetNumericColumns({K::kNorth, K::kEast, K::kDirection, K::kExteriorBearing, K::kSide});
    // A pasted row is a known point with nothing observed until its cells are written.
    std::vector<std::string> newKnownPoint(K::kCount, std::string(kNotObserved));
    newKnownPoint[K::kName].clear();
    punoti->SetNewRowTexts(std::move(newKnownPoint));
    punoti->SetUserInterface(&Ui());
    punoti->SetNameCheck({K::kName}, &CheckPointName);

    Button10 = NewButton(p, "Button10", "&Inserisci", "Inserisce un nuovo dato");
    Button11 = NewButton(p, "Button11", "Ca&ncella", "cancella la riga selezionata");
    Button12 = NewButton(p, "Button12", "&Pulisci", "Cancella tutti i dati");
    // F9 is the menu's "Compensa", the same command.
    Button1 = NewButton(p, "Button1", "Ca&lcola", "Compensa il punto (F9)");
    Button1->setMinimumWidth(120);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button16 = NewButton(p, "Button16", "&Analisi\x85", "Analisi statistica della compensazione");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button10);
    buttons->addWidget(Button11);
    buttons->addWidget(Button12);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button16);

    // The counts, each caption over its field.
    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(10);
    counts->setVerticalSpacing(1);
    counts->addWidget(NewCaption(p, "Numero Elementi per la Compensazione :"), 0, 0, 2, 1,
                      Qt::AlignLeft | Qt::AlignVCenter);
    const struct {
        QLabel** field;
        const char* name;
        const char* caption;
    } countFields[] = {{&n_, "n_", "Punti Noti"},
                       {&ni_, "ni_", "Direzioni Interne "},
                       {&ne_, "ne_", "Anomalie Esterne "},
                       {&nl_, "nl_", "Lati  misurati "}};
    int column = 1;
    for (const auto& c : countFields) {
        *c.field = NewSunkenText(p, c.name);
        (*c.field)->setAlignment(Qt::AlignCenter);
        counts->addWidget(NewCaption(p, c.caption), 0, column, Qt::AlignHCenter);
        counts->addWidget(*c.field, 1, column++);
    }
    counts->setColumnStretch(column, 1);

    Matrice = new TStringGrid(adjustment_.equations, p);
    Matrice->setObjectName(QStringLiteral("Matrice"));
    Risultati = new TStringGrid(adjustment_.adjustedObservations, p);
    Risultati->setObjectName(QStringLiteral("Risultati"));
    for (TStringGrid* grid : {Matrice, Risultati}) {
        grid->SetDefaultColWidth(105);
        grid->SetDefaultRowHeight(20);
        grid->SetRangeSelect(true);  // a range of results to copy
        grid->setProperty("showHint", false);
    }
    // Name and kind of observation, then a, b, l, v and the linear residual.
    Matrice->SetNumericColumns({2, 3, 4, 5, 6});
    // Name, then the adjusted direction, bearing and side, each with its difference.
    Risultati->SetNumericColumns({1, 2, 3, 4, 5, 6});

    auto* results = new QGroupBox(Hint("Dati Compensati ed ellisse d'errore"), p);
    auto* g = new QGridLayout(results);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    const struct {
        QLabel** field;
        const char* name;
        const char* caption;
        const char* hint;
    } resultFields[] = {
        {&x_, "x_", "N", "Coordinata N/X Compensata"},
        {&emx_, "emx_", "Em N", "Errore Medio N/X"},
        {&Y_, "Y_", "E", "Coordinata E/Y Compensata"},
        {&EMY_, "EMY_", "Em E", "Errore medio E/Y"},
        {&ema_, "ema_", "SQM", "Errore medio delle misure"},
        {&z_, "z_", "Disor. ", "Disorientamento compensato"},
        {&_men, "_men", "Men", "Coefficiente di Covarianza"},
        {&_teta, "_teta", "Teta ", "Anomalia dell'asse maggiore"},
        {&_semag, "_semag", "a ", "Semiasse Maggiore"},
        {&_semin, "_semin", "b ", "Semiasse Minore"},
    };
    for (int i = 0; i < 10; ++i) {
        const auto& f = resultFields[i];
        *f.field = NewSunkenText(results, f.name, f.hint);
        AddCaptioned(g, i / 5, (i % 5) * 2, results, f.caption, *f.field);
    }

    // Input above, results below; the user can move the border between them.
    auto* input = new QWidget(p);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->addWidget(Titled(input, NewCaption(p, "Punti noti osservati "), punoti), 1);
    inputLayout->addLayout(buttons);
    inputLayout->addLayout(counts);
    inputLayout->addWidget(results);

    // Notes on the results, in red, hidden while there is none: a linearisation from a poor
    // provisional point (with the button that repeats it from the adjusted one), results that no
    // longer match the inputs.
    AvvisoRisultati = new QLabel(p);
    AvvisoRisultati->setObjectName(QStringLiteral("AvvisoRisultati"));
    AvvisoRisultati->setWordWrap(true);
    AvvisoRisultati->setStyleSheet(QStringLiteral("color: red;"));
    RipetiCompensato = NewButton(p, "RipetiCompensato", "&Ripeti dal punto compensato",
                                 "Ricalcola partendo dal punto compensato");
    auto* notes = new QHBoxLayout;
    notes->addWidget(AvvisoRisultati, 1);
    notes->addWidget(RipetiCompensato, 0, Qt::AlignTop);
    inputLayout->addLayout(notes);

    auto* split = new QSplitter(Qt::Vertical, p);
    split->setChildrenCollapsible(false);
    split->addWidget(input);
    split->addWidget(Titled(split, NewCaption(p, "Matrice  delle equazioni"), Matrice));
    split->addWidget(Titled(split, NewCaption(p, "Anomalie e lati compensati "), Risultati));
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 3);
    // The first division: at 800 x 600 the known points of a six-point station show whole, with
    // the result fields under them; the equations, the longest list, scroll.
    split->setSizes({330, 72, 108});
    page->addWidget(split, 1);
}

void AdjustmentPage::Wire() {
    OnClick(Button1, &AdjustmentPage::Button1Click);
    OnClick(Button10, &AdjustmentPage::Inseriscidati1Click);
    OnClick(Button11, &AdjustmentPage::cancellaDato1Click);
    OnClick(Button12, &AdjustmentPage::Pulisci1Click);
    OnClick(RipetiCompensato, &AdjustmentPage::RipetiCompensatoClick);
    connect(Button16, &QPushButton::clicked, this, [this] { Q_EMIT AnalysisRequested(); });

    // The three edits type into the shared station, and show what others write into it (a load,
    // a transfer).
    const struct {
        QLineEdit* edit;
        void (StationDocument::*set)(const std::string&);
    } edits[] = {{op_, &StationDocument::SetName},
                 {xp_, &StationDocument::SetNorth},
                 {yp_, &StationDocument::SetEast}};
    for (const auto& e : edits) {
        connect(e.edit, &QLineEdit::textChanged, this, [this, e] {
            if (e.edit == op_ && !AcceptStationName()) {
                return;
            }
            (Station().*e.set)(Text(e.edit));
        });
    }
    connect(&Station(), &StationDocument::StationChanged, this, &AdjustmentPage::ShowStation);
    connect(&Station(), &StationDocument::Changed, this, &AdjustmentPage::InputsChanged);
    connect(&Station(), &StationDocument::Loaded, this, &AdjustmentPage::ClearResults);
    ShowResultNotes();
}

bool AdjustmentPage::AcceptStationName() {
    const std::string typed = Text(op_);
    if (FitsCommaSeparatedField(typed)) {
        return true;
    }
    // The name goes back to the station's, the cursor before the refused character.
    const int cursor = std::max(op_->cursorPosition() - 1, 0);
    SetText(op_, Station().Station().name);
    op_->setCursorPosition(cursor);
    platform::qt::RunHandler(Ui(), [&] { CheckStationName(typed); });
    return false;
}

void AdjustmentPage::ShowStation() {
    const StationInput& station = Station().Station();
    // Only where the text differs, so that an edit being typed keeps its cursor.
    for (const auto& [edit, text] : {std::pair{op_, &station.name}, std::pair{xp_, &station.north},
                                     std::pair{yp_, &station.east}}) {
        if (Text(edit) != *text) {
            SetText(edit, *text);
        }
    }
}

void AdjustmentPage::Inseriscidati1Click() {
    punoti->SetRowCount(punoti->RowCount() + 1);
    const int last = punoti->RowCount() - 1;
    SetDefaultKnownPoint(punoti, last);
    punoti->SetRow(last);
}

void AdjustmentPage::cancellaDato1Click() {
    if (punoti->RowCount() > 2) {
        punoti->CancellaRiga(punoti->Row());
    } else if (punoti->RowCount() == 2) {
        SetDefaultKnownPoint(punoti, 1);
    }
}

void AdjustmentPage::Pulisci1Click() {
    if (!MayReplaceStation(Context())) {
        return;
    }
    punoti->SetRowCount(2);
    SetDefaultKnownPoint(punoti, 1);
    punoti->SetRow(1);
}

void AdjustmentPage::Button1Click() {
    // Whatever happens, the page shows the state the run reached: after an early stop the reset
    // fields (the ellipse's included) and the rows written so far; a run refused for missing
    // data leaves the previous results, which the note under them then marks as not matching.
    // Only a run that succeeds makes the results match the inputs and may carry a warning.
    LinearisationError error;
    bool succeeded = false;
    struct ShowOutcome {
        AdjustmentPage* page;
        const LinearisationError& error;
        const bool& succeeded;
        ~ShowOutcome() {
            page->ShowAdjustmentFields();
            page->SetRunOutcome(succeeded ? &error : nullptr);
        }
    } show{this, error, succeeded};
    resultsMatchInputs_ = false;
    const StationInput station = Station().Station();
    Q_EMIT ComputationReported({});
    Matrice->Change([&](platform::TextGrid&) {
        Risultati->Change([&](platform::TextGrid&) {
            error = RunAdjustment(Station().KnownPoints(), station, adjustment_);
        });
    });
    succeeded = true;
    ShowAdjustmentStatus();
}

void AdjustmentPage::ShowAdjustmentFields() {
    const AdjustmentTexts& a = adjustment_;
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {n_, a.points},        {ni_, a.directions},   {ne_, a.bearings},    {nl_, a.sides},
        {x_, a.north},         {emx_, a.northError},  {Y_, a.east},         {EMY_, a.eastError},
        {ema_, a.unitError},   {z_, a.orientation},   {_men, a.covariance}, {_teta, a.axisBearing},
        {_semag, a.semiMajor}, {_semin, a.semiMinor},
    };
    for (const auto& f : fields) {
        SetText(f.field, f.text);
    }
}

void AdjustmentPage::ShowAdjustmentStatus() {
    const AdjustmentTexts& a = adjustment_;
    int equations = 0;
    for (const std::string* count : {&a.directions, &a.bearings, &a.sides}) {
        equations += QString::fromStdString(*count).toInt();
    }
    Q_EMIT ComputationReported(QStringLiteral("Compensazione eseguita: %1 punti, %2 equazioni")
                                   .arg(QString::fromStdString(a.points))
                                   .arg(equations));
}

}  // namespace ortix
