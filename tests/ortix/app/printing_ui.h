#pragma once

// For window tests that print: a scripted interface that, instead of showing a print preview,
// prints its pages to a PDF file, as pressing the preview's print button with a PDF printer
// would; and the text of such a file, read back with pdftotext (poppler-utils).

#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace testsupport {

class PrintingUserInterface : public platform::qt::ScriptedUserInterface {
  public:
    PrintingUserInterface() = default;
    explicit PrintingUserInterface(QString pdf) : pdf_(std::move(pdf)) {}
    void PrintTo(QString pdf) { pdf_ = std::move(pdf); }

    int ShowModal(QDialog& dialog) override {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            preview != nullptr && !pdf_.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            Q_EMIT preview->paintRequested(&printer);
        }
        return ScriptedUserInterface::ShowModal(dialog);
    }

  private:
    QString pdf_;
};

// The text of a PDF file with its layout kept; empty when it cannot be read.
inline std::string PdfText(const QString& pdf) {
    const std::string path = platform::qt::PathFromQString(pdf);
    const std::string txt = path + ".txt";
    if (std::system(("pdftotext -layout '" + path + "' '" + txt + "'").c_str()) != 0) {
        return {};
    }
    std::ifstream in(txt);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
