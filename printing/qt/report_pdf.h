#pragma once

// A printed report written as a PDF file, with no window and no display: the command line's way
// to print, and the file a surveyor attaches to a submission.

#include "platform/textfile.h"

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

namespace printing::qt {

// A QGuiApplication on Qt's offscreen platform for a program that has none (the command line),
// so that fonts can be used without a display. Does nothing when an application object already
// exists. Keep it alive while printing.
class OffscreenApplication {
  public:
    OffscreenApplication();
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

  private:
    int argc_ = 3;
    char* argv_[4] = {};
    std::unique_ptr<QGuiApplication> app_;
};

// Prints the report lines (Windows-1252, as read from the report file) with PrintReport to an A4
// portrait PDF file at 1200 dpi, titled `title`, through QPdfWriter (QtGui alone: no printer
// support, no widgets). The file is written whole or not at all: the document goes to a temporary
// file, which then takes the file's place.
// Throws platform::FileError "Cannot create file %s" when the file cannot be written, PrintError
// when the PDF writer fails, and platform::PlatformError when no QGuiApplication exists.
// Example: WriteReportPdf("/tmp/100.pdf", "100.txt", platform::ReadLines("100.txt")).
// `options` are those of the file's save (platform::WriteFileAtomic).
void WriteReportPdf(const std::string& path, const std::string& title,
                    const std::vector<std::string>& lines, platform::SaveOptions options = {});

}  // namespace printing::qt
