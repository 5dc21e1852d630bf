#pragma once

// The component's printer on a QPrinter: a system printer chosen in a print dialog, a print
// preview, or a PDF file (QPrinter::PdfFormat with an output file name).
//
// Device pixels are the QPrinter's own, at its resolution (1200 dpi for a high-resolution PDF).
// The painter's origin is the top-left corner of the printable area; the sheet and the offsets
// come from the printer's paper and page rectangles. Texts are converted from Windows-1252 here.
// Needs a QGuiApplication (fonts). A PDF file with no printer at all: PaintPrinter on a
// QPdfWriter (paint_printer.h), which needs no QtPrintSupport.
// Example: QPrinter printer; QtPrinter out(printer); TQuickPrint print(out); ...

#include "printing/qt/paint_printer.h"

class QPrinter;

namespace printing::qt {

class QtPrinter : public PaintPrinter {
  public:
    // Draws on the printer, which must outlive this object.
    explicit QtPrinter(QPrinter& printer);

    void SetTitle(const std::string& title) override;
    // A PDF file being written is removed; a system printer is asked to drop the job.
    bool Abort() override;

    int PhysicalWidth() const override;
    int PhysicalHeight() const override;
    int PhysicalOffsetX() const override;
    int PhysicalOffsetY() const override;

  private:
    QPrinter& printer_;
};

}  // namespace printing::qt
