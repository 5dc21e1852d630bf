// The results of the page "Ap. a Terra" beyond one computation: the choice between two
// stations that agree with the data, and the reports of a result and of the means, saved or
// printed.

#include "ortix/app/controls.h"
#include "ortix/app/pages/ground_opening_page.h"
#include "ortix/app/report_preview.h"
#include "ortix/app/station_document.h"
#include "ortix/provisional/provisional_reports.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QRadioButton>

#include <string>
#include <utility>
#include <vector>

namespace ortix {

// Keeps d in shownChoice_ so that SoluzioneClick can put the buttons back and compare against
// d.solution. Each button shows its station, is checked only when d.solution equals its number (1
// or 2), and is visible only when d has two stations.
void GroundOpeningPage::ShowChoice(const GroundOpeningDisplay& d) {
    shownChoice_ = d;
    const bool two = d.stations == 2;
    for (int k = 0; k < 2; ++k) {
        QRadioButton* choice = k == 0 ? Soluzione1 : Soluzione2;
        const auto i = static_cast<size_t>(k);
        choice->setText(QStringLiteral("Soluzione &%1:  X/N %2 m   Y/E %3 m")
                            .arg(k + 1)
                            .arg(platform::qt::ToQString(d.stationNorths[i]),
                                 platform::qt::ToQString(d.stationEasts[i])));
        choice->setChecked(d.solution == k + 1);
        choice->setVisible(two);
    }
}

void GroundOpeningPage::HideChoice() {
    // An empty display hides both buttons and also resets shownChoice_, so a later click compares
    // against its solution.
    ShowChoice({});
}

void GroundOpeningPage::SoluzioneClick(int solution) {
    // The choice belongs to the last computation, while its result is shown and its station is
    // the last of the list.
    if (!groundOpeningShown_ || choiceRow_ == 0 || choiceRow_ != solutions_.nmedie()) {
        // The radio button has already toggled itself, so the stored choice is shown again before
        // the CALCOLA message is thrown. This happens when no result is shown, or when its station
        // has left the list or is no longer the last row.
        ShowChoice(shownChoice_);
        RequireShownResult(false);
    }
    // Clicking the solution already shown changes neither the list nor the fields.
    if (solution == shownChoice_.solution) {
        return;
    }
    try {
        // The other station is computed again from lastInputs_. Only a copy of the list loses the
        // old row and gains the new station, so solutions_ changes only if both steps succeed.
        // Because choiceRow_ was the last row, the appended station lands on that same row again.
        const GroundOpeningResult result = ComputeGroundOpening(lastInputs_, solution);
        SolutionList solutions = solutions_;
        solutions.Delete(choiceRow_);
        solutions.Append(lastInputs_.orientationName, lastInputs_.originName,
                         result.record.stationNorth, result.record.stationEast);
        solutions_ = std::move(solutions);
        ShowDisplay(result.display);
    } catch (...) {
        // On any failure the buttons return to the stored choice and the error goes on to the
        // handler guard, with solutions_ untouched.
        ShowChoice(shownChoice_);
        throw;
    }
    // Table and means are redrawn only after the list was replaced.
    ShowSolutions();
}

void GroundOpeningPage::Button5Click() {
    // The report is built from the texts in the controls (Inputs(), Display()), not from
    // lastInputs_, so it is allowed only while those texts are what the inputs give.
    RequireShownResult(groundOpeningShown_);
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, kGroundOpeningReportExtension, kGroundOpeningReportFilter,
                  kGroundOpeningReportTitle);
    if (Ui().Execute(dialog)) {
        const std::string path = platform::qt::PathFromQString(dialog.fileName);
        platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            WriteGroundOpeningReport(path, Inputs(), Display(), options);
        });
    }
}

void GroundOpeningPage::StampaRisultatoClick() {
    RequireShownResult(groundOpeningShown_);
    // The first report line also serves as the preview's heading.
    const std::vector<std::string> lines = GroundOpeningReportLines(Inputs(), Display());
    PreviewReport(Ui(), this, QStringLiteral("Stampa Risultato Apertura a terra"),
                  Station().PrintName(), lines.front(), lines);
}

void GroundOpeningPage::SalvaRisultati2Click() {
    // No guard is needed: the means report is built from solutions_, which is what the table and
    // means already show.
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, kMeansReportExtension, kMeansReportFilter, kMeansReportTitle);
    if (Ui().Execute(dialog)) {
        const std::string path = platform::qt::PathFromQString(dialog.fileName);
        platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            WriteMeansReport(path, solutions_, options);
        });
    }
}

void GroundOpeningPage::StampaMedieClick() {
    const std::vector<std::string> lines = MeansReportLines(solutions_);
    PreviewReport(Ui(), this, QStringLiteral("Stampa Medie Aperture a terra"),
                  Station().PrintName(), lines.front(), lines);
}

}  // namespace ortix
