/*
 * Keeps the ground-opening solutions with their running sums, means and per-row deviations, all
 * formatted as four-decimal texts. Append and Delete first compute the new count, sums, means and
 * every deviation text into locals, then move them into the members, so a throw leaves the list as
 * it was. rows_ holds the texts and shown_ holds the numbers read back from them, in the same
 * order. WriteSolutionTable copies the rows under a title row into a grid.
 */
#include "ortix/provisional/solution_list.h"

#include "ortix/model/tables.h"
#include "platform/numbers.h"

#include <utility>

namespace ortix {
namespace {

const platform::FloatFormat& Four() {
    // Built once, on first use, and shared by every formatted value of the list.
    static const platform::FloatFormat format("0.0000");
    return format;
}

}  // namespace

SolutionList::SolutionList() {
    Reset();
}

void SolutionList::Reset() {
    nmedie_ = 0;
    xsomma_ = ysomma_ = xmedia_ = ymedia_ = 0;
    // An empty list shows one blank row; this is the only state in which rows_ is longer than
    // shown_.
    rows_.assign(1, ProvisionalSolution{});
    shown_.clear();
    xmedText_.clear();
    ymedText_.clear();
}

void SolutionList::Append(std::string_view orientation, std::string_view origin, double north,
                          double east) {
    // Everything that can throw is formed aside; the list changes only once it all succeeded.
    const int count = nmedie_ + 1;
    // The sums take the value as passed, while shown_ keeps the value read back from its
    // four-decimal text.
    const double xs = xsomma_ + north;
    const double ys = ysomma_ + east;
    const double xm = xs / count;
    const double ym = ys / count;

    // Example: norths 10 then 12 give xs = 22 and xm = 11, so the new row's deviation is 11 - 12 =
    // -1, and the first row's deviation becomes 11 - 10 = 1.
    ProvisionalSolution added{
        std::string(orientation), std::string(origin), Four()(north), Four()(east),
        Four()(xm - north),       Four()(ym - east)};
    // Reading the formatted texts back can throw, so it happens before any member changes.
    const Shown addedShown{platform::StrToFloat(added.north), platform::StrToFloat(added.east)};
    std::vector<std::pair<std::string, std::string>> deviations;
    deviations.reserve(shown_.size());
    for (const Shown& s : shown_) {
        deviations.emplace_back(Four()(xm - s.north), Four()(ym - s.east));
    }
    std::string xmedText = Four()(xm);
    std::string ymedText = Four()(ym);

    if (nmedie_ == 0) {
        rows_.clear();  // the blank row of the empty list
    }
    // deviations[i] matches rows_[i] because rows_ and shown_ run in step once the list is not
    // empty; on the first append deviations is empty.
    for (size_t i = 0; i < deviations.size(); ++i) {
        rows_[i].northDeviation = std::move(deviations[i].first);
        rows_[i].eastDeviation = std::move(deviations[i].second);
    }
    rows_.push_back(std::move(added));
    shown_.push_back(addedShown);
    nmedie_ = count;
    xsomma_ = xs;
    ysomma_ = ys;
    xmedia_ = xm;
    ymedia_ = ym;
    xmedText_ = std::move(xmedText);
    ymedText_ = std::move(ymedText);
}

bool SolutionList::Delete(int row) {
    // row is 1-based, like the data rows of the grid, whose row 0 is the title.
    if (nmedie_ == 0 || row < 1 || row > nmedie_) {
        return false;
    }
    if (nmedie_ == 1) {
        // The sums would keep the residue of the shown texts and the means divide by zero: the
        // list starts again as on a freshly activated page.
        Reset();
        return true;
    }
    const size_t index = static_cast<size_t>(row - 1);
    const int count = nmedie_ - 1;
    // Example: shown norths 10, 12 and 14 (sum 36); deleting row 2 leaves sum 24 and mean 24 / 2 =
    // 12.
    const double xs = xsomma_ - shown_[index].north;
    const double ys = ysomma_ - shown_[index].east;
    const double xm = xs / count;
    const double ym = ys / count;

    std::vector<std::pair<std::string, std::string>> deviations;
    deviations.reserve(shown_.size() - 1);
    for (size_t i = 0; i < shown_.size(); ++i) {
        // Skipping the deleted index lets deviations[i] line up with rows_[i] after both erases
        // below.
        if (i != index) {
            deviations.emplace_back(Four()(xm - shown_[i].north), Four()(ym - shown_[i].east));
        }
    }
    std::string xmedText = Four()(xm);
    std::string ymedText = Four()(ym);

    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].northDeviation = std::move(deviations[i].first);
        rows_[i].eastDeviation = std::move(deviations[i].second);
    }
    nmedie_ = count;
    xsomma_ = xs;
    ysomma_ = ys;
    xmedia_ = xm;
    ymedia_ = ym;
    xmedText_ = std::move(xmedText);
    ymedText_ = std::move(ymedText);
    return true;
}

void WriteSolutionTable(const SolutionList& solutions, platform::TextGrid& table) {
    RequireColumns(table, SolutionColumn::kCount);
    const std::span<const ProvisionalSolution> rows = solutions.Rows();
    // The grid gets one row more than the list, for the title; an empty list gives the title and
    // its blank row, 2 rows.
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    SetTitleRow(table, kSolutionTitles);
    int r = 1;
    for (const ProvisionalSolution& s : rows) {
        const std::string_view cells[] = {s.orientation, s.origin,         s.north,
                                          s.east,        s.northDeviation, s.eastDeviation};
        table.SetRow(r++, cells);
    }
}

}  // namespace ortix
