#pragma once

// How a table row of an observation looks where it can be an outlier and can be switched off
// (the dialog "Analisi", the heights of the page "Rilievo"): an outlier in bold dark red on a
// red ground, a row left out in grey, any other row as the view draws it. A warning line of the
// summary takes the outlier's ink.

#include <QVariant>

namespace ortix {

// The value of `role` (Qt::BackgroundRole, Qt::ForegroundRole or Qt::FontRole) for a row;
// an empty QVariant for any other role, or where the view's own look holds.
QVariant ObservationRowStyle(int role, bool outlier, bool used);

}  // namespace ortix
