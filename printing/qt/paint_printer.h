#pragma once

// The component's printer on any paged Qt paint device: a QPdfWriter (a PDF file, with QtGui
// alone) or, through QtPrinter, a QPrinter.
//
// Device pixels are the device's own, at its resolution (1200 dpi for a QPdfWriter by default).
// The painter's origin is the top-left corner of the printable area; the sheet and the offsets
// come from the device's page layout (in full-page mode the printable area is the whole sheet).
// Texts are converted from Windows-1252 here. Needs a QGuiApplication (fonts).
// Example: QPdfWriter pdf("/tmp/a.pdf"); PaintPrinter out(pdf); TQuickPrint print(out); ...

#include "printing/printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

class QPagedPaintDevice;

namespace printing::qt {

// The QFont of a component font: family, point size, the four styles; a fixed pitch asks for a
// typewriter face when the family is missing.
QFont ToQFont(const TFont& font);

class PaintPrinter : public Printer {
  public:
    // Draws on the device, which must outlive this object.
    explicit PaintPrinter(QPagedPaintDevice& device);
    // A document still open is closed as EndDoc would.
    ~PaintPrinter() override;
    PaintPrinter(const PaintPrinter&) = delete;
    PaintPrinter& operator=(const PaintPrinter&) = delete;

    // The document's title (a PDF's Title); a device without a title ignores it.
    void SetTitle(const std::string& title) override;
    bool BeginDoc() override;
    bool EndDoc() override;
    // Ends the document; a device that cannot drop it reports false.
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

  protected:
    // Ends the painting of the open document.
    void EndPainting() { painter_.end(); }

  private:
    const QFontMetrics& Metrics();

    QPagedPaintDevice& device_;
    QPainter painter_;
    TFont font_;
    QFont qfont_;
    std::optional<QFontMetrics> metrics_;  // of qfont_ on the device, made when first needed
};

}  // namespace printing::qt
