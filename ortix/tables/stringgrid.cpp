/*
 * A Qt table view over a TextGridModel that commits cells while they are typed, checks each text
 * before it lands, shares the view's width among the columns and exchanges ranges with the
 * clipboard. The model holds a platform::TextGrid: the view's own, one passed in, or the one of a
 * model passed in. Grid rows count the title row as 0 while model rows start at the first data
 * row, hence the +1 and -1 between them. Setup wires the model's signals so a current cell exists
 * whenever there are rows and widths are fitted again; FitColumns shares width by weight_ above
 * minWidth_, and a drag rewrites weight_ so later fits keep the dragged proportions.
 */
#include "ortix/tables/stringgrid.h"

#include "ortix/tables/grid_clipboard.h"
#include "platform/qt/handler.h"
#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

namespace ortix {

using platform::qt::FromQString;
using platform::qt::ToQString;

namespace {

// The cell takes the text while it is typed, so a command run from the menu during an edit
// reads what the user sees. A cell of a numeric column takes the decimal comma as a point.
class LiveEditDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a line edit gets the live commit and the numeric look; any other editor comes back
        // as the base made it.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const auto* model = qobject_cast<const TextGridModel*>(index.model());
            if (model != nullptr && model->IsNumeric(index.column())) {
                platform::qt::TypeDecimalPoint(line);
                line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // createEditor is const, but the connection needs a receiver that can emit commitData.
            auto* self = const_cast<LiveEditDelegate*>(this);
            // A persistent index follows the cell if rows come or go while the editor is open.
            const QPersistentModelIndex cell(index);
            // textEdited comes only from the user's typing, not from setText, so the text Accepts
            // puts back does not trigger this again.
            connect(line, &QLineEdit::textEdited, self, [self, line, cell] {
                if (!self->Accepts(line, cell)) {
                    return;
                }
                // Each accepted keystroke writes the editor's text into the model at once.
                Q_EMIT self->commitData(line);
            });
        }
        return editor;
    }

  private:
    // A text the grid's check refuses goes back to what the cell holds, the cursor before the
    // refused character, and the grid shows why.
    bool Accepts(QLineEdit* line, const QPersistentModelIndex& cell) const {
        const auto* model = qobject_cast<const TextGridModel*>(cell.model());
        if (model == nullptr || !cell.isValid()) {
            // Without a TextGridModel, or with the cell gone, there is nothing to check against
            // and the text stands.
            return true;
        }
        try {
            // The model row plus one is the grid row the check works on.
            model->CheckCell(cell.column(), cell.row() + 1, FromQString(line->text()));
            return true;
        } catch (...) {
            // Kept before the catch ends, so ShowRefusal can rethrow it.
            const std::exception_ptr refusal = std::current_exception();
            const QString kept = cell.data(Qt::EditRole).toString();
            // The clamp keeps the cursor inside the restored text: a refusal at position 0 stays
            // at 0.
            const int cursor = std::clamp(line->cursorPosition() - 1, 0, int(kept.size()));
            line->setText(kept);
            line->setCursorPosition(cursor);
            // The delegate's parent is the grid that created it in Setup.
            if (auto* grid = qobject_cast<TStringGrid*>(parent())) {
                grid->ShowRefusal(refusal);
            }
            return false;
        }
    }
};

// The width of the coloured frame around a grid, pixels.
constexpr int kFrameWidth = 2;

}  // namespace

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent), own_(colCount, rowCount), model_(new TextGridModel(own_, this)) {
    Setup();
}

TStringGrid::TStringGrid(platform::TextGrid& grid, QWidget* parent)
    : QTableView(parent), model_(new TextGridModel(grid, this)) {
    Setup();
}

TStringGrid::TStringGrid(TextGridModel& model, QWidget* parent)
    : QTableView(parent), model_(&model) {
    Setup();
}

void TStringGrid::Setup() {
    setModel(model_);
    setItemDelegate(new LiveEditDelegate(this));
    verticalHeader()->hide();  // no fixed column
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // names padded with blanks are clipped, not elided
    setTabKeyNavigation(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A frame of its own, so that the focus shows as a coloured frame of the same width.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kFrameWidth);
    // A grid starts read-only until SetEditable(true).
    SetEditable(false);
    // The grid always has a current cell; it follows the data when rows come and go.
    auto keepCurrent = [this] {
        // Only when the model has rows and no cell is current: the last known cell comes back,
        // clamped into the data. lastRow_ 7 with 5 rows gives grid row 5, model row 4.
        if (model_->rowCount() > 0 && !currentIndex().isValid()) {
            const int row = std::clamp(lastRow_, 1, model_->rowCount()) - 1;
            // Current but not selected: the highlight appears where the user clicks.
            selectionModel()->setCurrentIndex(
                model_->index(row, std::clamp(lastCol_, 0, model_->columnCount() - 1)),
                QItemSelectionModel::NoUpdate);
        }
    };
    connect(model_, &QAbstractItemModel::modelReset, this, keepCurrent);
    // A reset gives the header its default widths back: fit them again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { FitColumns(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int /*oldWidth*/, int newWidth) {
                // SetColumnWidths sets fitting_ around its own resizes, so only other resizes,
                // such as a drag of the header, reach ColumnDragged.
                if (!fitting_) {
                    ColumnDragged(col, newWidth);
                }
            });
    connect(model_, &QAbstractItemModel::rowsInserted, this, keepCurrent);
    // A write the model refused is shown the same way as a refused keystroke.
    connect(model_, &TextGridModel::CellRefused, this,
            [this] { ShowRefusal(model_->TakeRefusal()); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, keepCurrent);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    // lastRow_ holds a grid row and lastCol_ a column, for keepCurrent and for
                    // Row() and Col() when no cell is current.
                    lastRow_ = current.row() + 1;
                    lastCol_ = current.column();
                }
            });
    // A model that already has rows gets its current cell now, not at the first signal.
    keepCurrent();
}

void TStringGrid::SetRowCount(int rowCount) {
    model_->SetRowCount(rowCount);
}

void TStringGrid::SetCells(int col, int row, std::string_view text) {
    model_->SetCell(col, row, text);
}

int TStringGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : lastCol_;
}

int TStringGrid::Row() const {
    const QModelIndex i = currentIndex();
    // Without a current cell, lastRow_ is kept within the data rows but never below 1: lastRow_ 9
    // with RowCount() 5 gives 4; with only the title row it gives at most 1.
    return i.isValid() ? i.row() + 1 : std::min(lastRow_, std::max(RowCount() - 1, 1));
}

void TStringGrid::SetRow(int row) {
    // Stored even when out of range, so keepCurrent brings that row back, clamped, once rows
    // exist.
    lastRow_ = row;
    if (row >= 1 && row < RowCount()) {
        setCurrentIndex(model_->index(row - 1, Col()));
    }
}

void TStringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    // Every column gets the same minimum and weight, so FitColumns shares the width equally.
    minWidth_.assign(static_cast<size_t>(ColCount()), width);
    weight_ = minWidth_;
    FitColumns();
}

void TStringGrid::SetMinimumColumnWidths(const std::vector<int>& widths) {
    const int fallback = horizontalHeader()->defaultSectionSize();
    // Columns without an entry take the default width; extra entries are ignored.
    minWidth_.assign(static_cast<size_t>(ColCount()), fallback);
    for (size_t c = 0; c < widths.size() && c < minWidth_.size(); ++c) {
        minWidth_[c] = widths[c];
    }
    // Weights equal to the minimums share the spare width in their proportion.
    weight_ = minWidth_;
    FitColumns();
}

void TStringGrid::SetColumnWidths(const std::vector<int>& widths) {
    // Restored rather than cleared, so a call made while another resize is under way keeps the
    // outer flag.
    const bool wasFitting = fitting_;
    fitting_ = true;
    for (int c = 0; c < static_cast<int>(widths.size()) && c < ColCount(); ++c) {
        horizontalHeader()->resizeSection(c, widths[static_cast<size_t>(c)]);
    }
    fitting_ = wasFitting;
}

void TStringGrid::FitColumns() {
    const int n = ColCount();
    if (n == 0) {
        return;
    }
    const int fallback = horizontalHeader()->defaultSectionSize();
    // Resized, not replaced, so columns added since the last call get the default while the others
    // keep theirs.
    minWidth_.resize(static_cast<size_t>(n), fallback);
    weight_.resize(static_cast<size_t>(n), fallback);
    const int avail = viewport()->width();
    const long long minSum = std::accumulate(minWidth_.begin(), minWidth_.end(), 0LL);
    std::vector<int> widths = minWidth_;
    // When the view is not wider than the minimums, every column keeps its minimum and the view
    // scrolls.
    if (avail > minSum) {
        // Share the width in proportion to the weights; a column whose share falls below its
        // minimum keeps the minimum and leaves the rest to the others.
        std::vector<bool> fixed(static_cast<size_t>(n), false);
        bool changed = true;
        while (changed) {
            changed = false;
            long long rest = avail;
            long long weights = 0;
            for (size_t c = 0; c < fixed.size(); ++c) {
                if (fixed[c]) {
                    rest -= minWidth_[c];
                } else {
                    weights += std::max(weight_[c], 1);
                }
            }
            // Every column is fixed at its minimum; nothing is left to share.
            if (weights == 0) {
                break;
            }
            long long given = 0;
            size_t lastFree = 0;
            for (size_t c = 0; c < fixed.size(); ++c) {
                if (fixed[c]) {
                    continue;
                }
                // A weight below 1 counts as 1. Example: width 400, minimums {50, 150}, weights
                // {200, 100}: shares 266 and 133; the second falls below 150 and is fixed, then
                // the first gets 400 - 150 = 250.
                const long long share = rest * std::max(weight_[c], 1) / weights;
                if (share < minWidth_[c]) {
                    fixed[c] = true;
                    widths[c] = minWidth_[c];
                    changed = true;
                } else {
                    widths[c] = static_cast<int>(share);
                    given += share;
                    lastFree = c;
                }
            }
            if (!changed) {
                // The integer division leaves a remainder that the last free column takes, so the
                // widths fill the view exactly: 100 over three equal weights gives 33, 33 and 34.
                widths[lastFree] += static_cast<int>(rest - given);  // the rounding remainder
            }
        }
    }
    SetColumnWidths(widths);
}

void TStringGrid::ColumnDragged(int col, int newWidth) {
    const int n = ColCount();
    if (col < 0 || col >= n) {
        return;
    }
    const int fallback = horizontalHeader()->defaultSectionSize();
    // Only the minimums are resized here; weight_ is replaced at the end.
    minWidth_.resize(static_cast<size_t>(n), fallback);
    std::vector<int> widths(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        widths[static_cast<size_t>(c)] = horizontalHeader()->sectionSize(c);
    }
    widths[static_cast<size_t>(col)] = newWidth;
    // A column dragged below its minimum lowers the minimum, so later fits keep it that narrow.
    minWidth_[static_cast<size_t>(col)] = std::min(minWidth_[static_cast<size_t>(col)], newWidth);
    // Positive when the columns together pass the view's width, negative when they leave room.
    long long excess = std::accumulate(widths.begin(), widths.end(), 0LL) - viewport()->width();
    if (excess > 0) {
        // Wider: the columns to the right give up what they have above their minimum, the
        // neighbour first; beyond that the view scrolls.
        for (int c = col + 1; c < n && excess > 0; ++c) {
            const auto i = static_cast<size_t>(c);
            const int give =
                static_cast<int>(std::min<long long>(excess, widths[i] - minWidth_[i]));
            if (give > 0) {
                widths[i] -= give;
                excess -= give;
            }
        }
    } else if (excess < 0) {
        // Narrower: the neighbour takes the room; the last column keeps the view filled.
        widths[static_cast<size_t>(col + 1 < n ? col + 1 : col)] += static_cast<int>(-excess);
    }
    // The widths as left after the drag become the weights, so a later resize of the view scales
    // them together.
    weight_ = widths;
    SetColumnWidths(widths);
}

bool TStringGrid::viewportEvent(QEvent* event) {
    // The base runs first, so the viewport already has its new width when FitColumns reads it.
    const bool result = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        FitColumns();
    }
    return result;
}

void TStringGrid::SetDefaultRowHeight(int height) {
    // The minimum is lowered to the height when that is smaller, and never raised.
    verticalHeader()->setMinimumSectionSize(
        std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::SetEditable(bool editable) {
    model_->SetEditable(editable);
    // Model flag and edit triggers go together; a read-only grid opens no editor on any key or
    // click.
    setEditTriggers(editable
                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                        : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::SetRangeSelect(bool rangeSelect) {
    setSelectionMode(rangeSelect ? QAbstractItemView::ContiguousSelection
                                 : QAbstractItemView::SingleSelection);
}

void TStringGrid::DeleteRow(int row) {
    model_->DeleteRow(row);
}

void TStringGrid::SetNumericColumns(std::initializer_list<int> columns) {
    // Out-of-range indices are skipped; unlisted columns hold text.
    std::vector<bool> numeric(static_cast<size_t>(ColCount()), false);
    for (const int c : columns) {
        if (c >= 0 && c < ColCount()) {
            numeric[static_cast<size_t>(c)] = true;
        }
    }
    model_->SetNumericColumns(std::move(numeric));
}

void TStringGrid::SetNameCheck(std::initializer_list<int> columns,
                               std::function<void(std::string_view name, int row)> check) {
    std::vector<bool> named(static_cast<size_t>(ColCount()), false);
    for (const int c : columns) {
        if (c >= 0 && c < ColCount()) {
            named[static_cast<size_t>(c)] = true;
        }
    }
    // The check returns nothing, so it refuses a text only by throwing; texts in other columns
    // pass unchecked, and the row it gets is the grid row passed to CheckCell.
    model_->SetCellCheck([named = std::move(named), check = std::move(check)](
                             int col, int row, std::string_view text) {
        if (col >= 0 && static_cast<size_t>(col) < named.size() &&
            named[static_cast<size_t>(col)]) {
            check(text, row);
        }
    });
}

void TStringGrid::ShowRefusal(const std::exception_ptr& refusal) {
    // Without ui_ a refusal is not shown; with it, the stored exception is rethrown inside
    // RunHandler so that ui_'s handler receives it as a thrown error.
    if (refusal != nullptr && ui_ != nullptr) {
        platform::qt::RunHandler(*ui_, [&] { std::rethrow_exception(refusal); });
    }
}

QString TStringGrid::CopySelection() {
    if (model_->rowCount() == 0 || model_->columnCount() == 0) {
        return {};
    }
    CellRange range;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With no selection the current cell, clamped into the data rows, is copied alone.
    if (selected.isEmpty()) {
        const int col = std::clamp(Col(), 0, ColCount() - 1);
        const int row = std::clamp(Row(), 1, RowCount() - 1);
        range = {col, row, col, row};
    } else {
        // Starts inverted so the first index sets every bound; the result is the bounding
        // rectangle of the selection.
        range = {ColCount(), RowCount(), -1, -1};
        for (const QModelIndex& i : selected) {
            range.firstCol = std::min(range.firstCol, i.column());
            range.lastCol = std::max(range.lastCol, i.column());
            range.firstRow = std::min(range.firstRow, i.row() + 1);
            range.lastRow = std::max(range.lastRow, i.row() + 1);
        }
    }
    const QString text = ToQString(CopyText(Data(), range));
    // The text is both put on the clipboard and returned.
    QGuiApplication::clipboard()->setText(text);
    return text;
}

void TStringGrid::PasteClipboard() {
    // A read-only grid, or one without data rows, takes no paste.
    if (!model_->Editable() || model_->rowCount() == 0) {
        return;
    }
    const auto rows = ParsePastedText(FromQString(QGuiApplication::clipboard()->text()));
    if (rows.empty()) {
        return;
    }
    int col = Col();
    int row = Row();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With a selection the paste starts at its top-left cell, otherwise at the current cell.
    if (!selected.isEmpty()) {
        col = ColCount();
        row = RowCount();
        for (const QModelIndex& i : selected) {
            col = std::min(col, i.column());
            row = std::min(row, i.row() + 1);
        }
    }
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, 1, RowCount() - 1);
    // Every text that lands in the grid passes its check before a cell is written (a paste too
    // long for the table is refused by PasteIntoGrid as a whole).
    const size_t landing = std::min(rows.size(), static_cast<size_t>(kMaxPasteRows - row));
    for (size_t i = 0; i < landing; ++i) {
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const int c = col + static_cast<int>(j);
            if (c < ColCount()) {
                // The first refused text throws out of here, before any cell is written.
                model_->CheckCell(c, row + static_cast<int>(i), rows[i][j]);
            }
        }
    }
    // maxRows keeps its default kMaxPasteRows, the limit the landing count above assumes.
    const PasteLayout layout{model_->NumericColumns(), newRow_};
    // One change of the model; the paste checks everything before it writes a cell.
    const CellRange written = Change(
        [&](platform::TextGrid& grid) { return PasteIntoGrid(grid, col, row, rows, layout); });
    // The written range's grid rows go back to model rows by minus one.
    const QModelIndex topLeft = model_->index(written.firstRow - 1, written.firstCol);
    setCurrentIndex(topLeft);
    selectionModel()->select(
        QItemSelection(topLeft, model_->index(written.lastRow - 1, written.lastCol)),
        QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::SetTargetHighlight(bool on) {
    if (targetHighlight_ != on) {
        targetHighlight_ = on;
        // Repainted only on a change.
        update();
    }
}

bool TStringGrid::AtTabEnd(bool next) const {
    const QModelIndex current = currentIndex();
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    // With no cell or no data, Tab always leaves the grid.
    if (rows == 0 || cols == 0 || !current.isValid()) {
        return true;
    }
    return next ? current.row() == rows - 1 && current.column() == cols - 1
                : current.row() == 0 && current.column() == 0;
}

bool TStringGrid::focusNextPrevChild(bool next) {
    // The view's own Tab wraps from the last cell to the first: the keyboard would never leave.
    if (AtTabEnd(next)) {
        return QWidget::focusNextPrevChild(next);
    }
    return QTableView::focusNextPrevChild(next);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only Tab past the last cell, or Backtab before the first, ends the edit by leaving; any
    // other hint moves as the view usually does.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && AtTabEnd(true)) ||
                         (hint == QAbstractItemDelegate::EditPreviousItem && AtTabEnd(false));
    if (!leaving) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The text typed is committed already; the editor closes and the focus goes on.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // NoHint closes without moving to another cell; the focus then moves to the next or previous
    // widget.
    QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any cell.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        event->modifiers().testFlag(Qt::ControlModifier)) {
        // Backtab, or Tab with Shift, counts as backwards.
        const bool back =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (model_->Editable()) {
            // With an interface, a failing paste (a refused text or too many rows) reaches its
            // handler; otherwise it is swallowed below.
            if (ui_ != nullptr) {
                platform::qt::RunHandler(*ui_, [this] { PasteClipboard(); });
            } else {
                try {
                    PasteClipboard();
                } catch (const std::exception&) {
                    // No interface to tell: the table stays as it was.
                }
            }
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Repainted on focus in and out, since the frame's colour is chosen at paint time from
    // FrameHighlighted().
    update();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    update();
}

bool TStringGrid::event(QEvent* event) {
    // Copy and paste belong to the grid while it has the focus, whatever a menu binds to them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes the key arrive at keyPressEvent instead of firing a menu's
        // shortcut.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            event->accept();
            return true;
        }
    }
    const bool result = QTableView::event(event);
    if (event->type() == QEvent::Paint) {
        // Over the plain frame the base drew: the highlight colour, or a quiet grey.
        QPainter painter(this);
        const QColor colour = FrameHighlighted() ? palette().color(QPalette::Highlight)
                                                 : palette().color(QPalette::Mid);
        painter.setPen(colour);
        const QRect r = rect();
        // One rectangle per pixel of frameWidth(), each inset by one more, covers the frame the
        // base drew.
        for (int i = 0; i < frameWidth(); ++i) {
            painter.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
        }
    }
    return result;
}

}  // namespace ortix
