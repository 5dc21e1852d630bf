/*
 * Gives the look of an observation row for one view role, with the colours built once as function
 * statics. An outlier wins over a switched-off row, so an outlier that was left out shows red, not
 * grey. A used row that is not an outlier gets empty values for every role.
 */
#include "ortix/app/observation_row_style.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace ortix {

QVariant ObservationRowStyle(int role, bool outlier, bool used) {
    static const QColor kOutlierGround(255, 215, 215);
    static const QColor kOutlierInk(170, 0, 0);
    static const QColor kOffInk(140, 140, 140);
    switch (role) {
        case Qt::BackgroundRole:
            return outlier ? QBrush(kOutlierGround) : QVariant();
        case Qt::ForegroundRole:
            return outlier ? QBrush(kOutlierInk) : used ? QVariant() : QBrush(kOffInk);
        case Qt::FontRole:
            if (outlier) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

}  // namespace ortix
