#pragma once

// The tables of the dialog "Analisi": the summary of an analysis, and its observations with the
// check box that switches each one on or off.

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/analysis_texts.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace ortix {

// One row per observation in the order of the listing (directions, bearings, sides). Column 0
// ("Usa") holds the check box; columns 1 to AnalysisColumn::kCount the texts of CellsOf. Without
// an analysis only the kind, the point and the observed value are shown. Outliers show on a red
// ground, observations switched off in grey.
class AnalysisObservationModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kUseColumn = 0;
    static constexpr int kFirstTextColumn = 1;

    explicit AnalysisObservationModel(QObject* parent = nullptr);

    // A new survey: every observation on, no analysis.
    void SetSurvey(Survey survey);
    // The analysis of the survey as it stands, or none after a failure.
    void SetAnalysis(std::optional<Analysis> analysis);

    const Survey& SurveyData() const { return survey_; }
    const std::vector<bool>& Off() const { return off_; }
    const std::optional<Analysis>& Result() const { return analysis_; }
    // The index into the survey's observations of a row.
    std::size_t ObservationOfRow(int row) const { return order_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  Q_SIGNALS:
    // The user switched an observation on or off.
    void SwitchedOnOff();

  private:
    Survey survey_;
    std::vector<std::size_t> order_;
    std::vector<bool> off_;
    std::optional<Analysis> analysis_;
};

// The summary of an analysis: one row per SummaryLine, its label and value; warnings in red.
class AnalysisSummaryModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit AnalysisSummaryModel(QObject* parent = nullptr);

    // The lines of an analysis, or none.
    void SetLines(std::vector<SummaryLine> lines);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<SummaryLine> lines_;
};

}  // namespace ortix
