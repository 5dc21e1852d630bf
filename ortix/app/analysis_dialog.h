#pragma once

// The dialog "Analisi": the weighted, iterated adjustment of the station on the main page, with
// its statistics as tables (the page "Risultati", AnalysisResultsPage) and the plot of the
// station (the page "Grafico", AnalysisPlotPage). The dialog holds the a priori values, the list
// of observations the pages show, and the outcome of the last analysis.
//
// The a priori values are typed at the top and kept in the user's settings (QSettings,
// "Ortix/Ortix", group "Analisi") as they change; the page "Rilievo" shares those of directions
// and sides, so each load reads them again. Each observation has a check box: taking it off repeats
// the analysis at once without that observation, putting it back repeats it with it. The
// known-points table is read when the dialog is loaded and never changed.

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/station_plot.h"
#include "ortix/model/tables.h"
#include "platform/qt/user_interface.h"
#include "platform/textgrid.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ortix {

class AnalysisObservationModel;
class AnalysisPlotPage;
class AnalysisResultsPage;

class AnalysisDialog : public QDialog {
    Q_OBJECT

  public:
    AnalysisDialog(platform::qt::UserInterface& ui, QWidget* parent = nullptr);
    ~AnalysisDialog() override;

    // Reads the survey and the provisional position from the table and the station's texts, all
    // observations on, no result yet, and the a priori values from the settings. Throws
    // SurveyError Fault::MissingData or Fault::Conversion (see ReadAnalysisInput); the dialog
    // then keeps what it had.
    void Load(const platform::TextGrid& knownPoints, const StationInput& station);
    // The points surveyed from a station (Windows-1252 name): the plot draws them while the
    // station loaded has that name. ClearSurveyedPoints: none.
    void SetSurveyedPoints(std::string station, SurveyedPlotPoints points);
    void ClearSurveyedPoints();
    // The analysis with the values of the controls and the observations that are on; the values
    // are stored in the settings. Throws the failures of Analyse, after clearing the results (the
    // observations stay listed, so that one switched off can be switched on again).
    void Recompute();
    // Recompute under the handler guard: a failure shows its message. False after a failure.
    bool RecomputeShowingErrors();

    // The options the controls and the check boxes give.
    AnalysisOptions Options() const;
    const std::optional<Analysis>& Result() const;
    AnalysisObservationModel& Observations() const { return *observations_; }

    QDoubleSpinBox* SigmaDir = nullptr;      // cc
    QDoubleSpinBox* SigmaBearing = nullptr;  // cc
    QDoubleSpinBox* SigmaSideMm = nullptr;
    QDoubleSpinBox* SigmaSidePpm = nullptr;
    QDoubleSpinBox* Confidence = nullptr;  // percent
    QCheckBox* Apriori = nullptr;
    QPushButton* Calcola = nullptr;
    // "Risultati" and "Grafico".
    QTabWidget* Pages = nullptr;
    // Why there is no result (the message of a failed analysis); empty otherwise.
    QLabel* Status = nullptr;

  private:
    void LoadSettings();
    void SaveSettings() const;
    void ShowResult();
    void ClearResult(const QString& why);

    platform::qt::UserInterface& ui_;
    AnalysisObservationModel* observations_ = nullptr;
    AnalysisResultsPage* results_ = nullptr;
    AnalysisPlotPage* plot_ = nullptr;
    double north0_ = 0;
    double east0_ = 0;
    std::string stationName_;
    std::string surveyedStation_;
    std::optional<SurveyedPlotPoints> surveyed_;
    bool loadingSettings_ = false;
};

}  // namespace ortix
