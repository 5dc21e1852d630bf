// Printing from the window: the report goes to a print preview, whose pages the test has printed
// to a PDF file and read back with pdftotext.

#include "ortix/app/ortix_windows.h"
#include "ortix/app/ortixform.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using ortix::TForm1;

using ortix::TStringGrid1;
using testsupport::Control;
using testsupport::PdfText;
using testsupport::PrintingUserInterface;

class OrtixPrintTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Loads the example station, runs the adjustment, then prints through the window's Print
    // action; the PDF text must carry the report's headings and the north the window shows, and
    // the known-points table must be left as it was.
    void theAdjustmentReportPrintsAndTheTableStaysAsItWas() {
        // The temporary directory and the PDF in it are removed when the test returns.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        // The scripted interface is given the PDF path, so the pages of any print preview it shows
        // are written to that file.
        PrintingUserInterface ui(pdf);
        ortix::OrtixWindows w = ortix::CreateOrtixWindows(&ui);
        TForm1* f = w.Form1.get();
        // The path is queued before the load handler runs, so the file dialog that the handler
        // raises is answered with the example file.
        ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not"));
        f->Handle(&TForm1::CaricadaFile1Click);
        // The adjustment needs the loaded data, so it runs only after the file is read; the report
        // printed below is the result of this computation.
        f->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        // Any message shown so far fails the test, and the messages, joined with '|', become the
        // failure text.
        QVERIFY2(ui.Texts().isEmpty(), qPrintable(ui.Texts().join(QLatin1Char('|'))));
        // Column 5 of data row 1 is kept as text so it can be compared after printing.
        const std::string sideBefore(Control<TStringGrid1>(f, "punoti")->Cells(5, 1));

        QCOMPARE(f->StampaRisultati1->shortcut(), QKeySequence(QKeySequence::Print));
        // trigger() runs the action's handler at once, so the preview has been shown and the PDF
        // written when it returns.
        f->StampaRisultati1->trigger();
        QVERIFY2(ui.Texts().isEmpty(), qPrintable(ui.Texts().join(QLatin1Char('|'))));
        // The print preview is the last window the interface records, and it is shown as a modal
        // window.
        QCOMPARE(ui.History().back().kind, platform::qt::ScriptedUserInterface::Shown::Kind::Modal);
        QCOMPARE(ui.History().back().title, QStringLiteral("Stampa Risultati"));
        // Printing does not normalise the table as saving the report does.
        QCOMPARE(std::string(Control<TStringGrid1>(f, "punoti")->Cells(5, 1)), sideBefore);

        // An empty text means no page reached the PDF, which would make every later search fail
        // for the wrong reason.
        const std::string text = PdfText(pdf);
        QVERIFY2(!text.empty(), "no PDF text");
        for (const char* expected :
             {"COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO", "Nome Stazione : 100",
              "Matrice delle equazioni", "Dati Compensati"}) {
            QVERIFY2(text.find(expected) != std::string::npos, expected);
        }
        // The expected north is taken from the label x_ on the window, so the printed report and
        // the window must format the adjusted north the same way.
        const std::string adjustedNorth =
            "X/N compensata : " + platform::qt::FromQString(Control<QLabel>(f, "x_")->text());
        QVERIFY2(text.find(adjustedNorth) != std::string::npos, adjustedNorth.c_str());
    }

    // The two reports of the ground-opening page print as they are saved.
    void theGroundOpeningReportsPrint() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("apertura.pdf"));
        PrintingUserInterface ui(pdf);
        ortix::OrtixWindows w = ortix::CreateOrtixWindows(&ui);
        TForm1* f = w.Form1.get();
        ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not"));
        f->Handle(&TForm1::CaricadaFile1Click);
        // The combo boxes are set by index only, with no activated signal, before the computation
        // reads them.
        f->PageControl1->setCurrentWidget(f->APTPage);
        Control<QComboBox>(f, "CBOrient")
            ->setCurrentIndex(
                Control<QComboBox>(f, "CBOrient")->findText(QStringLiteral("CAMPANILE")));
        Control<QComboBox>(f, "CBorig")
            ->setCurrentIndex(Control<QComboBox>(f, "CBorig")->findText(QStringLiteral("TRIG 12")));
        // Button3 computes the ground opening; the station north it shows is then looked for in
        // the printed report.
        Control<QPushButton>(f, "Button3")->click();
        QVERIFY2(ui.Texts().isEmpty(), qPrintable(ui.Texts().join(QLatin1Char('|'))));
        const std::string north =
            platform::qt::FromQString(Control<QLabel>(f, "XSTAZLABEL")->text());

        Control<QPushButton>(f, "StampaRisultato")->click();
        // Each print overwrites the same PDF path, so the text read here belongs to the first
        // report only.
        std::string text = PdfText(pdf);
        QVERIFY2(text.find("Calcolo di Apertura a terra") != std::string::npos, text.c_str());
        QVERIFY2(text.find("Punto Orientamento : CAMPANILE") != std::string::npos, text.c_str());
        QVERIFY2(text.find("X STAZIONE =") != std::string::npos, text.c_str());
        QVERIFY2(text.find(north) != std::string::npos, north.c_str());

        Control<QPushButton>(f, "StampaMedie")->click();
        // The second print replaces the file, so this text is the means report alone.
        text = PdfText(pdf);
        QVERIFY2(text.find("Medie delle Aperture a Terra Calcolate") != std::string::npos,
                 text.c_str());
        const std::string mean = platform::qt::FromQString(Control<QLabel>(f, "_xmed")->text());
        const size_t label = text.find("X/N Media =");
        QVERIFY2(label != std::string::npos, text.c_str());
        // The search starts at the label, so the mean must follow "X/N Media =" and not merely
        // appear somewhere earlier in the report.
        QVERIFY2(text.find(mean, label) != std::string::npos, mean.c_str());
        QCOMPARE(ui.History().back().title, QStringLiteral("Stampa Medie Aperture a terra"));
    }
};

// QTEST_MAIN builds the application and runs every private slot of the class as a test; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(OrtixPrintTest)
#include "ortixform_print_test.moc"
