#pragma once

// A string grid: a QTableView over a model that presents a platform::TextGrid.
//
// Row 0 of the grid is its title row and shows as the view's header, so it stays in sight while
// the data rows 1 to RowCount() - 1 scroll. The view is virtualised: a million rows cost nothing
// to show. Cells hold Windows-1252 texts; the model converts at the boundary.
//
// The grid behaves as a spreadsheet user expects: numbers are right-aligned in the columns that
// hold them (SetNumericColumns), a comma typed into such a cell becomes the decimal point, the
// columns share the view's width (never narrower than their minimum, the user may drag them),
// Ctrl+C copies the selected cells as tab-separated text and Ctrl+V pastes such a text into an
// editable grid at the current cell (grid_clipboard.h). A coloured frame shows the grid that has
// the keyboard focus, or that a button acting on it points at (SetTargetHighlight). Tab moves
// from cell to cell and, from the last cell, on to the next control; Ctrl+Tab leaves the grid
// from any cell, so the keyboard is never caught in a table.

#include "platform/qt/user_interface.h"
#include "platform/textgrid.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ortix {

class TextGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    TextGridModel(platform::TextGrid& grid, QObject* parent);

    platform::TextGrid& Grid() { return *grid_; }
    const platform::TextGrid& Grid() const { return *grid_; }
    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    // numeric[c] is true for a column of numbers: right-aligned, a typed comma becomes a point.
    void SetNumericColumns(std::vector<bool> numeric);
    // The titles the header shows in place of row 0's texts (with their units, say), column by
    // column; an empty one, or a column beyond them, shows row 0. Row 0 itself, which files and
    // reports write, stays as it is.
    void SetShownTitles(std::vector<std::string> titles);
    const std::vector<bool>& NumericColumns() const { return numeric_; }
    // Marks rows: for a data row (numbered as the grid numbers them, 1 the first) the text of
    // its hint, or empty. A marked row shows its texts in red and the hint over every cell.
    // Example: SetRowMark([](int row) { return row == 3 ? QString("fuori tolleranza") : QString();
    // }).
    using RowMark = std::function<QString(int row)>;
    void SetRowMark(RowMark mark);
    bool IsNumeric(int col) const {
        return col >= 0 && static_cast<size_t>(col) < numeric_.size() &&
               numeric_[static_cast<size_t>(col)];
    }

    // A check that every text written through setData must pass (the user's typing, or a
    // program writing as the user would): it throws to refuse the text, which then stays out of
    // the grid; CellRefused announces the refusal and TakeRefusal hands its error over.
    // Example: a check that throws ortix::CheckPointName's message for a name with a comma.
    using CellCheck = std::function<void(int col, int row, std::string_view text)>;
    void SetCellCheck(CellCheck check) { check_ = std::move(check); }
    // Throws what the check throws for the text at (col, row), row counted like the grid's;
    // nothing without a check.
    void CheckCell(int col, int row, std::string_view text) const;
    // The error of the last refusal, once; null when none is pending.
    std::exception_ptr TakeRefusal() { return std::exchange(refusal_, nullptr); }

    // Data rows of the grid are model rows 0 to RowCount() - 2.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetCell(int col, int row, std::string_view text);
    void SetRowCount(int rowCount);
    void DeleteRow(int row);
    void BeginChange() { beginResetModel(); }
    void EndChange() { endResetModel(); }

  Q_SIGNALS:
    // setData refused a text that the check did not pass (see SetCellCheck).
    void CellRefused();

  private:
    platform::TextGrid* grid_;
    bool editable_ = false;
    std::vector<bool> numeric_;
    std::vector<std::string> shownTitles_;
    CellCheck check_;
    std::exception_ptr refusal_;
    RowMark mark_;
};

class TStringGrid : public QTableView {
    Q_OBJECT

  public:
    // A grid over its own data, colCount columns and rowCount rows (title row included).
    TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    // A grid over data kept elsewhere (the adjustment's result grids); it must outlive the view.
    TStringGrid(platform::TextGrid& grid, QWidget* parent = nullptr);
    // A grid showing a model kept elsewhere (a document's table, which code other than the view
    // also changes); the view configures it (editing, numeric columns) and it must outlive the
    // view.
    TStringGrid(TextGridModel& model, QWidget* parent = nullptr);

    int ColCount() const { return Data().ColCount(); }
    int RowCount() const { return Data().RowCount(); }
    void SetRowCount(int rowCount);
    std::string_view Cells(int col, int row) const { return Data().Cell(col, row); }
    void SetCells(int col, int row, std::string_view text);

    // The current cell: column, and row counted like the grid's rows (1 is the first data row).
    int Col() const;
    int Row() const;
    void SetRow(int row);

    // Column widths and row height in pixels, editing, hints.
    void SetDefaultColWidth(int width);
    // Each column's own minimum width, which is also its share when the columns are fitted to
    // the view; columns beyond the list keep the default width. Example: a narrow column of
    // short words beside wider ones of numbers: SetMinimumColumnWidths({110, 62, 95}).
    void SetMinimumColumnWidths(const std::vector<int>& widths);
    void SetDefaultRowHeight(int height);
    void SetEditable(bool editable);
    void SetRangeSelect(bool rangeSelect);
    // The columns that hold numbers, by index; the others hold names and text.
    // Example: SetNumericColumns({1, 2, 3, 4, 5}) for the known points.
    void SetNumericColumns(std::initializer_list<int> columns);
    // Rows shown in red with a hint (TextGridModel::SetRowMark).
    void SetRowMark(TextGridModel::RowMark mark) { model_->SetRowMark(std::move(mark)); }
    // The header's titles in place of row 0's (TextGridModel::SetShownTitles).
    // Example: SetShownTitles({"NOME", "X / N (m)", "Y / E (m)"}).
    void SetShownTitles(std::vector<std::string> titles) {
        model_->SetShownTitles(std::move(titles));
    }
    // The columns that hold names, and the check a name must pass wherever the user types or
    // pastes it (it throws the message that refuses the name, naming it, e.g.
    // ortix::CheckPointName). A refused name never reaches the grid: the message shows and the
    // cell keeps what it had. Names the program writes (SetCells, a load) are its own concern.
    // Example: SetNameCheck({0}, &CheckPointName).
    void SetNameCheck(std::initializer_list<int> columns,
                      std::function<void(std::string_view name, int row)> check);
    // Shows the error of a refusal through the window's interface (nothing without one).
    void ShowRefusal(const std::exception_ptr& refusal);
    // What a row added by a paste holds before the pasted cells, column by column (the texts a
    // new row of this table gets from its insert button).
    void SetNewRowTexts(std::vector<std::string> texts) { newRow_ = std::move(texts); }

    // Ctrl+C: the selected cells (or the current cell) as tab-separated text on the clipboard;
    // the title row is never copied. Returns the text copied.
    QString CopySelection();
    // Ctrl+V: the clipboard's tab-separated text written at the top-left cell of the selection
    // (or the current cell), growing the table as needed, as one change of the model; the
    // pasted cells become the selection. Does nothing in a read-only grid. Throws as
    // PasteIntoGrid, with the table untouched.
    void PasteClipboard();

    // Where a failed paste shows its message (the window's interface); without one the paste
    // that fails changes nothing and says nothing.
    void SetUserInterface(platform::qt::UserInterface* ui) { ui_ = ui; }

    // Marks the grid as the one a control acts on (a coloured frame, as the focus has).
    void SetTargetHighlight(bool on);
    // Whether the coloured frame shows: the grid has the focus or is the target of a control.
    bool FrameHighlighted() const { return hasFocus() || targetHighlight_; }

    // The columns' widths fitted to the view: each at least its minimum (the default width, or
    // less when the user drags it narrower), the view's width shared in proportion to the widths
    // the user left them at. Runs by itself when the view or the model changes.
    void FitColumns();

    const platform::TextGrid& Data() const { return model_->Grid(); }

    // Runs fn on the grid's data; the view shows the result afterwards, also when fn throws.
    template <typename Fn>
    decltype(auto) Change(Fn&& fn) {
        struct Guard {
            TextGridModel* model;
            ~Guard() { model->EndChange(); }
        };
        model_->BeginChange();
        Guard guard{model_};
        return std::forward<Fn>(fn)(model_->Grid());
    }

  protected:
    void DeleteRow(int row);
    bool event(QEvent* event) override;
    // Tab goes cell by cell, row after row, and leaves the grid from its last cell; Shift+Tab
    // goes back and leaves it from its first cell. The same from a cell being edited.
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Setup();
    // Whether the current cell is the last one (next) or the first one (!next) that Tab reaches.
    bool AtTabEnd(bool next) const;
    // A section the user dragged: the neighbours to its right give or take the difference.
    void ColumnDragged(int col, int newWidth);
    void SetColumnWidths(const std::vector<int>& widths);

    platform::TextGrid own_;
    TextGridModel* model_;
    int lastRow_ = 1;
    int lastCol_ = 0;
    std::vector<std::string> newRow_;
    // Per column: the width it never shrinks below when fitted, and its share of the width.
    std::vector<int> minWidth_;
    std::vector<int> weight_;
    bool fitting_ = false;
    bool targetHighlight_ = false;
    platform::qt::UserInterface* ui_ = nullptr;
};

}  // namespace ortix
