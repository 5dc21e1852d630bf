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

void AdjustmentPage::Wire() {
    OnClick(Button1, &AdjustmentPage::Button1Click);
    OnClick(Button10, &AdjustmentPage::Inseriscidati1Click);
    OnClick(Button11, &AdjustmentPage::cancellaDato1Click);
    OnClick(Button12, &AdjustmentPage::Pulisci1Click);
    OnClick(RipetiCompensato, &AdjustmentPage::RipetiCompensatoClick);
    OnClick(IteraConvergenza, &AdjustmentPage::IteraConvergenzaClick);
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

QString AdjustmentPage::ComputationText() const {
    const AdjustmentTexts& a = adjustment_;
    int equations = 0;
    for (const std::string* count : {&a.directions, &a.bearings, &a.sides}) {
        equations += QString::fromStdString(*count).toInt();
    }
    return QStringLiteral("Compensazione eseguita: %1 punti, %2 equazioni")
        .arg(QString::fromStdString(a.points))
        .arg(equations);
}

void AdjustmentPage::ShowAdjustmentStatus() {
    Q_EMIT ComputationReported(ComputationText());
}

}  // namespace ortix
