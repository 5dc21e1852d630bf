/*
 * Writes report lines as a PDF with no window, going through a temporary file.
 * OffscreenApplication supplies a QGuiApplication on the offscreen platform when none exists.
 * WriteReportPdf checks for that application first, lays out an A4 portrait page, prints through
 * TQuickPrint, then copies the finished file to its place.
 */
#include "printing/qt/report_pdf.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "printing/print_report.h"
#include "printing/qt/paint_printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace printing::qt {
namespace {

// Not const, because argv is an array of char pointers.
char kProgramName[] = "ortix";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

constexpr int kResolutionDpi = 1200;

}  // namespace

OffscreenApplication::OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    argv_[0] = kProgramName;
    argv_[1] = kPlatformOption;
    argv_[2] = kOffscreen;
    // argc_ and argv_ are members, so they outlive app_, which may keep referring to them.
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenApplication::~OffscreenApplication() = default;

void WriteReportPdf(const std::string& path, const std::string& title,
                    const std::vector<std::string>& lines, platform::SaveOptions options) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw platform::PlatformError("Printing needs a QGuiApplication");
    }
    // The directory and the file in it are removed when this function returns or throws.
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        throw platform::FileError(platform::FileError::Kind::CannotCreate, path);
    }
    const QString temporary = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The inner block ends the painter and then destroys the writer, finishing the file before
        // it is read back.
        QPdfWriter pdf(temporary);
        pdf.setResolution(kResolutionDpi);
        // A PDF page has no unprintable border: the margins count from the sheet's edges alone.
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        pdf.setPageLayout(layout);
        PaintPrinter device(pdf);
        TQuickPrint quickPrint(device);
        PrintReport(quickPrint, title, lines);
    }
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::FileError(platform::FileError::Kind::CannotCreate, path);
    }
    const QByteArray bytes = file.readAll();
    platform::WriteFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), options);
}

}  // namespace printing::qt
