/*
 * Serves a Qt table view the station's height rows, one KnownHeight per row. SetHeights swaps in a
 * new vector; data() formats each cell from HeightRowTexts, picking cells through kShownCells, and
 * styles rows through ObservationRowStyle by the outlier and used flags. Ticking "Usa" never edits
 * a row: setData only emits SwitchedOnOff, and the row changes when recomputed rows come back
 * through SetHeights. Equal row counts keep the rows and refresh every cell; any other count
 * resets the model.
 */
#include "ortix/app/station_heights_model.h"

#include "ortix/station/station_report.h"
#include "ortix/app/observation_row_style.h"
#include "platform/qt/qtext.h"


#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace ortix {
namespace {

// The cells of HeightRowTexts each column after "Usa" shows: the point, the station's height,
// its sigma, the residual and the standardized residual.
constexpr std::array<std::size_t, StationHeightsModel::kColumns - 1> kShownCells = {0, 8, 9, 10,
                                                                                    11};
constexpr std::array<const char*, StationHeightsModel::kColumns> kTitles = {
    "Usa", "Punto", "Quota staz. (m)", "s.q.m. (mm)", "Scarto (mm)", "w",
};
constexpr std::array<const char*, StationHeightsModel::kColumns> kTitleHints = {
    "Togli la spunta per escludere il punto dalla quota della stazione: si ricalcola subito",
    "Il punto noto con quota",
    "La quota della stazione che d\xE0 il punto: Q - dh",
    "Lo scarto quadratico medio di quella quota, dalle precisioni a priori",
    "La media pesata meno la quota che d\xE0 il punto",
    "Lo scarto standardizzato; oltre il valore critico il punto \xE8 anomalo (in rosso)",
};

// "D 592.394 m, V 97.70488 gon, hi 1.580 m, hp 1.500 m, Q 171.400 m, dh 14.712 m".
QString SightHint(const KnownHeight& row) {
    // The hint reads cells 2 to 7 of the twelve, which the table's columns never show.
    const std::array<std::string, 12> cells = HeightRowTexts(row);
    std::string hint = "D " + cells[2] + " m, V " + cells[3] + " gon, hi " + cells[4] + " m, hp " +
                       cells[5] + " m, Q " + cells[6] + " m, dh " + cells[7] + " m";
    // A missing target height is flagged in the text, so a height taken with 0 is not mistaken for
    // a measured one.
    if (!row.targetHeightRecorded) {
        hint += " (* altezza del prisma non registrata, presa 0)";
    }
    // The prefix goes in front of the whole hint, so it is the first thing read in the tooltip.
    if (row.test.outlier) {
        hint = "ANOMALO: " + hint;
    }
    return platform::qt::ToQString(hint);
}

}  // namespace

StationHeightsModel::StationHeightsModel(QObject* parent) : QAbstractTableModel(parent) {}

void StationHeightsModel::SetHeights(std::vector<KnownHeight> heights) {
    // The same rows computed again ("Usa", which calls here from within setData): their cells
    // change, the rows stay, so that the view's current index does too.
    if (heights.size() == heights_.size() && !heights_.empty()) {
        heights_ = std::move(heights);
        // Non-empty here, so rowCount() - 1 is a valid row: with 5 rows this spans index(0, 0) to
        // index(4, 5).
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
        return;
    }
    // A different count, or an empty list either way, resets the model so that views drop indexes
    // past the new end; signalling dataChanged when 4 rows become 3 would leave row 3 pointing
    // past the vector.
    beginResetModel();
    heights_ = std::move(heights);
    endResetModel();
}

int StationHeightsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(heights_.size());
}

int StationHeightsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant StationHeightsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // Expects an index of this model, whose row is below rowCount(); the row is not range-checked
    // here.
    const KnownHeight& row = heights_[static_cast<std::size_t>(index.row())];
    const bool outlier = row.test.outlier;
    // The check-box column has no text, only its state and the same hint as the rest of the row.
    if (index.column() == kUseColumn) {
        if (role == Qt::CheckStateRole) {
            return row.used ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::ToolTipRole) {
            return SightHint(row);
        }
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            // Column c shows cell kShownCells[c - 1]: column 2 reads cell 8, the station's height.
            return platform::qt::ToQString(
                HeightRowTexts(row)[kShownCells[static_cast<std::size_t>(index.column() - 1)]]);
        case Qt::ToolTipRole:
            return SightHint(row);
        case Qt::TextAlignmentRole:
            // The point's name (column 1) lines up left, the numbers right.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (index.column() == 1 ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            return ObservationRowStyle(role, outlier, row.used);
        default:
            return {};
    }
}

bool StationHeightsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kUseColumn || role != Qt::CheckStateRole) {
        return false;
    }
    // Any state but Checked, PartiallyChecked included, counts as left out.
    const bool used = value.value<Qt::CheckState>() == Qt::Checked;
    // Only a real change is signalled, so a repeated tick does not start another recomputation.
    if (heights_[static_cast<std::size_t>(index.row())].used != used) {
        Q_EMIT SwitchedOnOff(index.row(), used);
    }
    return true;
}

Qt::ItemFlags StationHeightsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kUseColumn) {
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

QVariant StationHeightsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in the vertical header; other roles give nothing.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    // Guards the array lookups below against a section outside the six columns.
    if (section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(kTitles[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::ToolTipRole) {
        return platform::qt::ToQString(kTitleHints[static_cast<std::size_t>(section)]);
    }
    return {};
}

}  // namespace ortix
