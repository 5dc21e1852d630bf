// Printing the reports: the text a report file would hold, laid out by the printing component
// in a print preview, from which the user prints or saves a PDF.

#include "ortix/app/ortixform.h"
#include "ortix/files/adjustment_report.h"
#include "platform/qt/handler.h"
#include "platform/textfile.h"
#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ortix {

void TForm1::StampaRisultati1Click() {
    if (!ResultsReadyToWrite("Ricalcola e stampa", "Stampa cos\xEC")) {
        return;
    }
    // The report of the page as "Salva Risultati" writes it, built on a copy of the known points
    // so that printing leaves the table as it is.
    platform::TextGrid knownPoints = punoti->Data();
    const std::string report =
        BuildAdjustmentReport(titleText_, versionText_, Station(), knownPoints, adjustment_);
    PrintReport(QStringLiteral("Stampa Risultati"), titleText_, platform::SplitLines(report));
}

void TForm1::PrintReport(const QString& caption, const std::string& title,
                         const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("AnteprimaDiStampa"));
    preview.setWindowTitle(caption);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* device) {
        // A printer that fails shows its message; the preview stays open.
        platform::qt::RunHandler(*ui_, [&] {
            printing::qt::QtPrinter out(*device);
            printing::TQuickPrint quickPrint(out);
            printing::PrintReport(quickPrint, title, lines);
        });
    });
    ui_->ShowModal(preview);
}

}  // namespace ortix
