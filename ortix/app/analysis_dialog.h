#pragma once

// The dialog "Analisi": the weighted, iterated adjustment of the station on the main page, with
// its statistics as tables and the plot of the station ("Grafico").
//
// The a priori values are typed at the top and kept in the user's settings (QSettings,
// "Ortix/Ortix", group "Analisi"). Each observation has a check box: taking it off repeats the
// analysis at once without that observation, putting it back repeats it with it. The known-points
// table is read when the dialog is loaded and never changed.

#include "ortix/analysis/analysis.h"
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
class QTableView;

namespace ortix {

class AnalysisObservationModel;
class AnalysisSummaryModel;
class PlotView;

class AnalysisDialog : public QDialog {
    Q_OBJECT

  public:
    AnalysisDialog(platform::qt::UserInterface& ui, QWidget* parent = nullptr);
    ~AnalysisDialog() override;

    // Reads the survey and the provisional position from the table and the station's texts, all
    // observations on, no result yet. Throws SurveyError Fault::MissingData or Fault::Conversion
    // (see ReadAnalysisInput); the dialog then keeps what it had.
    void Load(const platform::TextGrid& knownPoints, const StationInput& station);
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

    // "Esporta...": the plot into a PNG, SVG or PDF file chosen in a save dialog.
    void EsportaClick();
    // "Stampa...": the plot in a print preview, from which it prints.
    void StampaClick();

    QDoubleSpinBox* SigmaDir = nullptr;      // cc
    QDoubleSpinBox* SigmaBearing = nullptr;  // cc
    QDoubleSpinBox* SigmaSideMm = nullptr;
    QDoubleSpinBox* SigmaSidePpm = nullptr;
    QDoubleSpinBox* Confidence = nullptr;  // percent
    QCheckBox* Apriori = nullptr;
    QPushButton* Calcola = nullptr;
    QTabWidget* Pages = nullptr;
    QTableView* Summary = nullptr;
    QTableView* ObservationTable = nullptr;
    PlotView* Grafico = nullptr;
    QPushButton* Adatta = nullptr;
    QPushButton* Ingrandisci = nullptr;
    QPushButton* Riduci = nullptr;
    QPushButton* Esporta = nullptr;
    QPushButton* Stampa = nullptr;
    QLabel* Status = nullptr;

  private:
    void LoadSettings();
    void SaveSettings() const;
    void ShowResult();
    void ClearResult(const QString& why);

    platform::qt::UserInterface& ui_;
    AnalysisObservationModel* observations_ = nullptr;
    AnalysisSummaryModel* summary_ = nullptr;
    double north0_ = 0;
    double east0_ = 0;
    std::string stationName_;
    platform::qt::FileDialog exportDialog_;
};

}  // namespace ortix
