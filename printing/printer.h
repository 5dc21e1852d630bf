#pragma once

// The printer as the printing component sees it: a document of sheets on which texts are drawn
// and measured in device pixels.
//
// Positions are device pixels from the top-left corner of the printable area, x to the right and
// y down; a text is placed by the top-left corner of its box. Texts are Windows-1252 bytes, one
// byte a character. A window puts a real printer (or a PDF writer) behind this interface; the
// tests put a recording printer with fixed metrics.

#include <string>
#include <string_view>

namespace printing {

enum TPrinterOrientation { poPortrait = 0, poLandscape = 1 };

// The four styles a font can carry at once.
struct TFontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const TFontStyles&) const = default;
};

// Whether every character has the same width. Fixed asks for a fixed-pitch font even when the
// named one is missing, so columns of a text file stay aligned.
enum class TFontPitch { Default, Variable, Fixed };

struct TFont {
    std::string name = "Arial";
    int size = 10;  // points
    TFontStyles style;
    TFontPitch pitch = TFontPitch::Default;

    bool operator==(const TFont&) const = default;
};

// The box of a text, device pixels.
struct TSize {
    int cx = 0;  // width
    int cy = 0;  // height

    bool operator==(const TSize&) const = default;
};

// A printer refuses an operation by returning false; an exception thrown by any operation is a
// failure of the printer as well, and the component treats both alike.
class Printer {
  public:
    virtual ~Printer() = default;

    // The name of the job in the printer's queue (the title of a PDF document).
    virtual void SetTitle(const std::string& title) = 0;
    // Opens a document on its first sheet. False when a document is already open or the device
    // cannot be opened.
    virtual bool BeginDoc() = 0;
    // Closes the open document and sends it out. False when no document is open.
    virtual bool EndDoc() = 0;
    // Cancels the open document; nothing of it comes out. False when no document is open.
    virtual bool Abort() = 0;
    // Ends the current sheet and starts the next one. False when no document is open.
    virtual bool NewPage() = 0;
    // Whether a document is open.
    virtual bool Printing() const = 0;

    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation orientation) = 0;

    // The font of the texts drawn and measured from now on.
    virtual TFont Font() const = 0;
    virtual void SetFont(const TFont& font) = 0;

    // Draws the text with its top-left corner at (x, y), device pixels. Only while printing.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Width and height of the text in the current font. The height is the font's line height
    // whatever the text, the empty text included: TextExtent("") = (0, line height).
    virtual TSize TextExtent(std::string_view text) = 0;

    // Resolution, dots per inch; 0 when it cannot be read.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The sheet's size and the distance from its top-left corner to the printable area, device
    // pixels, in the current orientation.
    virtual int PhysicalWidth() const = 0;
    virtual int PhysicalHeight() const = 0;
    virtual int PhysicalOffsetX() const = 0;
    virtual int PhysicalOffsetY() const = 0;
};

}  // namespace printing
