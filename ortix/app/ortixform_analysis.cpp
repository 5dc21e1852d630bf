// "Analisi...": the weighted analysis of the station in its dialog.

#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortixform.h"

namespace ortix {

void TForm1::Analisi1Click() {
    if (analysisDialog_ == nullptr) {
        analysisDialog_ = new AnalysisDialog(*ui_, this);
    }
    // A table or station that cannot be read, or a first analysis that fails, shows its message
    // and opens nothing.
    analysisDialog_->Load(punoti->Data(), Station());
    analysisDialog_->Recompute();
    ui_->ShowModal(*analysisDialog_);
}

}  // namespace ortix
