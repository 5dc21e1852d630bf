// "Calcola": the adjustment of the station and its display on the main page.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"

#include <QLabel>
#include <QLineEdit>

namespace ortix {

void TForm1::Button1Click() {
    // Whatever happens, the page shows the state the run reached: after an early stop the reset
    // fields and the rows written so far, and the ellipse of the previous run.
    struct ShowFields {
        TForm1* form;
        ~ShowFields() { form->ShowAdjustmentFields(); }
    } show{this};
    const StationInput station = Station();
    StatusComputation->clear();
    Matrice->Change([&](platform::TextGrid&) {
        Risultati->Change(
            [&](platform::TextGrid&) { RunAdjustment(punoti->Data(), station, adjustment_); });
    });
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
