// "Calcola": the adjustment of the station and its display on the main page.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"

#include <QLabel>
#include <QLineEdit>

namespace ortix {

void TForm1::Button1Click() {
    // Whatever happens, the page shows the state the run reached: after an early stop the reset
    // fields (the ellipse's included) and the rows written so far; a run refused for missing
    // data leaves the previous results, which the note under them then marks as not matching.
    // Only a run that succeeds makes the results match the inputs and may carry a warning.
    LinearisationError error;
    bool succeeded = false;
    struct ShowOutcome {
        TForm1* form;
        const LinearisationError& error;
        const bool& succeeded;
        ~ShowOutcome() {
            form->ShowAdjustmentFields();
            form->SetRunOutcome(succeeded ? &error : nullptr);
        }
    } show{this, error, succeeded};
    resultsMatchInputs_ = false;
    const StationInput station = Station();
    StatusComputation->clear();
    Matrice->Change([&](platform::TextGrid&) {
        Risultati->Change([&](platform::TextGrid&) {
            error = RunAdjustment(punoti->Data(), station, adjustment_);
        });
    });
    succeeded = true;
    ShowAdjustmentStatus();
}

void TForm1::ShowAdjustmentFields() {
    const AdjustmentTexts& a = adjustment_;
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {n_, a.points},        {ni_, a.directions},   {ne_, a.bearings},    {nl_, a.sides},
        {x_, a.north},         {emx_, a.northError},  {Y_, a.east},         {EMY_, a.eastError},
        {ema_, a.unitError},   {z_, a.orientation},   {_men, a.covariance}, {_teta, a.axisBearing},
        {_semag, a.semiMajor}, {_semin, a.semiMinor},
    };
    for (const auto& f : fields) {
        SetText(f.field, f.text);
    }
}

}  // namespace ortix
