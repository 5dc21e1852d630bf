#include "ortix/app/report_preview.h"

#include "platform/qt/handler.h"
#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ortix {

void PreviewReport(platform::qt::UserInterface& ui, QWidget* parent, const QString& caption,
                   const QString& docName, const std::string& title,
                   const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName.isEmpty() ? caption : docName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("AnteprimaDiStampa"));
    preview.setWindowTitle(caption);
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
