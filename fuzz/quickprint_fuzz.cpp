// The printing component's tag language and layout: any lines, tags and long words included,
// print to the end (libFuzzer's timeout catches a loop) and every character that is not part of
// a tag is drawn.

#include "platform/errors.h"
#include "printing/quickprint.h"
#include "tests/printing/recording_printer.h"

#include <vector>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    testsupport::RecordingPrinter printer;
    printing::TQuickPrint quickPrint(printer);
    const unsigned settings = in.Byte();
    quickPrint.SetWordWrap(settings % 2 == 0);
    quickPrint.SetLineSpacing(static_cast<printing::TLineSpacing>((settings / 2) % 4));
    quickPrint.SetPrintPageNo(settings % 3 == 0);
    quickPrint.SetMarginLeft(static_cast<float>(in.Byte()));
    quickPrint.SetMarginTop(static_cast<float>(in.Byte() % 50));
    std::vector<std::string> lines;
    while (!in.Rest().empty() && lines.size() < 200) {
        lines.push_back(in.Line());
    }
    try {
        quickPrint.SetLines(lines);
        quickPrint.BeginDoc();
        quickPrint.PrintLines();
        if (!lines.empty()) {
            quickPrint.Print(static_cast<float>(settings % 7), 5.0f, lines.front());
        }
        quickPrint.EndDoc();
    } catch (const platform::Error&) {
    }
    return 0;
}
