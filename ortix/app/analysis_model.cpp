/*
 * Provides the table models behind the analysis pages. AnalysisObservationModel lists the survey's
 * observations, one row each, in ListingOrder. ObservationOfRow maps a row to the observation
 * index shared by survey_, off_ and the analysis results. Its first column holds a check box;
 * ticking or unticking it updates off_ and emits SwitchedOnOff, which the dialog answers with a
 * new analysis. Without an analysis the text columns show kind, point, observed value and note;
 * with one, they show CellsOf. AnalysisSummaryModel shows summary lines as label and value, with
 * warnings coloured like outliers.
 */
#include "ortix/app/analysis_model.h"

#include "ortix/app/observation_row_style.h"
#include "platform/qt/qtext.h"

namespace ortix {
namespace {

// Text columns are left-aligned and all others, the numbers, are right-aligned.
bool IsTextColumn(int column) {
    using C = AnalysisColumn;
    return column == C::kKind || column == C::kPoint || column == C::kNote;
}

}  // namespace

AnalysisObservationModel::AnalysisObservationModel(QObject* parent) : QAbstractTableModel(parent) {}

void AnalysisObservationModel::SetSurvey(Survey survey) {
    beginResetModel();
    survey_ = std::move(survey);
    // off_ gets one flag per observation, all on, and any old result is dropped because it refers
    // to the previous survey.
    order_ = ListingOrder(survey_);
    off_.assign(survey_.observations.size(), false);
    analysis_.reset();
    endResetModel();
}

void AnalysisObservationModel::SetAnalysis(std::optional<Analysis> analysis) {
    analysis_ = std::move(analysis);
    // The whole table is repainted; an empty table is skipped because index(-1, …) would be
    // invalid.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int AnalysisObservationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int AnalysisObservationModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstTextColumn + AnalysisColumn::kCount;
}

QVariant AnalysisObservationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // i indexes survey_.observations, off_ and the analysis results, not the row.
    const std::size_t i = ObservationOfRow(index.row());
    const bool on = !off_[i];
    // Only an existing analysis can mark an outlier.
    const bool outlier = analysis_ && analysis_->observations[i].outlier;
    // The use column answers only its check state, with no text or style.
    if (index.column() == kUseColumn) {
        if (role == Qt::CheckStateRole) {
            return on ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    const int column = index.column() - kFirstTextColumn;
    switch (role) {
        case Qt::DisplayRole: {
            // With a result, every text column comes from CellsOf, indexed by the column less the
            // offset.
            if (analysis_) {
                return platform::qt::ToQString(
                    CellsOf(*analysis_, i)[static_cast<std::size_t>(column)]);
            }
            const Observation& obs = survey_.observations[i];
            switch (column) {
                case AnalysisColumn::kKind:
                    return platform::qt::ToQString(KindLabel(obs.kind));
                case AnalysisColumn::kPoint:
                    return platform::qt::ToQString(
                        survey_.points[static_cast<std::size_t>(obs.point)].name);
                case AnalysisColumn::kObserved:
                    return platform::qt::ToQString(ValueText(obs.kind, obs.value));
                case AnalysisColumn::kNote:
                    // The note is empty for an observation that is on and shows kOffNote for one
                    // switched off.
                    return on ? QVariant() : platform::qt::ToQString(kOffNote);
                default:
                    return {};
            }
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (IsTextColumn(column) ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            // Background, text colour and font come from ObservationRowStyle, by outlier and
            // on/off.
            return ObservationRowStyle(role, outlier, on);
        default:
            return {};
    }
}

bool AnalysisObservationModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kUseColumn || role != Qt::CheckStateRole) {
        return false;
    }
    const std::size_t i = ObservationOfRow(index.row());
    // Any state but Checked, partially checked included, counts as off.
    const bool off = value.value<Qt::CheckState>() != Qt::Checked;
    // An unchanged state reports success without signals, so no analysis is repeated.
    if (off_[i] == off) {
        return true;
    }
    off_[i] = off;
    // The whole row is repainted first, since its note and style depend on the flag; the dialog
    // then recomputes on SwitchedOnOff.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    Q_EMIT SwitchedOnOff();
    return true;
}

Qt::ItemFlags AnalysisObservationModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kUseColumn) {
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

QVariant AnalysisObservationModel::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in listing order.
        return section + 1;
    }
    if (section == kUseColumn) {
        return QStringLiteral("Usa");
    }
    const int column = section - kFirstTextColumn;
    // A section beyond the titles gets no header.
    if (column < 0 || column >= AnalysisColumn::kCount) {
        return {};
    }
    return platform::qt::ToQString(kAnalysisTitles[static_cast<std::size_t>(column)]);
}

AnalysisSummaryModel::AnalysisSummaryModel(QObject* parent) : QAbstractTableModel(parent) {}

void AnalysisSummaryModel::SetLines(std::vector<SummaryLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int AnalysisSummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int AnalysisSummaryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant AnalysisSummaryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) {
        const SummaryLine& line = lines_[row];
        // Column 0 shows the label and column 1 the value.
        return platform::qt::ToQString(index.column() == 0 ? line.label : line.value);
    }
    if (role == Qt::ForegroundRole && lines_[row].warning) {
        // Warnings borrow the text colour of an outlier that is switched on.
        return ObservationRowStyle(role, true, true);
    }
    return {};
}

QVariant AnalysisSummaryModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    return section == 0 ? QStringLiteral("Voce") : QStringLiteral("Valore");
}

}  // namespace ortix
