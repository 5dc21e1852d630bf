/*
 * Turns a name into the document name a print is offered under, and opens a print preview whose
 * pages are drawn from a report's lines whenever the preview asks for them. The drawing runs
 * inside platform::qt::RunHandler with the ui given.
 */
#include "ortix/app/report_preview.h"

#include "platform/qt/handler.h"
#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ortix {

QString PrintDocumentName(QString name) {
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c.category() == QChar::Other_Control) {
            c = QLatin1Char('-');
        }
    }
    if (name.contains(QLatin1Char('.'))) {
        name += QStringLiteral(".pdf");
    }
    return name;
}

void PreviewReport(platform::qt::UserInterface& ui, QWidget* parent, const QString& caption,
                   const QString& docName, const std::string& title,
                   const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    // The printer keeps the document name, which the print dialog offers as the PDF's name.
    printer.setDocName(docName.isEmpty() ? caption : docName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("AnteprimaDiStampa"));
    preview.setWindowTitle(caption);
    // The preview emits paintRequested each time it needs its pages, so the report is laid out
    // again on the device it passes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* device) {
                         platform::qt::RunHandler(ui, [&] {
                             printing::qt::QtPrinter out(*device);
                             printing::TQuickPrint quickPrint(out);
                             printing::PrintReport(quickPrint, title, lines);
                         });
                     });
    ui.ShowModal(preview);
}

}  // namespace ortix
