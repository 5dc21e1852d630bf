// The field-book and coordinate commands of the Ortix window and the transfer to known points,
// driven through scripted dialogs on the offscreen platform.

#include "ortix/adjustment/adjustment.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using testsupport::Control;

namespace {

// Collects one column from row 1 to the last row, leaving out row 0; a grid whose RowCount() is 1
// gives an empty vector, which is how the tests check that a table holds no data.
std::vector<std::string> Column(const TStringGrid* g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g->RowCount(); ++r) {
        out.emplace_back(g->Cells(col, r));
    }
    return out;
}

// The file is written inside dir, so it goes away with the QTemporaryDir at the end of the test;
// the returned path is what gets queued as the dialog's answer.
QString Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    platform::WriteFileAtomic(platform::qt::PathFromQString(path), bytes);
    return path;
}

// ORTIX_EXAMPLES_DIR is a string literal joined at compile time, so the path is absolute only if
// the build defines it that way.
QString Example(const char* name) {
    return QStringLiteral(ORTIX_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Pads on the left to 16 characters, e.g. "S" becomes 15 spaces and "S", so each field of a record
// starts at a fixed column.
std::string Field16(const std::string& s) {
    return std::string(16 - s.size(), ' ') + s;
}

// An SDR33 observation record of station S.
std::string Sdr33(const std::string& target, const std::string& dist, const std::string& zenith,
                  const std::string& hz) {
    // The station field is always "S", which is why the test sets the station name op_ to "S"
    // before loading such a book.
    return "09F1" + Field16("S") + Field16(target) + Field16(dist) + Field16(zenith) + Field16(hz) +
           "\r\n";
}

const std::string kSdr33Header = "00NMSDR33 V04-04.34    11-Dic-26 09:12  221111\r\n";

// The file dialog shown last.
platform::qt::FileDialog LastDialog(const ScriptedUserInterface& ui) {
    // Walks the history from newest to oldest, so a test that opened several dialogs sees the
    // latest; with no dialog at all it returns a default FileDialog.
    for (auto it = ui.History().rbegin(); it != ui.History().rend(); ++it) {
        if (it->kind == ScriptedUserInterface::Shown::Kind::Dialog) {
            return it->dialog;
        }
    }
    return {};
}

}  // namespace

class OrtixFilesTest : public QObject {
    Q_OBJECT

  private:
    // Answers the dialogs from the files queued with QueueFile or QueueCancel and records every
    // message text and dialog shown.
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    // Borrowed from w_.Form1; it dangles after cleanup() resets w_ until the next init() sets it
    // again.
    TForm1* f_ = nullptr;

  private Q_SLOTS:
    void init() {
        // A fresh interface per test keeps History() and Texts() empty at the start, which the
        // size checks below rely on.
        ui_ = ScriptedUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    void fieldBookNeedsAStationFirst() {
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        QCOMPARE(ui_.Texts(), QStringList{QStringLiteral("Inserisci il nome della Stazione!!")});
        // The message is the only entry, so the file dialog never opened while the station name
        // was empty.
        QCOMPARE(ui_.History().size(), size_t{1});  // no dialog was shown
    }

    void fieldBookFillsTheTableAndShowsItsPage() {
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        QTemporaryDir dir;
        const QString book = Write(dir, "rilievo.SDR",
                                   kSdr33Header + Sdr33("A", "25.5", "100.0000", "12.3456") +
                                       Sdr33("B", "", "100.0000", "80.0000"));
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("S"));
        ui_.QueueFile(book);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        // On failure the joined messages become the report, so an unexpected error text shows up
        // in the test log.
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        const platform::qt::FileDialog dialog = LastDialog(ui_);
        QCOMPARE(dialog.title, QStringLiteral("Carica un libretto"));
        QCOMPARE(dialog.filter,
                 QStringLiteral("Libretto SDR (*.sdr) | *.sdr|Libretto Pregeo (*.dat) | "
                                "*.dat|Libretto GSI (*.gsi) | *.gsi"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        QCOMPARE(Control<QLabel>(f_, "Label18")->text(),
                 QStringLiteral("Dati letti dalla Stazione S"));
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"A", "B"}));
        // B's empty distance comes back as "0.00", while A's keeps the text read from the file.
        QCOMPARE(Column(sdr, 3), (std::vector<std::string>{"25.5", "0.00"}));
        // The same values as column 3 written with three decimals: 25.5 becomes "25.500".
        QCOMPARE(Column(sdr, 4), (std::vector<std::string>{"25.500", "0.000"}));

        // A bad zenith: the error, and the table as it was.
        const QString bad = Write(dir, "bad.sdr", kSdr33Header + Sdr33("C", "10", "", "1.0"));
        ui_.QueueFile(bad);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        QCOMPARE(
            ui_.Texts().constLast(),
            QStringLiteral("Riga 2 del libretto, lettura zenitale: '' non \u00e8 un numero!!"));
        // A failing book leaves the rows of the previous load untouched rather than a partial
        // table.
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"A", "B"}));

        // Cancelling the dialog changes nothing.
        f_->PageControl1->setCurrentWidget(f_->compePag);
        ui_.QueueCancel();
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"A", "B"}));
    }

    void cancelledLoadsLeaveTheTablesAsTheyWere() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        QTemporaryDir dir;
        std::string bytes;
        // 20000 lines make the load long enough to report progress at least twice, so the cancel
        // at the second update happens mid-load.
        for (int i = 0; i < 20000; ++i) {
            bytes += "P" + std::to_string(i) + ",1,2,3,d\r\n";
        }
        const QString big = Write(dir, "big.asp", bytes);
        coordi->SetCells(0, 1, "keep");
        ui_.CancelProgressAt(2);
        ui_.QueueFile(big);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
        QVERIFY(ui_.ProgressUpdates() >= 2);
        // Only the row set before the load is left, so nothing read before the cancel was kept.
        QCOMPARE(Column(coordi, 0), std::vector<std::string>{"keep"});
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        // A cancel made by the user shows no message.
        QVERIFY(ui_.Texts().isEmpty());
    }

    void coordinatesSaveEastBeforeNorthAndLoadByAppending() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        QTemporaryDir dir;
        coordi->SetCells(0, 1, "P1");
        coordi->SetCells(1, 1, "5");
        coordi->SetCells(2, 1, "7");
        coordi->SetCells(3, 1, "2");
        coordi->SetCells(4, 1, "pillar");
        // The name has no extension; the save adds ".asp", as the path read back shows.
        ui_.QueueFile(dir.filePath(QStringLiteral("punti")));
        f_->LibPag->Handle(&ortix::FieldBookPage::SalvaCoordinate1Click);
        QCOMPARE(LastDialog(ui_).title, QStringLiteral("Salva File coordinate"));
        const std::string saved =
            platform::qt::PathFromQString(dir.filePath(QStringLiteral("punti.asp")));
        // Column 2 (7) is written before column 1 (5), and each line ends with CR LF.
        QCOMPARE(platform::ReadFileBytes(saved), std::string("P1,7,5,2,pillar\r\n"));

        // Called directly rather than through Handle; after it the load leaves exactly the three
        // file rows, so no earlier data row survives.
        f_->LibPag->Button13Click();
        // Lines end in bare CR; B's last field holds a comma, and C has only three fields, to
        // check that both still become rows.
        const QString three = Write(dir, "tre.asp", "A,1,2,3,x\rB,4,5,6,muro, lato nord\rC,7,8\r");
        ui_.QueueFile(three);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
        QCOMPARE(LastDialog(ui_).title, QStringLiteral("Carica un File di coordinate note"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B", "C"}));
        // The second field of each line lands in column 1, the reverse of the order used when
        // saving.
        QCOMPARE(Column(coordi, 1), (std::vector<std::string>{"2", "5", "8"}));
        // Everything after the fourth comma stays one cell, comma included.
        QCOMPARE(Column(coordi, 4), (std::vector<std::string>{"x", "muro, lato nord", "8"}));
        ui_.QueueFile(three);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
        // A second load adds rows instead of replacing the table.
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
    }

    void transferPairsByNameInCoordinatesOrder() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        // No coordinates: nothing at all happens.
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        // Row 0 is the header, so a count of 1 means no coordinates.
        coordi->SetRowCount(1);
        punoti->SetCells(0, 1, "keep");
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        // The known points keep their row and the page stays, so the transfer did nothing.
        QCOMPARE(Column(punoti, 0), std::vector<std::string>{"keep"});

        coordi->SetRowCount(4);
        const char* names[] = {"A", "B", "C"};
        for (int r = 1; r <= 3; ++r) {
            coordi->SetCells(0, r, names[r - 1]);
            coordi->SetCells(1, r, std::to_string(100 * r));
            coordi->SetCells(2, r, std::to_string(200 * r));
        }
        sdr->SetRowCount(4);
        const char* readings[][3] = {
            {"C", "30.0", "3.000"}, {"A", "10.0", "1.000"}, {"A", "11.0", "1.100"}};
        for (int r = 1; r <= 3; ++r) {
            sdr->SetCells(0, r, readings[r - 1][0]);
            sdr->SetCells(1, r, readings[r - 1][1]);
            sdr->SetCells(4, r, readings[r - 1][2]);
        }
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        // Rows follow the coordinates' order (A before C), each reading of a name gets its own
        // row, and B, which has no reading, is left out.
        QCOMPARE(Column(punoti, 0), (std::vector<std::string>{"A", "A", "C"}));
        // Column 1 of each known point is copied from column 1 of its coordinate row: A 100, C
        // 300.
        QCOMPARE(Column(punoti, 1), (std::vector<std::string>{"100", "100", "300"}));
        QCOMPARE(Column(punoti, 3), (std::vector<std::string>{"10.0", "11.0", "30.0"}));
        // Column 4 is filled with "0.00" whatever the reading holds.
        QCOMPARE(Column(punoti, 4), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
        QCOMPARE(Column(punoti, 5), (std::vector<std::string>{"1.000", "1.100", "3.000"}));
    }

    void fieldBookAndCoordinatesAdjustLikeTheSameDataTypedByHand() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* Y_ = Control<QLabel>(f_, "Y_");
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("100"));
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5123.40"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("2345.70"));
        ui_.QueueFile(Example("rilievo-100.sdr"));
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        ui_.QueueFile(Example("capisaldi.asp"));
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        // A header row plus the nine observations of the example book.
        QCOMPARE(Control<TStringGrid1>(f_, "sdr")->RowCount(), 10);
        QCOMPARE(Column(punoti, 0),
                 (std::vector<std::string>{"VERTICE 21", "TRIG 12", "CIPPO 7", "CAMPANILE",
                                           "PILASTRO 3", "SPIGOLO FABBR."}));

        // The same observations typed into a table by hand.
        platform::TextGrid typed = punoti->Data();
        ortix::AdjustmentTexts byHand = ortix::NewAdjustmentTexts();
        // The same adjustment run on the known-point table with the typed coordinates, so the
        // labels must equal the texts it produces.
        ortix::RunAdjustment(typed, {"", "5123.40", "2345.70"}, byHand);
        // Label x_ shows the north value and Y_ the east value.
        QCOMPARE(platform::qt::FromQString(x_->text()), byHand.north);
        QCOMPARE(platform::qt::FromQString(Y_->text()), byHand.east);
        QCOMPARE(platform::qt::FromQString(Control<QLabel>(f_, "ema_")->text()), byHand.unitError);
        // The field book was made from the station (5123.456, 2345.678).
        QVERIFY(std::abs(x_->text().toDouble() - 5123.456) < 0.02);
        QVERIFY(std::abs(Y_->text().toDouble() - 2345.678) < 0.02);
    }
};

// Creates the application and runs each private slot as a test, with init() before and cleanup()
// after each.
QTEST_MAIN(OrtixFilesTest)
#include "ortixform_files_test.moc"
