/*
 * Keeps a grid of text cells as one row-major vector of 64-bit references into a single character
 * string, the arena. Each write either appends the text to the arena or, when it fits, overwrites
 * the cell's old bytes. Text and Footprint decode a reference. live_ tracks the bytes still
 * referenced, so CompactIfSparse can rebuild the arena with Compact once dead bytes dominate.
 * SetRowFrom stores a whole parsed line with one append and falls back to SetRow, cell by cell,
 * when it cannot.
 */
#include "platform/textgrid.h"

#include "platform/errors.h"

#include <cstring>
#include <utility>

namespace platform {
namespace {

// Width of the length prefix in front of a long text's characters, copied with memcpy in the
// machine's byte order.
constexpr size_t kPrefixBytes = sizeof(std::uint64_t);

}  // namespace

// cols_ must be set before SetRowCount runs, since the cell count there is rows times columns.
TextGrid::TextGrid(int colCount, int rowCount) : cols_(colCount) {
    if (colCount < 0) {
        throw ListIndexError(colCount);
    }
    SetRowCount(rowCount);
}

void TextGrid::SetRowCount(int rowCount) {
    if (rowCount < 0) {
        throw ListIndexError(rowCount);
    }
    const size_t size = static_cast<size_t>(rowCount) * static_cast<size_t>(cols_);
    // Shrinking: the dropped cells' bytes leave live_ first, because they stay in the arena until
    // a compaction; with 3 columns, cutting 10 rows to 4 subtracts the footprints of cells 12 to
    // 29.
    if (rowCount < rows_) {
        for (size_t i = size; i < cells_.size(); ++i) {
            live_ -= Footprint(cells_[i]);
        }
        cells_.resize(size);
        rows_ = rowCount;
        // A table cut down from a large one gives its memory back; a growing one keeps what
        // Reserve set aside.
        if (cells_.capacity() > 4 * cells_.size() + 4096) {
            cells_.shrink_to_fit();
        }
        CompactIfSparse();
        return;
    }
    // Growing, or an equal count: new cells get reference 0, which reads as the empty text and has
    // footprint 0.
    cells_.resize(size, Ref{0});
    rows_ = rowCount;
}

void TextGrid::AppendRow() {
    SetRowCount(rows_ + 1);
}

void TextGrid::DeleteRow(int row) {
    if (row < 0 || row >= rows_) {
        throw ListIndexError(row);
    }
    // The row's cols_ cells are contiguous from its first cell; their bytes leave live_ before the
    // references are erased.
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Index(0, row));
    for (auto it = first; it != first + cols_; ++it) {
        live_ -= Footprint(*it);
    }
    cells_.erase(first, first + cols_);
    --rows_;
    CompactIfSparse();
}

// Reserves capacity only; neither count changes, and a chars value not above the arena's size is
// ignored.
void TextGrid::Reserve(int rowCount, size_t chars) {
    if (rowCount > 0) {
        cells_.reserve(static_cast<size_t>(rowCount) * static_cast<size_t>(cols_));
    }
    if (chars > chars_.size()) {
        chars_.reserve(chars);
    }
}

// Row-major: with 5 columns, column 2 of row 3 is 3 * 5 + 2 = 17; the column is checked before the
// row, so a bad column is reported first.
size_t TextGrid::Index(int col, int row) const {
    if (col < 0 || col >= cols_) {
        throw ListIndexError(col);
    }
    if (row < 0 || row >= rows_) {
        throw ListIndexError(row);
    }
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

size_t TextGrid::Footprint(Ref ref) const {
    // A length field below kLongText is the text's own size; the all-ones value means the real
    // length sits in the 8-byte prefix at the offset, and that prefix counts toward the footprint.
    const std::uint64_t length = ref & kLongText;
    if (length != kLongText) {
        return length;
    }
    std::uint64_t longLength = 0;
    std::memcpy(&longLength, chars_.data() + (ref >> kLengthBits), kPrefixBytes);
    return kPrefixBytes + longLength;
}

// The index itself is not checked here; callers pass one from Index or from a row already checked.
std::string_view TextGrid::Text(size_t index) const {
    const Ref ref = cells_[index];
    const size_t offset = ref >> kLengthBits;
    const std::uint64_t length = ref & kLongText;
    if (length != kLongText) {
        return {chars_.data() + offset, length};
    }
    std::uint64_t longLength = 0;
    std::memcpy(&longLength, chars_.data() + offset, kPrefixBytes);
    return {chars_.data() + offset + kPrefixBytes, longLength};
}

std::string_view TextGrid::Cell(int col, int row) const {
    return Text(Index(col, row));
}

TextGrid::Ref TextGrid::Append(std::string_view text) {
    // Empty texts take no arena bytes and all share reference 0.
    if (text.empty()) {
        return 0;
    }
    const std::uint64_t offset = chars_.size();
    // Texts shorter than kLongText carry their length in the reference; longer ones get the 8-byte
    // prefix and the all-ones length marker.
    if (text.size() < kLongText) {
        chars_.append(text);
        // Example: "abc" appended when the arena holds 100 characters gives (100 << 24) | 3.
        return (offset << kLengthBits) | text.size();
    }
    const std::uint64_t length = text.size();
    char prefix[kPrefixBytes];
    std::memcpy(prefix, &length, kPrefixBytes);
    chars_.append(prefix, kPrefixBytes);
    chars_.append(text);
    return (offset << kLengthBits) | kLongText;
}

// Writes one cell by index and keeps live_ in step, measuring the old footprint before the
// reference changes.
void TextGrid::Store(size_t index, std::string_view text) {
    Ref& ref = cells_[index];
    const std::uint64_t oldLength = ref & kLongText;
    const size_t oldFootprint = Footprint(ref);
    // Reuse needs a short old text (no prefix to keep) and a new text no longer than it: "12345"
    // overwritten by "99" keeps its offset with length 2, leaving 3 dead bytes.
    if (oldLength != kLongText && text.size() <= oldLength && text.size() < kLongText) {
        // The new text fits where the old one was; memmove, since it may be a part of it.
        const size_t offset = ref >> kLengthBits;
        if (!text.empty()) {
            std::memmove(chars_.data() + offset, text.data(), text.size());
        }
        // An empty result becomes reference 0, not a zero-length reference at the old offset, so
        // Compact skips it like any other empty cell.
        ref = text.empty() ? 0 : ((std::uint64_t{offset} << kLengthBits) | text.size());
        live_ = live_ - oldFootprint + text.size();
        CompactIfSparse();
        return;
    }
    const char* const arena = chars_.data();
    if (!text.empty() && text.data() >= arena && text.data() < arena + chars_.size()) {
        // A view into the arena would not survive its growth.
        const std::string copy(text);
        ref = Append(copy);
    } else {
        ref = Append(text);
    }
    // The new footprint includes the 8-byte prefix when the text is kLongText characters or more.
    live_ = live_ - oldFootprint + Footprint(ref);
    CompactIfSparse();
}

void TextGrid::SetCell(int col, int row, std::string_view text) {
    Store(Index(col, row), text);
}

TextGrid::RowView TextGrid::Row(int row) const {
    if (row < 0 || row >= rows_) {
        throw ListIndexError(row);
    }
    return {*this, static_cast<size_t>(row) * static_cast<size_t>(cols_),
            static_cast<size_t>(cols_)};
}

// Copied once, because writing a cell can move or overwrite arena bytes that the given view points
// to, and every column must get the same text.
void TextGrid::FillRow(int row, std::string_view text) {
    const std::string copy(text);
    for (int col = 0; col < cols_; ++col) {
        SetCell(col, row, copy);
    }
}

void TextGrid::SetRow(int row, std::span<const std::string_view> texts) {
    if (texts.size() > static_cast<size_t>(cols_)) {
        // Too many texts throws with the first column that does not exist: 5 texts on 4 columns
        // throws 4.
        throw ListIndexError(static_cast<long long>(texts.size()) - 1);
    }
    // With no texts this returns before Index, so even a row outside the grid does nothing.
    if (texts.empty()) {
        return;
    }
    const size_t first = Index(0, row);
    for (size_t col = 0; col < texts.size(); ++col) {
        Store(first + col, texts[col]);
    }
}

void TextGrid::SetRowFrom(int row, std::string_view source,
                          std::span<const std::string_view> texts) {
    if (texts.size() > static_cast<size_t>(cols_)) {
        throw ListIndexError(static_cast<long long>(texts.size()) - 1);
    }
    // The row is checked before anything is written, so a bad row throws with the grid unchanged.
    const size_t first = Index(0, row);
    // The parts within the source, none long, none over another: the non-empty ones sorted by
    // where they start (a row has few cells; a longer row is stored cell by cell), then each
    // must end before the next starts. A source that is a view into the arena would not survive
    // the arena's growth.
    constexpr size_t kMostParts = 16;
    const char* const begin = source.data();
    const char* const end = begin + source.size();
    const char* const arena = chars_.data();
    bool parts = texts.size() <= kMostParts &&
                 (source.empty() || !(begin >= arena && begin < arena + chars_.size()));
    // Left uninitialised: only the first `count` are ever read.
    const char* starts[kMostParts];
    const char* ends[kMostParts];
    size_t count = 0;
    size_t used = 0;
    for (size_t col = 0; parts && col < texts.size(); ++col) {
        const std::string_view text = texts[col];
        if (text.empty()) {
            continue;
        }
        const char* const textEnd = text.data() + text.size();
        // A long text would need a length prefix inside the copied line, so it sends the whole row
        // down the cell-by-cell path.
        parts = text.data() >= begin && textEnd <= end && text.size() < kLongText;
        // Insertion sort by start keeps starts and ends paired; count never exceeds texts.size(),
        // at most kMostParts here, so the fixed arrays are large enough.
        size_t at = count++;
        for (; at > 0 && starts[at - 1] > text.data(); --at) {
            starts[at] = starts[at - 1];
            ends[at] = ends[at - 1];
        }
        starts[at] = text.data();
        ends[at] = textEnd;
        used += text.size();
    }
    // Non-overlap keeps each cell's bytes its own, so a later in-place Store on one cell cannot
    // change another; parts [0,2) and [1,3) fail, [0,2) and [2,3) pass.
    for (size_t i = 1; parts && i < count; ++i) {
        parts = ends[i - 1] <= starts[i];
    }
    if (!parts) {
        SetRow(row, texts);
        return;
    }
    // Footprints of the cells about to be overwritten, taken before their references change.
    size_t given = 0;
    for (size_t col = 0; col < texts.size(); ++col) {
        given += Footprint(cells_[first + col]);
    }
    const std::uint64_t offset = chars_.size();
    // Only the parts count as live, so separators copied with the line are dead bytes from the
    // start; with only empty texts nothing is appended.
    if (used > 0) {
        chars_.append(source);
    }
    for (size_t col = 0; col < texts.size(); ++col) {
        const std::string_view text = texts[col];
        // Example: "P1,7,5" appended at arena offset 40 gives the part at source position 5 the
        // reference (45 << 24) | 1.
        cells_[first + col] =
            text.empty()
                ? 0
                : ((offset + static_cast<std::uint64_t>(text.data() - begin)) << kLengthBits) |
                      text.size();
    }
    live_ = live_ - given + used;
    CompactIfSparse();
}

// Copies each non-empty cell's bytes, prefix included for a long text, into a fresh string in cell
// order and rewrites only the offset bits of its reference, keeping the length bits; dead bytes
// and separator gaps are left behind.
void TextGrid::Compact() {
    std::string compact;
    // live_ matches the bytes the loop copies, so this is the only allocation.
    compact.reserve(live_);
    for (Ref& ref : cells_) {
        if (ref == 0) {
            continue;
        }
        const size_t footprint = Footprint(ref);
        const size_t offset = ref >> kLengthBits;
        const std::uint64_t moved = compact.size();
        compact.append(chars_, offset, footprint);
        ref = (moved << kLengthBits) | (ref & kLongText);
    }
    chars_ = std::move(compact);
}

}  // namespace platform
