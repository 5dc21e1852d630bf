#pragma once

// The page "Risultati" of the dialog "Analisi": the summary of the analysis (the adjusted point
// with its standard deviations, m0 a posteriori, the global test, the ellipses) above the table
// of the observations, each with its check box "Usa".

#include "ortix/analysis/analysis_texts.h"

#include <QWidget>

#include <vector>

class QTableView;

namespace ortix {

class AnalysisObservationModel;
class AnalysisSummaryModel;

class AnalysisResultsPage : public QWidget {
    Q_OBJECT

  public:
    // observations is the dialog's list of observations, which the page shows; it outlives the
    // page.
    explicit AnalysisResultsPage(AnalysisObservationModel& observations, QWidget* parent = nullptr);

    // The summary of an analysis just made; the observations' columns fit their texts.
    void Show(std::vector<SummaryLine> summary);
    // No analysis: an empty summary (the observations stay listed).
    void Clear();

  private:
    AnalysisSummaryModel* summary_ = nullptr;
    QTableView* Summary = nullptr;
    QTableView* ObservationTable = nullptr;
};

}  // namespace ortix
