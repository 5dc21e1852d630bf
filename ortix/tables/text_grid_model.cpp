// TextGridModel: the model a string grid shows, over a platform::TextGrid (stringgrid.h).

#include "ortix/tables/stringgrid.h"
#include "platform/qt/qtext.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace ortix {
namespace {

// The red of a marked row, as the status bar's warnings.
constexpr QRgb kMarkedRowColor = 0xb00000;

}  // namespace

using platform::qt::FromQString;
using platform::qt::ToQString;

// Adapts a platform::TextGrid to Qt's table model by shifting rows: grid row 0 feeds the
// horizontal header, and grid row r is model row r - 1. data and headerData answer alignment, mark
// colour, hint and text roles from the grid, the numeric flags and the shown titles, all read at
// the moment of the call. setData runs the cell check before writing; a refusal is kept for
// TakeRefusal and announced by CellRefused. Setters that change presentation emit dataChanged or
// headerDataChanged over the whole range so views repaint. Row count changes are wrapped in insert
// or remove notifications around the grid's own change.
void TextGridModel::SetNumericColumns(std::vector<bool> numeric) {
    numeric_ = std::move(numeric);
    // With no data rows, index(-1, …) would be invalid, so cells are skipped. A grid holding only
    // its title row still gets its header alignment updated below.
    if (columnCount() > 0 && rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::TextAlignmentRole});
    }
    if (columnCount() > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

void TextGridModel::SetShownTitles(std::vector<std::string> titles) {
    shownTitles_ = std::move(titles);
    if (columnCount() > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

// The mark is evaluated lazily in data, so every cell's colour and hint must be asked for again.
void TextGridModel::SetRowMark(RowMark mark) {
    mark_ = std::move(mark);
    if (columnCount() > 0 && rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole, Qt::ToolTipRole});
    }
}

TextGridModel::TextGridModel(platform::TextGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid) {}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    // Row 0 is the header, so there is one model row fewer than grid rows; max keeps an empty grid
    // at 0. Example: RowCount() 5 gives model rows 0 to 3.
    return parent.isValid() ? 0 : std::max(grid_->RowCount() - 1, 0);
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_->ColCount();
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((IsNumeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    // The mark is called per cell and role with the grid's numbering (model row 0 is row 1). An
    // empty hint gives the default colour and no tooltip.
    if ((role == Qt::ForegroundRole || role == Qt::ToolTipRole) && mark_) {
        const QString hint = mark_(index.row() + 1);
        if (hint.isEmpty()) {
            return {};
        }
        return role == Qt::ToolTipRole ? QVariant(hint) : QVariant(QColor(kMarkedRowColor));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    // Display and edit share the text, so an editor opens on the cell's current contents.
    return ToQString(grid_->Cell(index.column(), index.row() + 1));
}

void TextGridModel::CheckCell(int col, int row, std::string_view text) const {
    if (check_) {
        check_(col, row, text);
    }
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_) {
        return false;
    }
    const std::string text = FromQString(value.toString());
    try {
        // Any exception refuses the text: the grid is not written, and a later refusal replaces
        // one not yet taken.
        CheckCell(index.column(), index.row() + 1, text);
    } catch (...) {
        refusal_ = std::current_exception();
        Q_EMIT CellRefused();
        return false;
    }
    grid_->SetCell(index.column(), index.row() + 1, text);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header, an empty grid or a section past the columns falls back to Qt's default
    // numbering.
    if (orientation != Qt::Horizontal || grid_->RowCount() == 0 || section >= grid_->ColCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        const auto c = static_cast<size_t>(section);
        return ToQString(c < shownTitles_.size() && !shownTitles_[c].empty()
                             ? std::string_view(shownTitles_[c])
                             : grid_->Cell(section, 0));
    }
    if (role == Qt::TextAlignmentRole) {
        // A number's title stands over the numbers, on the right.
        return QVariant::fromValue((IsNumeric(section) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid()) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void TextGridModel::SetCell(int col, int row, std::string_view text) {
    grid_->SetCell(col, row, text);
    // Row 0 is shown only in the header, so its change is announced there; other rows map to model
    // row row - 1.
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TextGridModel::SetRowCount(int newCount) {
    const int oldData = rowCount();
    // Counts are compared in data rows. Example: 3 grid rows (2 data), SetRowCount(5) makes
    // newData 4, inserting model rows 2 and 3.
    const int newData = std::max(newCount - 1, 0);
    if (newData > oldData) {
        beginInsertRows({}, oldData, newData - 1);
        grid_->SetRowCount(newCount);
        endInsertRows();
    } else if (newData < oldData) {
        beginRemoveRows({}, newData, oldData - 1);
        grid_->SetRowCount(newCount);
        endRemoveRows();
    } else {
        grid_->SetRowCount(newCount);
    }
}

void TextGridModel::DeleteRow(int row) {
    // Deleting row 0 makes row 1 the title row and shifts every data row, so the whole model is
    // reset instead of one row being removed.
    if (row == 0) {
        beginResetModel();
        grid_->DeleteRow(row);
        endResetModel();
        return;
    }
    // Validate before the model announces anything.
    (void)grid_->Row(row);
    beginRemoveRows({}, row - 1, row - 1);
    grid_->DeleteRow(row);
    endRemoveRows();
}

}  // namespace ortix
