// The Qt printer on PDF files, and a printed report read back with the PDF tools of
// poppler-utils: pages, page numbers, the text in order and the columns where the file has them.

#include "printing/qt/report_pdf.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"
#include "tests/support/temp_dir.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace printing::qt {
namespace {

// Positions read back from a PDF, points.
constexpr double kPdfPositionTolPt = 0.05;
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kA4WidthPt = 595;

class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<OffscreenApplication>(); }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<OffscreenApplication> app_;
};
testing::Environment* const kQtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs a program found on PATH, its standard output into `out`; the exit code, -1 when it could
// not run.
int RunTool(const std::vector<std::string>& args, const std::string& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int exitCode = -1;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return exitCode;
}

std::string DataFile(const std::string& name) {
    return ORTIX_TEST_DATA_DIR "/" + name;
}

// The words of a line with one blank between them; TABs count as blanks.
std::string Collapsed(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// One word of `pdftotext -bbox`, in the order the page draws them.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0;
    std::string text;  // UTF-8
};

double Attribute(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=\"");
    return at == std::string::npos ? NAN : std::stod(line.substr(at + name.size() + 2));
}

std::vector<PdfWord> ReadWords(const std::string& xhtml) {
    std::vector<PdfWord> words;
    std::istringstream in(xhtml);
    int page = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<page ") != std::string::npos) {
            ++page;
        }
        const std::size_t open = line.find("<word ");
        if (open == std::string::npos) {
            continue;
        }
        PdfWord word;
        word.page = page;
        word.xMin = Attribute(line, "xMin");
        word.yMin = Attribute(line, "yMin");
        word.xMax = Attribute(line, "xMax");
        const std::size_t start = line.find('>', open) + 1;
        std::string text = line.substr(start, line.find("</word>") - start);
        for (const auto& [entity, c] : {std::pair{"&lt;", "<"},
                                        {"&gt;", ">"},
                                        {"&quot;", "\""},
                                        {"&apos;", "'"},
                                        {"&amp;", "&"}}) {
            for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
                text.replace(at, std::string(entity).size(), c);
            }
        }
        word.text = text;
        words.push_back(word);
    }
    return words;
}

// The blank-separated words of a line and the column each starts at.
std::vector<std::pair<std::string, int>> WordsWithColumns(const std::string& line) {
    std::vector<std::pair<std::string, int>> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', i), line.size());
        words.emplace_back(line.substr(i, end - i), static_cast<int>(i));
        i = end;
    }
    return words;
}

// The saved adjustment report and, after it, the known points of a large network in the same
// layout (name padded to 25, then TAB-separated columns): three pages at 10 points.
std::vector<std::string> ThreePageReport() {
    std::vector<std::string> lines =
        platform::ReadLines(DataFile("adjustment_report/stazione_mista.txt"));
    lines.push_back(" ");
    lines.push_back(
        "Vertici della rete: quota in m s.l.m., azimut in gon (\xB0 non usati), "
        "verifica \xE8 <B> non un tag");
    for (int i = 1; i <= 150; ++i) {
        std::string name = "VERTICE " + std::to_string(i);
        name.resize(26, ' ');
        lines.push_back(name + std::to_string(4000 + 7 * i) + ".1250\t " +
                        std::to_string(1500 + 3 * i) + ".0400\t  " + std::to_string(i % 400) +
                        ".12345\t" + (i % 3 == 0 ? "    0.0000" : "   12.5000"));
    }
    return lines;
}

TEST(ReportPdf, ThreePagesNumberedAtTheFootWithTheTextInOrderAndItsColumns) {
    testsupport::TempDir dir;
    const std::vector<std::string> report = ThreePageReport();
    const std::string pdf = dir.File("relazione.pdf");
    WriteReportPdf(pdf, "relazione.txt", report);

    const std::string text = dir.File("layout.txt");
    ASSERT_EQ(RunTool({"pdftotext", "-layout", pdf, text}, dir.File("out")), 0)
        << "pdftotext (poppler-utils) must be installed: scripts/install-deps installs it";
    std::vector<std::vector<std::string>> pages;
    {
        std::string all = testsupport::ReadBytes(text);
        std::size_t from = 0;
        for (std::size_t ff; (ff = all.find('\f', from)) != std::string::npos; from = ff + 1) {
            pages.push_back(platform::SplitLines(all.substr(from, ff - from)));
        }
    }
    ASSERT_EQ(pages.size(), 3u);

    // The last line of each page is its number; the rest, page after page, are the report's
    // lines in order (blanks collapsed: this view of the PDF spaces columns its own way).
    std::vector<std::string> body;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::string> lines;
        for (const std::string& line : pages[p]) {
            if (!Collapsed(line).empty()) {
                lines.push_back(Collapsed(line));
            }
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::to_string(p + 1));
        body.insert(body.end(), lines.begin(), lines.end() - 1);
    }
    std::vector<std::string> expected;
    for (const std::string& line : report) {
        if (!Collapsed(line).empty()) {
            expected.push_back(Collapsed(platform::Cp1252ToUtf8(line)));
        }
    }
    EXPECT_EQ(body, expected);

    // The same, from the positions of the words: every word starts where its column puts it,
    // the title is centred on the sheet and every page number is centred below all else.
    const std::string boxes = dir.File("boxes.html");
    ASSERT_EQ(RunTool({"pdftotext", "-bbox", pdf, boxes}, dir.File("out")), 0);
    const std::vector<PdfWord> all = ReadWords(testsupport::ReadBytes(boxes));
    // Each page's number is centred on the sheet below everything else; the other words are in
    // the order of the report.
    std::vector<PdfWord> words;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::size_t lowest = all.size();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].page == page && (lowest == all.size() || all[i].yMin > all[lowest].yMin)) {
                lowest = i;
            }
        }
        ASSERT_LT(lowest, all.size());
        EXPECT_EQ(all[lowest].text, std::to_string(page));
        EXPECT_NEAR((all[lowest].xMin + all[lowest].xMax) / 2, kA4WidthPt / 2, 0.5);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].page == page && i != lowest) {
                words.push_back(all[i]);
            }
        }
    }
    // Rows of words, top to bottom and page after page, each left to right: row k holds the
    // words of the k-th report line that has any.
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page) {
            return a.page < b.page;
        }
        if (std::abs(a.yMin - b.yMin) > kPdfPositionTolPt) {
            return a.yMin < b.yMin;
        }
        return a.xMin < b.xMin;
    });
    std::vector<std::vector<PdfWord>> rows;
    for (const PdfWord& word : words) {
        if (rows.empty() || rows.back().front().page != word.page ||
            std::abs(rows.back().front().yMin - word.yMin) > kPdfPositionTolPt) {
            rows.emplace_back();
        }
        rows.back().push_back(word);
    }
    std::vector<std::string> printed;  // non-blank report lines, TABs expanded: a byte a column
    for (const std::string& line : report) {
        if (!Collapsed(line).empty()) {
            printed.push_back(ExpandTabs(line));
        }
    }
    ASSERT_EQ(rows.size(), printed.size());

    double titleLeft = INFINITY;
    double titleRight = -INFINITY;
    const auto titleWords = WordsWithColumns(printed.front());
    ASSERT_EQ(rows.front().size(), titleWords.size());
    for (std::size_t k = 0; k < titleWords.size(); ++k) {
        EXPECT_EQ(rows.front()[k].text, platform::Cp1252ToUtf8(titleWords[k].first));
        titleLeft = std::min(titleLeft, rows.front()[k].xMin);
        titleRight = std::max(titleRight, rows.front()[k].xMax);
    }
    EXPECT_NEAR((titleLeft + titleRight) / 2, kA4WidthPt / 2, 0.5);

    // Every word starts at left + column x pitch: a straight line through all of them, fitted
    // by least squares, misses none by more than the tolerance.
    struct Placed {
        int column;
        double xMin;
        std::size_t line;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 1; i < printed.size(); ++i) {
        const auto expectedWords = WordsWithColumns(printed[i]);
        ASSERT_EQ(rows[i].size(), expectedWords.size()) << i;
        for (std::size_t k = 0; k < expectedWords.size(); ++k) {
            ASSERT_EQ(rows[i][k].text, platform::Cp1252ToUtf8(expectedWords[k].first)) << i;
            placed.push_back({expectedWords[k].second, rows[i][k].xMin, i});
        }
    }
    double sc = 0, sx = 0, scc = 0, scx = 0;
    for (const Placed& p : placed) {
        sc += p.column;
        sx += p.xMin;
        scc += static_cast<double>(p.column) * p.column;
        scx += p.column * p.xMin;
    }
    const double n = static_cast<double>(placed.size());
    const double pitch = (n * scx - sc * sx) / (n * scc - sc * sc);
    const double left = (sx - pitch * sc) / n;
    EXPECT_NEAR(left, 20 * kPointsPerMm, 0.1);
    // DejaVu Sans Mono advances 0.602 em: 10 points give 6.02 pt, the smallest size 3.6 pt.
    EXPECT_GT(pitch, 0.602 * kReportMinFontSize - 0.01);
    EXPECT_LT(pitch, 0.602 * kReportFontSize + 0.01);
    for (const Placed& p : placed) {
        EXPECT_NEAR(p.xMin, left + p.column * pitch, kPdfPositionTolPt)
            << "line " << p.line << " column " << p.column;
    }
    // The title is drawn in the bold face of the same fixed-pitch family.
    const std::string fonts = dir.File("fonts.txt");
    ASSERT_EQ(RunTool({"pdffonts", pdf}, fonts), 0);
    const std::string fontList = testsupport::ReadBytes(fonts);
    EXPECT_NE(fontList.find("Mono-Bold"), std::string::npos) << fontList;
}

TEST(ReportPdf, AFileThatCannotBeCreatedIsAFileErrorAndAnOldOneStays) {
    testsupport::TempDir dir;
    const std::string missing = dir.File("no/such/folder/r.pdf");
    try {
        WriteReportPdf(missing, "r", {"TITOLO", "riga"});
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.FaultKind(), platform::FileError::Kind::CannotCreate);
        EXPECT_EQ(e.Path(), missing);
    }

    const std::string existing = dir.File("r.pdf");
    testsupport::WriteBytes(existing, "old");
    WriteReportPdf(existing, "r", {"TITOLO", "riga"});
    EXPECT_EQ(testsupport::ReadBytes(existing).substr(0, 5), "%PDF-");
}

// A PDF printer as a print dialog would hand it over.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path, bool fullPage) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(fullPage);
    return printer;
}

TEST(QtPrinter, DeviceGeometryInPixelsAtThePrintersResolution) {
    testsupport::TempDir dir;
    for (const bool fullPage : {false, true}) {
        SCOPED_TRACE(fullPage ? "full page" : "printable area");
        auto printer = PdfPrinter(dir.File("g.pdf"), fullPage);
        QtPrinter device(*printer);
        EXPECT_EQ(device.DpiX(), 1200);
        EXPECT_EQ(device.DpiY(), 1200);
        // A4 is 595 x 842 points.
        EXPECT_NEAR(device.PhysicalWidth(), 595 / 72.0 * 1200, 1);
        EXPECT_NEAR(device.PhysicalHeight(), 842 / 72.0 * 1200, 1);
        // The PDF writer's own border, when the page is not used whole.
        const int border =
            fullPage ? 0
                     : static_cast<int>(std::lround(
                           printer->pageLayout().margins(QPageLayout::Point).left() / 72 * 1200));
        EXPECT_EQ(device.PhysicalOffsetX(), border);
        EXPECT_EQ(device.PhysicalOffsetY(), border);

        device.SetOrientation(poLandscape);
        EXPECT_EQ(device.Orientation(), poLandscape);
        EXPECT_NEAR(device.PhysicalWidth(), 842 / 72.0 * 1200, 1);
        device.SetOrientation(poPortrait);
        EXPECT_EQ(device.Orientation(), poPortrait);
    }
}

TEST(QtPrinter, DocumentLifecycle) {
    testsupport::TempDir dir;
    const std::string path = dir.File("d.pdf");
    auto printer = PdfPrinter(path, true);
    QtPrinter device(*printer);
    EXPECT_FALSE(device.Printing());
    EXPECT_FALSE(device.EndDoc());
    EXPECT_FALSE(device.NewPage());
    EXPECT_FALSE(device.Abort());
    device.SetTitle("Relazione \xE8");
    EXPECT_EQ(printer->docName(), QStringLiteral("Relazione \u00E8"));
    ASSERT_TRUE(device.BeginDoc());
    EXPECT_TRUE(device.Printing());
    EXPECT_FALSE(device.BeginDoc());
    EXPECT_TRUE(device.NewPage());
    device.TextOut(100, 100, "x");
    EXPECT_TRUE(device.EndDoc());
    EXPECT_FALSE(device.Printing());
    EXPECT_EQ(testsupport::ReadBytes(path).substr(0, 5), "%PDF-");

    // An aborted PDF leaves no file.
    const std::string aborted = dir.File("a.pdf");
    auto second = PdfPrinter(aborted, true);
    QtPrinter other(*second);
    ASSERT_TRUE(other.BeginDoc());
    other.TextOut(100, 100, "x");
    EXPECT_TRUE(other.Abort());
    EXPECT_FALSE(other.Printing());
    EXPECT_FALSE(testsupport::FileExists(aborted));
}

// A report lines up its columns by counting characters. With the font the report chooses, in the
// family this machine gives for it (whether Qt calls that family fixed pitch or not), every
// character a report holds takes the same width: a run of each measures as a run of digits.
TEST(QtPrinter, AFixedPitchFontMeasuresEveryCharacterAlike) {
    testsupport::TempDir dir;
    auto printer = PdfPrinter(dir.File("f.pdf"), true);
    QtPrinter device(*printer);
    TFont font = ReportFont(10);
    device.SetFont(font);
    EXPECT_EQ(device.Font(), font);
    // Printable ASCII, and the accented letters and the degree sign of Italian texts
    // (Windows-1252).
    std::string repertoire;
    for (char c = 0x20; c < 0x7F; ++c) {
        repertoire += c;
    }
    repertoire += "\xE0\xE8\xE9\xEC\xF2\xF9\xC0\xC8\xC9\xCC\xD2\xD9\xB0";
    constexpr std::size_t kRun = 20;
    const int digits = device.TextExtent(std::string(kRun, '0')).cx;
    EXPECT_GT(digits, 0);
    for (const char c : repertoire) {
        SCOPED_TRACE(std::string("character 0x") + "0123456789ABCDEF"[(c >> 4) & 0xF] +
                     "0123456789ABCDEF"[c & 0xF]);
        EXPECT_EQ(device.TextExtent(std::string(kRun, c)).cx, digits);
    }
    const TSize one = device.TextExtent("i");
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(device.TextExtent("iiiii").cx, device.TextExtent("WWWWW").cx);
    EXPECT_NEAR(device.TextExtent("0123456789").cx, 10 * one.cx, 10);
    // 10 points at 1200 dpi are 167 px; the line is a little taller than the size.
    const TSize empty = device.TextExtent("");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_GT(empty.cy, 167);
    EXPECT_LT(empty.cy, 2 * 167);
    font.style.bold = true;
    device.SetFont(font);
    EXPECT_TRUE(ToQFont(device.Font()).bold());
}

}  // namespace
}  // namespace printing::qt
