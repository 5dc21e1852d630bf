#pragma once

// The data of a string grid: cells of text addressed by column and row.
//
// Row 0 is the title row; data rows are 1 to RowCount() - 1. The texts of all cells lie back to
// back in one character arena and each cell is one 8-byte reference into it, so a million rows
// of short numbers cost a few tens of megabytes and no allocation per cell. Appending a row is
// amortised O(1); a text written over a cell that is at least as long takes its place.
//
// A view returned by Cell() or Row() stays valid until the grid next changes (any non-const
// call), as an iterator of a standard container does.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextGrid {
  public:
    class RowView;

    TextGrid() = default;
    TextGrid(int colCount, int rowCount);

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }

    // Grows with empty rows, or drops the rows from rowCount on. Throws ListIndexError for a
    // negative count.
    void SetRowCount(int rowCount);
    // RowCount() + 1, the new row empty.
    void AppendRow();
    // Removes the row; the rows below move up by one. Throws ListIndexError for a row that does
    // not exist.
    void DeleteRow(int row);
    // Room for rowCount rows, and for `chars` characters of text, without a further allocation.
    void Reserve(int rowCount, size_t chars = 0);

    // Throw ListIndexError for a cell outside the grid.
    std::string_view Cell(int col, int row) const;
    // The text may be a view into this grid.
    void SetCell(int col, int row, std::string_view text);

    // All cells of one row, column 0 first. Throws ListIndexError for a row outside the grid.
    RowView Row(int row) const;
    // Every cell of the row set to the text.
    void FillRow(int row, std::string_view text);
    // Cells 0 to texts.size() - 1 of the row set to the texts; the others stay.
    void SetRow(int row, std::span<const std::string_view> texts);
    // The same as SetRow, for texts that are parts of one line `source` (a line of a file and its
    // fields, in any order): when each lies within it and no two overlap, the line is copied
    // into the arena once and each cell refers to its part of the copy (the bytes between the
    // parts stay there unused); otherwise the texts are stored one by one as SetRow does. The
    // cells read back the same either way. Throws ListIndexError as SetRow does.
    // Example: for line = "P1,7,5", SetRowFrom(1, line, {line.substr(0, 2), line.substr(5),
    // line.substr(3, 1)}) gives cells "P1", "5", "7".
    void SetRowFrom(int row, std::string_view source, std::span<const std::string_view> texts);

    // Characters the arena holds, live or given up by overwritten cells (for tests).
    size_t ArenaSize() const { return chars_.size(); }

    // The cells of one row as views, for range-for and indexing.
    class RowView {
      public:
        class Iterator {
          public:
            using iterator_category = std::random_access_iterator_tag;
            using value_type = std::string_view;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = std::string_view;

            Iterator() = default;
            Iterator(const RowView* row, size_t col) : row_(row), col_(col) {}
            std::string_view operator*() const { return (*row_)[col_]; }
            Iterator& operator++() {
                ++col_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++col_;
                return old;
            }
            difference_type operator-(const Iterator& other) const {
                return static_cast<difference_type>(col_) -
                       static_cast<difference_type>(other.col_);
            }
            bool operator==(const Iterator& other) const { return col_ == other.col_; }

          private:
            const RowView* row_ = nullptr;
            size_t col_ = 0;
        };

        RowView(const TextGrid& grid, size_t first, size_t count)
            : grid_(&grid), first_(first), count_(count) {}
        size_t size() const { return count_; }
        std::string_view operator[](size_t col) const { return grid_->Text(first_ + col); }
        Iterator begin() const { return {this, 0}; }
        Iterator end() const { return {this, count_}; }
        // The first n cells.
        RowView first(size_t n) const { return {*grid_, first_, n < count_ ? n : count_}; }

      private:
        const TextGrid* grid_;
        size_t first_;
        size_t count_;
    };

  private:
    // A cell's text: offset into the arena (upper 40 bits) and length (lower 24 bits). A text of
    // kLongText characters or more keeps its length in the 8 bytes in front of its characters.
    using Ref = std::uint64_t;
    static constexpr int kLengthBits = 24;
    static constexpr std::uint64_t kLongText = (std::uint64_t{1} << kLengthBits) - 1;

    size_t Index(int col, int row) const;
    std::string_view Text(size_t index) const;
    // Stores the text at the end of the arena; returns its reference.
    Ref Append(std::string_view text);
    void Store(size_t index, std::string_view text);
    // Rebuilds the arena with the live texts only, when dropped ones outweigh them.
    void CompactIfSparse() {
        if (chars_.size() > 2 * live_ + kCompactSlack) {
            Compact();
        }
    }
    void Compact();
    // Dropped texts are given back once they outweigh the live ones by this much.
    static constexpr size_t kCompactSlack = size_t{1} << 20;
    size_t Footprint(Ref ref) const;

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Ref> cells_;
    std::string chars_;
    size_t live_ = 0;  // characters (and long-text prefixes) of the cells in use
};

}  // namespace platform
