// What keeps the main page honest about its results: whether they still match the inputs they
// were computed from, the warning of a linearisation from a poor provisional point, and the
// report saved or printed only as what it is.

#include "ortix/analysis/converged_adjustment.h"
#include "ortix/app/controls.h"
#include "ortix/app/pages/adjustment_page.h"
#include "ortix/app/report_preview.h"
#include "ortix/app/station_document.h"
#include "ortix/files/adjustment_report.h"
#include "ortix/model/program_texts.h"
#include "platform/numbers.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"
#include "platform/textfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace ortix {
namespace {

QString StaleResultsText() {
    return QStringLiteral("I risultati non corrispondono ai dati attuali");
}

}  // namespace

void AdjustmentPage::InputsChanged() {
    if (!resultsMatchInputs_) {
        return;
    }
    resultsMatchInputs_ = false;
    ShowResultNotes();
}

void AdjustmentPage::ClearResults() {
    Matrice->Change([&](platform::TextGrid&) {
        Risultati->Change([&](platform::TextGrid&) { adjustment_ = NewAdjustmentTexts(); });
    });
    ShowAdjustmentFields();
    SetRunOutcome(nullptr);
    Q_EMIT ComputationReported({});
}

void AdjustmentPage::SetRunOutcome(const LinearisationError* error) {
    resultsMatchInputs_ = error != nullptr;
    QString warning;
    if (error != nullptr && ExceedsLinearisationLimits(*error)) {
        const std::string estimate = platform::FormatFloat("0.0", error->angleCc) + " cc, " +
                                     platform::FormatFloat("0.00", error->lengthMm) + " mm";
        warning = QStringLiteral(
                      "Attenzione: le coordinate approssimate sono lontane dal risultato; errore "
                      "di linearizzazione stimato %1. Ripeti dal punto compensato.")
                      .arg(platform::qt::ToQString(estimate));
    }
    const bool changed = warning != linearisationWarning_;
    linearisationWarning_ = warning;
    ShowResultNotes();
    if (changed) {
        Q_EMIT LinearisationWarningChanged(linearisationWarning_);
    }
}

void AdjustmentPage::ShowResultNotes() {
    QStringList notes;
    if (!linearisationWarning_.isEmpty()) {
        notes << linearisationWarning_;
    }
    // Results on the page that a later change of the inputs (or a run that stopped early) left
    // behind: they stay in sight, but not as if they were the inputs' own.
    if (!resultsMatchInputs_ && !adjustment_.north.empty()) {
        notes << StaleResultsText() + QStringLiteral(": premi Calcola.");
    }
    AvvisoRisultati->setText(notes.join(QLatin1Char('\n')));
    AvvisoRisultati->setVisible(!notes.isEmpty());
    RipetiCompensato->setVisible(!linearisationWarning_.isEmpty());
    IteraConvergenza->setVisible(!linearisationWarning_.isEmpty());
}

void AdjustmentPage::RipetiCompensatoClick() {
    const std::string north = Text(x_);
    const std::string east = Text(Y_);
    if (north.empty() || east.empty()) {
        return;
    }
    Station().SetProvisional(north, east);
    Button1Click();
}

void AdjustmentPage::IteraConvergenzaClick() {
    // The runs are made aside: a failure throws before the page or the station changes.
    StationInput station = Station().Station();
    AdjustmentTexts last = adjustment_;
    const int runs = RunAdjustmentUntilConverged(Station().KnownPoints(), station, last);
    Q_EMIT ComputationReported({});
    Matrice->Change([&](platform::TextGrid&) {
        Risultati->Change([&](platform::TextGrid&) { adjustment_ = std::move(last); });
    });
    // The provisional point of the last run, whose results these are.
    Station().SetProvisional(station.north, station.east);
    ShowAdjustmentFields();
    // The last run moved the point by less than 0.1 mm: its linearisation holds.
    const LinearisationError settled;
    SetRunOutcome(&settled);
    Q_EMIT ComputationReported(
        QStringLiteral("%1; convergenza in %2 calcoli").arg(ComputationText()).arg(runs));
}

bool AdjustmentPage::ResultsReadyToWrite(const char* recalculate, const char* asTheyAre) {
    if (resultsMatchInputs_) {
        return true;
    }
    const QStringList buttons{QString::fromLatin1(recalculate), QString::fromLatin1(asTheyAre),
                              QStringLiteral("Annulla")};
    switch (Ui().Ask(QString(), StaleResultsText(), buttons, 0, 2)) {
        case 0:
            Button1Click();  // a run that stops throws: nothing is written
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

void AdjustmentPage::salva1Click() {
    if (!ResultsReadyToWrite("Ricalcola e salva", "Salva cos\xEC")) {
        return;
    }
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, "*.txt", "File di testo (*.txt) | *.txt", "Salva Risultato dei Calcoli");
    if (Ui().Execute(dialog)) {
        WriteAdjustmentReport(platform::qt::PathFromQString(dialog.fileName));
    }
}

void AdjustmentPage::WriteAdjustmentReport(const std::string& fileName) {
    const StationInput station = Station().Station();
    // The table shows the known points as the report prints them ("0.00" becomes "0.0000"): the
    // same values, so the results still match them, and no edit of the user's.
    Station().Untracked([&] {
        platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            Station().ChangeKnownPoints([&](platform::TextGrid& grid) {
                NormaliseKnownPoints(grid);
                WriteAdjustmentReportFile(fileName, kTitleText, kVersionText, station, grid,
                                          adjustment_, options);
            });
        });
    });
}

void AdjustmentPage::StampaRisultati1Click() {
    if (!ResultsReadyToWrite("Ricalcola e stampa", "Stampa cos\xEC")) {
        return;
    }
    // The report of the page as "Salva Risultati" writes it; printing leaves the table as it is.
    const std::string title(kTitleText);
    const std::string report = BuildAdjustmentReport(title, kVersionText, Station().Station(),
                                                     Station().KnownPoints(), adjustment_);
    PreviewReport(Ui(), this, QStringLiteral("Stampa Risultati"), Station().PrintName(), title,
                  platform::SplitLines(report));
}

}  // namespace ortix
