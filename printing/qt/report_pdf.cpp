#include "printing/qt/report_pdf.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace printing::qt {
namespace {

char kProgramName[] = "ortix";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

}  // namespace

OffscreenApplication::OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    argv_[0] = kProgramName;
    argv_[1] = kPlatformOption;
    argv_[2] = kOffscreen;
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenApplication::~OffscreenApplication() = default;

void WriteReportPdf(const std::string& path, const std::string& title,
                    const std::vector<std::string>& lines) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw platform::PlatformError("Printing needs a QGuiApplication");
    }
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        throw platform::FileError(platform::FileError::Kind::CannotCreate, path);
    }
    const QString temporary = dir.filePath(QStringLiteral("report.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // A PDF page has no unprintable border: the margins count from the sheet's edges alone.
        printer.setFullPage(true);
        QtPrinter device(printer);
        TQuickPrint quickPrint(device);
        PrintReport(quickPrint, title, lines);
    }
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::FileError(platform::FileError::Kind::CannotCreate, path);
    }
    const QByteArray bytes = file.readAll();
    platform::WriteFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace printing::qt
