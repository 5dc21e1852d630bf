#pragma once

// The component's printer on a QPrinter: a system printer chosen in a print dialog, a print
// preview, or a PDF file (QPrinter::PdfFormat with an output file name).
//
// Device pixels are the QPrinter's own, at its resolution (1200 dpi for a high-resolution PDF).
// The painter's origin is the top-left corner of the printable area; the sheet and the offsets
// come from the printer's page layout. Texts are converted from Windows-1252 here.
// Needs a QGuiApplication (fonts).

#include "printing/printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

class QPrinter;

namespace printing::qt {

// The QFont of a component font: family, point size, the four styles; a fixed pitch asks for a
// typewriter face when the family is missing.
QFont ToQFont(const TFont& font);

class QtPrinter : public Printer {
  public:
    // Draws on the printer, which must outlive this object.
    explicit QtPrinter(QPrinter& printer);
    // A document still open is closed as EndDoc would.
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    void SetTitle(const std::string& title) override;
    bool BeginDoc() override;
    bool EndDoc() override;
    // A PDF file being written is removed; a system printer is asked to drop the job.
    bool Abort() override;
    bool NewPage() override;
    bool Printing() const override;

    TPrinterOrientation Orientation() const override;
    void SetOrientation(TPrinterOrientation orientation) override;

    TFont Font() const override { return font_; }
    void SetFont(const TFont& font) override;

    void TextOut(int x, int y, std::string_view text) override;
    TSize TextExtent(std::string_view text) override;

    int DpiX() const override;
    int DpiY() const override;
    int PhysicalWidth() const override;
    int PhysicalHeight() const override;
    int PhysicalOffsetX() const override;
    int PhysicalOffsetY() const override;

    // The painter of the open document, for a drawing the component does not lay out (the plot
    // of a station); null when no document is open. Device pixels from the top-left corner of
    // the printable area.
    QPainter* Painter() { return painter_.isActive() ? &painter_ : nullptr; }

  private:
    const QFontMetrics& Metrics();

    QPrinter& printer_;
    QPainter painter_;
    TFont font_;
    QFont qfont_;
    std::optional<QFontMetrics> metrics_;  // of qfont_ on the printer, made when first needed
};

}  // namespace printing::qt
