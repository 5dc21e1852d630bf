// What keeps the page honest about its results: whether they still match the inputs they were
// computed from, the warning of a linearisation from a poor provisional point, the question
// before a save replaces a read-only file, and the zeroed backsight of a transfer.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"
#include "ortix/files/transfer.h"
#include "ortix/model/tables.h"
#include "platform/numbers.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ortix {
namespace {

// Zero readings named in the question; the rest are counted.
constexpr size_t kNamedZeroReadings = 10;

QString StaleResultsText() {
    return QStringLiteral("I risultati non corrispondono ai dati attuali");
}

}  // namespace

void TForm1::WireTrust() {
    // The changes of the known points and the station reach InputsChanged through the one
    // watch of the edits (BuildDesktop).
    connect(RipetiCompensato, &QPushButton::clicked, this,
            [this] { Handle(&TForm1::RipetiCompensatoClick); });
    ShowResultNotes();
}

void TForm1::InputsChanged() {
    if (untracked_ > 0 || !resultsMatchInputs_) {
        return;
    }
    resultsMatchInputs_ = false;
    ShowResultNotes();
}

void TForm1::SetRunOutcome(const LinearisationError* error) {
    resultsMatchInputs_ = error != nullptr;
    QString warning;
    if (error != nullptr && ExceedsLinearisationLimits(*error)) {
        const std::string estimate = platform::FormatFloat("0.0", error->angleCc) + " cc, " +
                                     platform::FormatFloat("0.00", error->lengthMm) + " mm";
        warning = QStringLiteral(
                      "Attenzione: le coordinate approssimate sono lontane dal risultato; errore "
                      "di linearizzazione stimato %1. Ripeti dal punto compensato.")
                      .arg(platform::qt::ToQString(estimate));
    }
    const bool changed = warning != linearisationWarning_;
    linearisationWarning_ = warning;
    ShowResultNotes();
    if (changed) {
        Q_EMIT LinearisationWarningChanged(linearisationWarning_);
    }
}

void TForm1::ShowResultNotes() {
    QStringList notes;
    if (!linearisationWarning_.isEmpty()) {
        notes << linearisationWarning_;
    }
    // Results on the page that a later change of the inputs (or a run that stopped early) left
    // behind: they stay in sight, but not as if they were the inputs' own.
    if (!resultsMatchInputs_ && !adjustment_.north.empty()) {
        notes << StaleResultsText() + QStringLiteral(": premi Calcola.");
    }
    AvvisoRisultati->setText(notes.join(QLatin1Char('\n')));
    AvvisoRisultati->setVisible(!notes.isEmpty());
    RipetiCompensato->setVisible(!linearisationWarning_.isEmpty());
}

void TForm1::RipetiCompensatoClick() {
    const std::string north = Text(x_);
    const std::string east = Text(Y_);
    if (north.empty() || east.empty()) {
        return;
    }
    SetText(xp_, north);
    SetText(yp_, east);
    Button1Click();
}

bool TForm1::ResultsReadyToWrite(const char* recalculate, const char* asTheyAre) {
    if (resultsMatchInputs_) {
        return true;
    }
    const QStringList buttons{QString::fromLatin1(recalculate), QString::fromLatin1(asTheyAre),
                              QStringLiteral("Annulla")};
    switch (ui_->Ask(QString(), StaleResultsText(), buttons, 0, 2)) {
        case 0:
            Button1Click();  // a run that stops throws: nothing is written
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

bool TForm1::Save(const std::function<void(platform::SaveOptions)>& save) {
    return platform::qt::SaveWithReadOnlyPrompt(*ui_, save);
}

bool TForm1::ConfirmZeroDirections(platform::TextGrid& knownPoints) {
    const std::vector<int> rows = ZeroDirections(knownPoints);
    if (rows.empty()) {
        return true;
    }
    QStringList names;
    for (size_t i = 0; i < rows.size() && i < kNamedZeroReadings; ++i) {
        names << platform::qt::ToQString(
            platform::EchoText(knownPoints.Cell(KnownPointColumn::kName, rows[i])));
    }
    QString named = names.join(QStringLiteral(", "));
    if (rows.size() > kNamedZeroReadings) {
        named += QStringLiteral(" e altri %1").arg(rows.size() - kNamedZeroReadings);
    }
    const double shift = DirectionShift(knownPoints);
    const QString constant = platform::qt::ToQString(platform::FormatFloat("0.####", shift));
    const QString text =
        QStringLiteral(
            "La lettura azimutale di %1 vale 0 e nei punti noti risulterebbe non "
            "osservata.\nAggiungere a tutte le direzioni interne della stazione la "
            "costante %2 gon? Il punto compensato non cambia: la costante va nel "
            "disorientamento.")
            .arg(named, constant);
    const QStringList buttons{QStringLiteral("Aggiungi la costante"),
                              QStringLiteral("Lascia cos\u00ec"), QStringLiteral("Annulla")};
    switch (ui_->Ask(QString(), text, buttons, 0, 2)) {
        case 0:
            ShiftDirections(knownPoints, shift);
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

}  // namespace ortix
