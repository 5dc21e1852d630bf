#pragma once

// A printer with fixed, simple metrics that records what it is asked to do, and can be made to
// fail. Every character is font.size pixels wide (font.size + 2 when bold) and every text, the
// empty one included, font.size x 2 pixels high (or textHeight): with the default 10-point font
// "abc" is 30 x 20.

#include "printing/printer.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class RecordingPrinter : public printing::Printer {
  public:
    struct Op {
        enum class Kind { Title, BeginDoc, EndDoc, Abort, NewPage, Text };
        Kind kind;
        int page = 0;  // sheet, from 1
        int x = 0;
        int y = 0;
        std::string text;
        printing::TFontStyles style;
    };

    // The device: 300 dpi, a sheet of 8 x 10 inches, no unprintable border.
    int dpiX = 300;
    int dpiY = 300;
    int width = 2400;
    int height = 3000;
    int offsetX = 0;
    int offsetY = 0;
    // When > 0, the height of every text instead of font.size x 2.
    int textHeight = 0;

    // Failures: the operation returns false, or throws for the *Throws ones.
    bool failTitle = false;
    bool failBegin = false;
    bool failEnd = false;
    bool failAbort = false;
    bool failNewPage = false;
    bool newPageThrows = false;
    bool resolutionThrows = false;
    bool orientationThrows = false;
    bool fontThrows = false;
    // Keep only the count of texts (benchmarks).
    bool recordTexts = true;

    std::vector<Op> ops;
    std::string title;
    int sheets = 0;
    long long textCount = 0;

    void SetTitle(const std::string& t) override {
        if (failTitle) {
            throw std::runtime_error("title refused");
        }
        title = t;
        ops.push_back({Op::Kind::Title, sheets, 0, 0, t, {}});
    }
    bool BeginDoc() override {
        if (failBegin || printing_) {
            return false;
        }
        printing_ = true;
        sheets = 1;
        ops.push_back({Op::Kind::BeginDoc, sheets, 0, 0, {}, {}});
        return true;
    }
    bool EndDoc() override {
        if (failEnd || !printing_) {
            return false;
        }
        printing_ = false;
        ops.push_back({Op::Kind::EndDoc, sheets, 0, 0, {}, {}});
        return true;
    }
    bool Abort() override {
        if (failAbort || !printing_) {
            return false;
        }
        printing_ = false;
        ops.push_back({Op::Kind::Abort, sheets, 0, 0, {}, {}});
        return true;
    }
    bool NewPage() override {
        if (newPageThrows) {
            throw std::runtime_error("paper jam");
        }
        if (failNewPage || !printing_) {
            return false;
        }
        ++sheets;
        ops.push_back({Op::Kind::NewPage, sheets, 0, 0, {}, {}});
        return true;
    }
    bool Printing() const override { return printing_; }

    printing::TPrinterOrientation Orientation() const override {
        if (orientationThrows) {
            throw std::runtime_error("no orientation");
        }
        return orientation_;
    }
    void SetOrientation(printing::TPrinterOrientation o) override {
        if (orientationThrows) {
            throw std::runtime_error("no orientation");
        }
        orientation_ = o;
    }

    printing::TFont Font() const override { return font_; }
    void SetFont(const printing::TFont& f) override {
        if (fontThrows) {
            throw std::runtime_error("font refused");
        }
        font_ = f;
    }

    void TextOut(int x, int y, std::string_view text) override {
        ++textCount;
        if (recordTexts) {
            ops.push_back({Op::Kind::Text, sheets, x, y, std::string(text), font_.style});
        }
    }
    printing::TSize TextExtent(std::string_view text) override {
        const int charWidth = font_.size + (font_.style.bold ? 2 : 0);
        return {static_cast<int>(text.size()) * charWidth,
                textHeight > 0 ? textHeight : 2 * font_.size};
    }

    int DpiX() const override {
        if (resolutionThrows) {
            throw std::runtime_error("no resolution");
        }
        return dpiX;
    }
    int DpiY() const override {
        if (resolutionThrows) {
            throw std::runtime_error("no resolution");
        }
        return dpiY;
    }
    int PhysicalWidth() const override { return width; }
    int PhysicalHeight() const override { return height; }
    int PhysicalOffsetX() const override { return offsetX; }
    int PhysicalOffsetY() const override { return offsetY; }

    // The texts drawn, in order.
    std::vector<Op> Texts() const {
        std::vector<Op> texts;
        for (const Op& op : ops) {
            if (op.kind == Op::Kind::Text) {
                texts.push_back(op);
            }
        }
        return texts;
    }

  private:
    bool printing_ = false;
    printing::TPrinterOrientation orientation_ = printing::poPortrait;
    printing::TFont font_;
};

}  // namespace testsupport
