#pragma once

// The dialog "Tolleranze della riduzione": the tolerances of the checks of a field book's
// reduction (ortix/fieldbook/reduction.h), typed by the user and kept in the user's settings
// (QSettings "Ortix/Ortix", group "Riduzione"), as the analysis keeps its a priori values.
// "Predefinite" puts the defaults back: 30 cc for c, i and the spreads of directions and
// zeniths, 10 mm for the spread of the distances.

#include "ortix/fieldbook/reduction.h"

#include <QDialog>

class QDoubleSpinBox;

namespace ortix {

class TolerancesDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TolerancesDialog(QWidget* parent = nullptr);

    void SetTolerances(const ReductionTolerances& tolerances);
    ReductionTolerances Tolerances() const;

    QDoubleSpinBox* TolleranzaC = nullptr;          // cc
    QDoubleSpinBox* TolleranzaI = nullptr;          // cc
    QDoubleSpinBox* TolleranzaDirezioni = nullptr;  // cc
    QDoubleSpinBox* TolleranzaZenit = nullptr;      // cc
    QDoubleSpinBox* TolleranzaDistanze = nullptr;   // mm
};

// The tolerances in the user's settings; the defaults for what is not there.
ReductionTolerances LoadReductionTolerances();
void SaveReductionTolerances(const ReductionTolerances& tolerances);

}  // namespace ortix
