#pragma once

// The heights table of the page "Rilievo": one row per known point whose sight gives the
// station's height, with the check box "Usa" that leaves the point out of the mean.

#include "ortix/station/station_survey.h"

#include <QAbstractTableModel>

#include <vector>

namespace ortix {

// Column 0 ("Usa") holds the check box; then the point, the station's height from it (m), its
// standard deviation (mm), its residual (mm, the mean minus that height) and the standardized
// residual, as the listing writes them (HeightRowTexts). An outlier shows in red on a red ground
// with "ANOMALO" in its hint; every row's hint holds the sight's other numbers (D, V, hi, hp, Q,
// dh). A point left out shows in grey.
class StationHeightsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kUseColumn = 0;
    static constexpr int kColumns = 6;

    explicit StationHeightsModel(QObject* parent = nullptr);

    // The rows of a survey's heights; none for an empty list.
    void SetHeights(std::vector<KnownHeight> heights);
    const std::vector<KnownHeight>& Heights() const { return heights_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The check box of "Usa": SwitchedOnOff with the row and its new state; the row itself
    // changes only when the survey computed again comes back through SetHeights.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  Q_SIGNALS:
    // The user ticked or unticked "Usa" of the row.
    void SwitchedOnOff(int row, bool used);

  private:
    std::vector<KnownHeight> heights_;
};

}  // namespace ortix
