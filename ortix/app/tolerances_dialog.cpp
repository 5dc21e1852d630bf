/*
 * Builds a dialog of five spin boxes for the reduction tolerances and keeps them in the user's
 * settings. SetTolerances and Tolerances move a ReductionTolerances into and out of the boxes.
 * LoadReductionTolerances and SaveReductionTolerances walk the kKeys table, which pairs each
 * settings key with a pointer to its field, so both touch the same five fields. The load accepts
 * only values inside the spin boxes' range. The dialog itself saves nothing; "Predefinite" only
 * refills the boxes with a default-constructed ReductionTolerances.
 */
#include "ortix/app/tolerances_dialog.h"

#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace ortix {
namespace {

// The settings' keys, in the group "Riduzione", with the field each one keeps.
const struct {
    const char* key;
    // A pointer to a member: tolerances.*k.field reads or writes that field of any
    // ReductionTolerances.
    double ReductionTolerances::*field;
} kKeys[] = {
    {"Riduzione/CollimazioneCc", &ReductionTolerances::collimationCc},
    {"Riduzione/IndiceCc", &ReductionTolerances::indexCc},
    {"Riduzione/DirezioniCc", &ReductionTolerances::directionCc},
    {"Riduzione/ZenitCc", &ReductionTolerances::zenithCc},
    {"Riduzione/DistanzeMm", &ReductionTolerances::distanceMm},
};

// The tolerances a spin box can hold: 0 up to a full circle in cc, or 10 m.
constexpr double kMostTolerance = 10000;

// Each call opens the same organization and application pair, so load and save reach one store.
QSettings Settings() {
    return QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
}

QDoubleSpinBox* NewTolerance(QWidget* parent, const char* name, const char* suffix,
                             const char* hint) {
    // Typed as an Italian keyboard types it: "2,5" is two and a half.
    auto* spin = new platform::qt::DecimalSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // LoadReductionTolerances applies the same range, so a stored value always fits a box.
    spin->setRange(0, kMostTolerance);
    // QDoubleSpinBox rounds what it is given to one decimal: a stored 2.57 shows, and comes back
    // from Tolerances(), as 2.6.
    spin->setDecimals(1);
    spin->setSuffix(QString::fromLatin1(suffix));
    spin->setToolTip(platform::qt::ToQString(hint));
    return spin;
}

}  // namespace

TolerancesDialog::TolerancesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TolleranzeRiduzione"));
    setWindowTitle(QStringLiteral("Tolleranze della riduzione"));
    TolleranzaC = NewTolerance(this, "TolleranzaC", " cc",
                               "Scarto massimo della collimazione di un punto dalla media");
    TolleranzaI = NewTolerance(this, "TolleranzaI", " cc",
                               "Scarto massimo dell'errore d'indice di un punto dalla media");
    TolleranzaDirezioni = NewTolerance(this, "TolleranzaDirezioni", " cc",
                                       "Scarto massimo tra le direzioni dei giri di un punto");
    TolleranzaZenit = NewTolerance(this, "TolleranzaZenit", " cc",
                                   "Scarto massimo tra gli zenit dei giri di un punto");
    TolleranzaDistanze = NewTolerance(this, "TolleranzaDistanze", " mm",
                                      "Scarto massimo tra le distanze di un punto");
    auto* form = new QFormLayout;
    // The & marks each label's shortcut letter, which moves focus to its box.
    form->addRow(QStringLiteral("&Collimazione c:"), TolleranzaC);
    form->addRow(QStringLiteral("Errore d'&indice i:"), TolleranzaI);
    form->addRow(QStringLiteral("Scarto delle &direzioni:"), TolleranzaDirezioni);
    form->addRow(QStringLiteral("Scarto degli &zenit:"), TolleranzaZenit);
    form->addRow(QStringLiteral("Scarto delle di&stanze:"), TolleranzaDistanze);
    auto* note = new QLabel(
        QStringLiteral("Un punto oltre una tolleranza \u00e8 segnalato in rosso e nel rapporto, "
                       "mai scartato."),
        this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    // ResetRole: the button neither accepts nor rejects, so the dialog stays open after it.
    QPushButton* defaults =
        buttons->addButton(QStringLiteral("&Predefinite"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("Predefinite"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Accept and reject only close the dialog; the values are read from Tolerances() afterwards.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Empty braces build a default ReductionTolerances, whose values fill the boxes.
    connect(defaults, &QPushButton::clicked, this, [this] { SetTolerances({}); });
}

void TolerancesDialog::SetTolerances(const ReductionTolerances& tolerances) {
    TolleranzaC->setValue(tolerances.collimationCc);
    TolleranzaI->setValue(tolerances.indexCc);
    TolleranzaDirezioni->setValue(tolerances.directionCc);
    TolleranzaZenit->setValue(tolerances.zenithCc);
    TolleranzaDistanze->setValue(tolerances.distanceMm);
}

ReductionTolerances TolerancesDialog::Tolerances() const {
    ReductionTolerances t;
    t.collimationCc = TolleranzaC->value();
    t.indexCc = TolleranzaI->value();
    t.directionCc = TolleranzaDirezioni->value();
    t.zenithCc = TolleranzaZenit->value();
    t.distanceMm = TolleranzaDistanze->value();
    return t;
}

ReductionTolerances LoadReductionTolerances() {
    // Read-only use; the QSettings object is a temporary copy per call.
    const QSettings settings = Settings();
    ReductionTolerances tolerances;
    for (const auto& k : kKeys) {
        bool ok = false;
        // A missing key gives an invalid QVariant, ok stays false, and that field keeps its
        // default.
        const double value = settings.value(QString::fromLatin1(k.key)).toDouble(&ok);
        // A value the dialog could not have stored is left at its default.
        if (ok && value >= 0 && value <= kMostTolerance) {
            tolerances.*k.field = value;
        }
    }
    return tolerances;
}

void SaveReductionTolerances(const ReductionTolerances& tolerances) {
    QSettings settings = Settings();
    for (const auto& k : kKeys) {
        // All five keys are written each time, defaults included.
        settings.setValue(QString::fromLatin1(k.key), tolerances.*k.field);
    }
}

}  // namespace ortix
