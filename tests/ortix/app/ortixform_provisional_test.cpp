// The pages "Ap. a Terra" and "Snelius" of the Ortix window driven as a user drives them, on the
// offscreen platform: choosing points in the lists, pressing the buttons, switching pages, saving
// the reports through a scripted dialog interface.

#include "ortix/app/ortix_windows.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/provisional/plane_geometry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using ortix::TForm1;
using platform::qt::ScriptedUserInterface;
using platform::qt::ToQString;

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ortix::TStringGrid1;
using testsupport::Control;

// Converts a label's text so it can be compared with std::string expectations.
std::string S(const QString& s) {
    return platform::qt::FromQString(s);
}

// A Windows-1252 text as QCompare shows it.
QString Q(const std::string& s) {
    return ToQString(s);
}

// Expected reports are read as raw bytes, so line endings and the encoding are compared along with
// the text.
std::string Golden(const char* name) {
    return platform::ReadFileBytes(std::string(ORTIX_TEST_DATA_DIR "/provisional/") + name);
}

// Reads back a file that the code under test saved in the temporary directory, byte for byte like
// Golden.
std::string Saved(const QTemporaryDir& dir, const char* name) {
    return platform::ReadFileBytes(
        platform::qt::PathFromQString(dir.filePath(QString::fromLatin1(name))));
}

// The known-points table with these rows, as typed.
void TypeTable(TForm1& f, const Rows& rows) {
    // Typed afresh: the edits of an earlier table are not kept.
    if (f.KnownPointsModified()) {
        // Clearing a table that has unsaved edits asks whether to save; the answer is queued
        // before the clear so the dialog is answered without writing anything.
        dynamic_cast<platform::qt::ScriptedUserInterface&>(f.Ui()).QueueAnswer(
            QStringLiteral("Non salvare"));
    }
    // The loop inserts one row fewer than rows holds, so the cleared table is taken to keep one
    // data row; a single-row or empty Rows inserts nothing.
    f.compePag->Pulisci1Click();
    for (size_t i = 1; i < rows.size(); ++i) {
        f.compePag->Inseriscidati1Click();
    }
    // Row r goes to grid row r + 1 because row 0 is the header; only the first six entries of each
    // row are read, so every row needs at least six.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            Control<TStringGrid1>(&f, "punoti")
                ->SetCells(c, static_cast<int>(r) + 1, rows[r][static_cast<size_t>(c)]);
        }
    }
}

// A name chosen in a list, as a click on the item: the item becomes current and the list says
// it was activated, also when it was current already.
void Choose(QComboBox* list, const std::string& name) {
    // A failing QVERIFY2 here returns from Choose only; the failure is still recorded and the test
    // is reported as failed.
    const int index = list->findText(ToQString(name));
    QVERIFY2(index >= 0, name.c_str());
    list->setCurrentIndex(index);
    // setCurrentIndex signals nothing when the index does not change, so activated is emitted by
    // hand to make the page fill its fields in every case.
    Q_EMIT list->activated(index);
}

// The worked example: P (0, 0) read 100 gon right of O (1000, 0), side 100.
const Rows kWorkedExample = {
    {"PILASTRO 3", "0.000", "0.000", "100.0000", "0.00", "100.0000"},
    {"CROCE DI CITT\xC0", "1000.000", "0.000", "0.0000", "0.00", "0.00"},
};

// Three origins at one place, O due south: with equal readings the station lies beyond P,
// straight north of it at the side's length, so the norths are the three sides.
const Rows kThreeSides = {
    {"O", "-1000", "0", "50", "0.00", "0.00"},
    {"P1", "0", "0", "50", "0.00", "100.0000"},
    {"P2", "0", "0", "50", "0.00", "100.0002"},
    {"P3", "0", "0", "50", "0.00", "100.0004"},
};

// The resection's worked example.
const Rows kResection = {
    {"A", "1200", "800", "399.5167", "0.00", "0.00"},
    {"B", "-100", "1100", "92.8401", "0.00", "0.00"},
    {"CAMPANILE", "-400", "-100", "207.4334", "0.00", "0.00"},
};

// Collects one column of the list of solutions, skipping the header row; a freshly reset list
// yields one empty string, not an empty vector.
std::vector<std::string> MediaptColumn(const TForm1& f, int col) {
    auto* mediapt = Control<TStringGrid1>(&f, "mediapt");
    std::vector<std::string> out;
    for (int r = 1; r < mediapt->RowCount(); ++r) {
        out.emplace_back(mediapt->Cells(col, r));
    }
    return out;
}

}  // namespace

// init and cleanup run around every test slot, so each test starts with fresh windows and an empty
// dialog script.
class OrtixProvisionalTest : public QObject {
    Q_OBJECT

  private:
    // Declared before w_, so it is destroyed after the windows that hold a pointer to it.
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    // Borrowed from w_, and replaced on every init.
    TForm1* f_ = nullptr;

    // The page "Ap. a Terra" over the table, both points chosen.
    void GroundOpeningPage(const Rows& rows, const std::string& o, const std::string& p) {
        // op_ holds the station name, which the ground-opening page then shows in EDITSTAZ.
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("100"));
        TypeTable(*f_, rows);
        // The page is activated only after the table is typed;
        // readingLabelsTellWhichPointIsToTheRight first switches to another page so that this
        // switch is a real activation on every pass.
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        Choose(Control<QComboBox>(f_, "CBOrient"), o);
        Choose(Control<QComboBox>(f_, "CBorig"), p);
    }

  private Q_SLOTS:
    void init() {
        // A fresh interface drops the history, messages and queued answers of the previous test;
        // the windows are then created against it again.
        ui_ = ScriptedUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        f_->show();  // clicks reach shown buttons only
    }
    // Destroying the windows here keeps one test's form from outliving it while ui_ stays valid.
    void cleanup() { w_ = {}; }

    // O (1000, 0) read at 0, P (0, 0) read at 100 with a side of 100: every computed field is
    // checked, and the list and the saved report must match.
    void groundOpeningOfTheWorkedExampleFillsEveryField() {
        auto* DRLABEL = Control<QLabel>(f_, "DRLABEL");
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        GroundOpeningPage(kWorkedExample, "CROCE DI CITT\xC0", "PILASTRO 3");
        QCOMPARE(Control<QLabel>(f_, "EDITSTAZ")->text(), QStringLiteral("100"));
        // The selections copy the table's texts as they stand.
        QCOMPARE(Control<QLabel>(f_, "XOINPUT")->text(), QStringLiteral("1000.000"));
        QCOMPARE(Control<QLabel>(f_, "LOINPUT")->text(), QStringLiteral("0.0000"));
        QCOMPARE(Control<QLabel>(f_, "YPINPUT")->text(), QStringLiteral("0.000"));
        QCOMPARE(Control<QLabel>(f_, "LPINPUT")->text(), QStringLiteral("100.0000"));
        QCOMPARE(DRLABEL->text(), QStringLiteral("100.0000"));

        // Button3 computes; no message may be shown for valid data.
        QTest::mouseClick(Control<QPushButton>(f_, "Button3"), Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        // Traced: alpha = 100 - 0 = 100 gon, D = 1000, sin(epsilon) = 100 / 1000 * sin(100 gon) =
        // 0.1, so epsilon = 6.3769 and beta = 200 - 100 - 6.3769 = 93.6231; the azimuth P-S is 400
        // - 93.6231 = 306.3769, giving X = 100 * sin(6.3769 gon) = 10 and Y = -100 * cos(6.3769
        // gon) = -99.4987.
        const struct {
            QLabel* field;
            const char* text;
        } fields[] = {
            {Control<QLabel>(f_, "VALALFA"), "100.0000"},
            {DRLABEL, "100.0000"},
            {Control<QLabel>(f_, "DELTAYLABEL"), "0.0000"},
            {Control<QLabel>(f_, "DELTAXLABEL"), "1000.0000"},
            {Control<QLabel>(f_, "QUADLABEL"), "(0/+)"},
            {Control<QLabel>(f_, "AZIMUTLABEL"), "0.0000"},
            {Control<QLabel>(f_, "DISTANZALABEL"), "1000.0000"},
            {Control<QLabel>(f_, "EPSILONLABEL"), "6.3769"},
            {Control<QLabel>(f_, "BETALABEL"), "93.6231"},
            {Control<QLabel>(f_, "AZIMUTLABEL2"), "0.0000"},
            {Control<QLabel>(f_, "BETALABEL2"), "93.6231"},
            {Control<QLabel>(f_, "SEGNOLABEL"), "-"},
            {Control<QLabel>(f_, "AZCALCLABEL"), "306.3769"},
            {Control<QLabel>(f_, "XSTAZLABEL"), "10.0000"},
            {Control<QLabel>(f_, "YSTAZLABEL"), "-99.4987"},
            {Control<QLabel>(f_, "POSPLABEL"), "LETTURA A DESTRA"},
            {Control<QLabel>(f_, "POSORLABEL"), "LETTURA A SINISTRA"},
            {Control<QLabel>(f_, "AVVISOLABEL"), ""},
            {Control<QLabel>(f_, "_xmed"), "10.0000"},
            {Control<QLabel>(f_, "_ymed"), "-99.4987"},
        };
        // The object name is put before each text so that a failing compare says which field
        // differs.
        for (const auto& field : fields) {
            QCOMPARE(field.field->objectName() + QLatin1Char(' ') + field.field->text(),
                     field.field->objectName() + QLatin1Char(' ') + Q(field.text));
        }
        // A header row and one solution, whose north and east are also the means, since the mean
        // of one value is that value.
        QCOMPARE(mediapt->RowCount(), 2);
        const std::vector<std::string> row(mediapt->Data().Row(1).begin(),
                                           mediapt->Data().Row(1).end());
        QCOMPARE(row, (std::vector<std::string>{"CROCE DI CITT\xC0", "PILASTRO 3", "10.0000",
                                                "-99.4987", "0.0000", "0.0000"}));

        // The report of the single ground opening, through the save dialog.
        QTemporaryDir dir;
        // The file is queued without an extension, and the report is expected under apertura.txt.
        ui_.QueueFile(dir.filePath(QStringLiteral("apertura")));
        QTest::mouseClick(Control<QPushButton>(f_, "Button5"), Qt::LeftButton);
        // Taken after the click, so it describes the save dialog that this button raised.
        const auto& dialog = ui_.History().back().dialog;
        QCOMPARE(dialog.title, QStringLiteral("Salva Risultato Apertura a terra"));
        QCOMPARE(dialog.filter, QStringLiteral("File di testo (*.txt) | *.txt"));
        QCOMPARE(dialog.defaultExt, QStringLiteral("*.txt"));
        QVERIFY(dialog.overwritePrompt);
        QCOMPARE(Saved(dir, "apertura.txt"), Golden("apertura_esempio.txt"));
    }

    // The turn of the two readings decides which side each lies on.
    void readingLabelsTellWhichPointIsToTheRight() {
        // The two readings lie 20 gon apart across zero in both orders, so alpha is 20 either way
        // and only the side labels and the sign swap.
        const struct {
            const char* name;
            const char *lo, *lp;
            const char *orientationLabel, *originLabel, *sign;
        } cases[] = {
            {"LO 390, LP 10", "390", "10", "LETTURA A SINISTRA", "LETTURA A DESTRA", "-"},
            {"LO 10, LP 390", "10", "390", "LETTURA A DESTRA", "LETTURA A SINISTRA", "+"},
        };
        // Switching to the main page first makes the next switch to the ground-opening page an
        // activation, so every case starts from an empty page.
        for (const auto& c : cases) {
            Rows rows = kWorkedExample;
            rows[1][3] = c.lo;
            rows[0][3] = c.lp;
            f_->PageControl1->setCurrentWidget(f_->compePag);
            GroundOpeningPage(rows, "CROCE DI CITT\xC0", "PILASTRO 3");
            QTest::mouseClick(Control<QPushButton>(f_, "Button3"), Qt::LeftButton);
            // The case name is put before both sides so that a failing compare names the case.
            const QString name = QString::fromLatin1(c.name);
            QCOMPARE(name + Control<QLabel>(f_, "VALALFA")->text(),
                     name + QStringLiteral("20.0000"));
            QCOMPARE(name + Control<QLabel>(f_, "POSORLABEL")->text(),
                     name + Q(c.orientationLabel));
            QCOMPARE(name + Control<QLabel>(f_, "POSPLABEL")->text(), name + Q(c.originLabel));
            QCOMPARE(name + Control<QLabel>(f_, "SEGNOLABEL")->text(), name + Q(c.sign));
        }
    }

    // Three solutions of the example station are each saved and compared with their expected
    // reports; the means report is then saved, a cancelled save is tried, and the means are
    // transferred.
    void exampleStationReportsAndTransferMatchTheCommandLine() {
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        auto* Button14 = Control<QPushButton>(f_, "Button14");
        QTemporaryDir dir;
        ui_.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        const struct {
            const char *o, *p, *golden, *file;
        } pairs[] = {
            {"CAMPANILE", "TRIG 12", "apertura_stazione_100_1.txt", "1.txt"},
            {"CIPPO 7", "PILASTRO 3", "apertura_stazione_100_2.txt", "2.txt"},
            {"CAMPANILE", "SPIGOLO FABBR.", "apertura_stazione_100_3.txt", "3.txt"},
        };
        // Each computation adds a row to the list, so after three pairs it holds the header and
        // three solutions.
        for (const auto& pair : pairs) {
            Choose(Control<QComboBox>(f_, "CBOrient"), pair.o);
            Choose(Control<QComboBox>(f_, "CBorig"), pair.p);
            QTest::mouseClick(Control<QPushButton>(f_, "Button3"), Qt::LeftButton);
            ui_.QueueFile(dir.filePath(QString::fromLatin1(pair.file)));
            QTest::mouseClick(Control<QPushButton>(f_, "Button5"), Qt::LeftButton);
            QCOMPARE(Saved(dir, pair.file), Golden(pair.golden));
        }
        QCOMPARE(mediapt->RowCount(), 4);
        ui_.QueueFile(dir.filePath(QStringLiteral("medie.txt")));
        QTest::mouseClick(Button14, Qt::LeftButton);
        QCOMPARE(ui_.History().back().dialog.title, QStringLiteral("Salva File APT Medie"));
        QCOMPARE(ui_.History().back().dialog.filter,
                 QStringLiteral("File medie APT (*.txt) | *.txt"));
        QCOMPARE(Saved(dir, "medie.txt"), Golden("medie_stazione_100.txt"));
        // A cancelled dialog writes nothing.
        ui_.QueueCancel();
        QTest::mouseClick(Button14, Qt::LeftButton);
        QVERIFY(ui_.Texts().isEmpty());

        // "Trasferisci": the mean texts become the provisional coordinates; the list stays.
        QTest::mouseClick(Control<QPushButton>(f_, "Button4"), Qt::LeftButton);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(Control<QLineEdit>(f_, "xp_")->text(), QStringLiteral("5123.4486"));
        QCOMPARE(Control<QLineEdit>(f_, "yp_")->text(), QStringLiteral("2345.6771"));
        QCOMPARE(mediapt->RowCount(), 4);
        // The adjustment must run on the transferred coordinates without showing any message.
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
    }

    // With the three sides the norths are 100.0000, 100.0002 and 100.0004, and their mean is
    // 100.0002; deleting rows must keep the list and the deviations from the mean in step.
    void deletingSolutionsKeepsTheListAndTheMeansConsistent() {
        auto* Button3 = Control<QPushButton>(f_, "Button3");
        auto* _xmed = Control<QLabel>(f_, "_xmed");
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        auto* Button15 = Control<QPushButton>(f_, "Button15");
        GroundOpeningPage(kThreeSides, "O", "P1");
        for (const char* p : {"P1", "P2", "P3"}) {
            Choose(Control<QComboBox>(f_, "CBorig"), p);
            QTest::mouseClick(Button3, Qt::LeftButton);
        }
        QCOMPARE(MediaptColumn(*f_, 2),
                 (std::vector<std::string>{"100.0000", "100.0002", "100.0004"}));
        QCOMPARE(_xmed->text(), QStringLiteral("100.0002"));

        // The middle one, chosen in the list: mean minus each row.
        mediapt->SetRow(2);
        QTest::mouseClick(Button15, Qt::LeftButton);
        QCOMPARE(MediaptColumn(*f_, 1), (std::vector<std::string>{"P1", "P3"}));
        QCOMPARE(MediaptColumn(*f_, 4), (std::vector<std::string>{"0.0002", "-0.0002"}));
        QCOMPARE(_xmed->text(), QStringLiteral("100.0002"));

        // The first one, through the list's right-button menu: the other moves up.
        mediapt->SetRow(1);
        // The list's actions make up its right-button menu, and later steps index them by
        // position, so their order is checked.
        const QList<QAction*> options = mediapt->actions();
        QStringList captions;
        for (const QAction* option : options) {
            captions << option->text();
        }
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Elimina Risultato"), QStringLiteral("Salva Medie"),
                              QStringLiteral("Stampa Medie"), QStringLiteral("Trasferisci")}));
        // Deleting the first of two leaves only P3, whose mean is its own north, so its deviation
        // is 0.0000.
        options[0]->trigger();
        QCOMPARE(MediaptColumn(*f_, 1), std::vector<std::string>{"P3"});
        QCOMPARE(MediaptColumn(*f_, 4), std::vector<std::string>{"0.0000"});

        // The only one: the list as a freshly activated page has it.
        QTest::mouseClick(Button15, Qt::LeftButton);
        QCOMPARE(mediapt->RowCount(), 2);
        QCOMPARE(MediaptColumn(*f_, 0), std::vector<std::string>{""});
        QCOMPARE(MediaptColumn(*f_, 2), std::vector<std::string>{""});
        QVERIFY(_xmed->text().isEmpty());
        QVERIFY(Control<QLabel>(f_, "_ymed")->text().isEmpty());
        // An empty list: nothing deleted, nothing said.
        QTest::mouseClick(Button15, Qt::LeftButton);
        QCOMPARE(mediapt->RowCount(), 2);
        QVERIFY(ui_.Texts().isEmpty());
        // A new solution starts the list again from nothing.
        QTest::mouseClick(Button3, Qt::LeftButton);
        QCOMPARE(MediaptColumn(*f_, 2), std::vector<std::string>{"100.0004"});
        QCOMPARE(_xmed->text(), QStringLiteral("100.0004"));
        // The means report of a one-row list.
        QTemporaryDir dir;
        ui_.QueueFile(dir.filePath(QStringLiteral("m.txt")));
        // The actions captured above still belong to the list; index 1 is "Salva Medie", and the
        // report uses CRLF line endings.
        options[1]->trigger();
        QVERIFY(Saved(dir, "m.txt").find("X/N Media =   100.0004\r\n") != std::string::npos);
    }

    // A first computation leaves a station of 10.0000 and a one-row list; each failing case must
    // show only its message and leave them, and the side shown, untouched.
    void failuresShowTheirMessageAndChangeNothing() {
        auto* Button3 = Control<QPushButton>(f_, "Button3");
        auto* CBOrient = Control<QComboBox>(f_, "CBOrient");
        auto* DRLABEL = Control<QLabel>(f_, "DRLABEL");
        Rows rows = kWorkedExample;
        // NO SIDE has a side of 0.00 and ON O has the coordinates of O, giving the no-side and D =
        // 0 failures.
        rows.push_back({"NO SIDE", "5", "5", "10", "0.00", "0.00"});
        rows.push_back({"ON O", "1000.000", "0", "10", "0.00", "50"});
        GroundOpeningPage(rows, "CROCE DI CITT\xC0", "PILASTRO 3");
        QTest::mouseClick(Button3, Qt::LeftButton);
        const struct {
            const char* name;
            const char* orientation;  // nullptr: none chosen
            const char* origin;
            const char* message;
        } cases[] = {
            {"no orientation point", nullptr, "PILASTRO 3", "Scegli i punti da calcolare!!"},
            {"no side", "CROCE DI CITT\xC0", "NO SIDE", "Occorre almeno un lato misurato!!"},
            {"O on P", "CROCE DI CITT\xC0", "ON O",
             "I punti O e P hanno le stesse coordinate (D = 0): scegli un altro punto di "
             "orientamento!!"},
        };
        for (const auto& c : cases) {
            // The messages are cleared so that each case sees only its own.
            ui_.Clear();
            if (c.orientation == nullptr) {
                // An index of -1 leaves the orientation list with nothing chosen.
                CBOrient->setCurrentIndex(-1);
            } else {
                Choose(CBOrient, c.orientation);
            }
            Choose(Control<QComboBox>(f_, "CBorig"), c.origin);
            // The side is read after the choices fill the page, so the compare checks only what
            // the failing computation did.
            const QString side = DRLABEL->text();
            QTest::mouseClick(Button3, Qt::LeftButton);
            QCOMPARE(ui_.Texts(), QStringList{ToQString(c.message)});
            QCOMPARE(Control<QLabel>(f_, "XSTAZLABEL")->text(), QStringLiteral("10.0000"));
            QCOMPARE(Control<TStringGrid1>(f_, "mediapt")->RowCount(), 2);
            QCOMPARE(Control<QLabel>(f_, "_xmed")->text(), QStringLiteral("10.0000"));
            QCOMPARE(DRLABEL->text(), side);
        }
    }

    // A side of 1500 against D = 1000 admits two stations, so a red note must appear; a later
    // point with one station removes it.
    void aSecondPossibleStationIsNotedInRedBesideTheResult() {
        auto* Button3 = Control<QPushButton>(f_, "Button3");
        auto* AVVISOLABEL = Control<QLabel>(f_, "AVVISOLABEL");
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        Rows rows = kWorkedExample;
        rows[0][3] = "30.0000";
        rows[0][5] = "1500";
        rows.push_back({"NEAR", "0.000", "0.000", "100.0000", "0.00", "100.0000"});
        GroundOpeningPage(rows, "CROCE DI CITT\xC0", "PILASTRO 3");
        f_->show();
        QTest::mouseClick(Button3, Qt::LeftButton);
        QVERIFY(ui_.Texts().isEmpty());
        QCOMPARE(S(AVVISOLABEL->text()),
                 std::string("Attenzione: il lato P - S supera la distanza P - O; due "
                             "posizioni della stazione concordano con i dati (soluzioni 1 e 2)"));
        QVERIFY(AVVISOLABEL->isVisible());
        QCOMPARE(AVVISOLABEL->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The list takes the same north as the station field, which is solution 1.
        QCOMPARE(mediapt->Cells(2, 1), S(Control<QLabel>(f_, "XSTAZLABEL")->text()));
        // A station without doubt takes the note away.
        Choose(Control<QComboBox>(f_, "CBorig"), "NEAR");
        QTest::mouseClick(Button3, Qt::LeftButton);
        QVERIFY(AVVISOLABEL->text().isEmpty());
        QCOMPARE(mediapt->RowCount(), 3);
    }

    // Two computations give two rows; leaving the page and coming back must clear every input,
    // result and solution, and the buttons that need a current result must refuse.
    void comingBackToThePageStartsANewList() {
        auto* Button3 = Control<QPushButton>(f_, "Button3");
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        auto* DRLABEL = Control<QLabel>(f_, "DRLABEL");
        auto* xp_ = Control<QLineEdit>(f_, "xp_");
        auto* yp_ = Control<QLineEdit>(f_, "yp_");
        GroundOpeningPage(kWorkedExample, "CROCE DI CITT\xC0", "PILASTRO 3");
        QTest::mouseClick(Button3, Qt::LeftButton);
        QTest::mouseClick(Button3, Qt::LeftButton);
        QCOMPARE(mediapt->RowCount(), 3);
        // The second computation read the side the first one showed.
        QCOMPARE(DRLABEL->text(), QStringLiteral("100.0000"));
        // The station name changes while the page is inactive, and re-activation shows the new
        // name.
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("101"));
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        QCOMPARE(Control<QLabel>(f_, "EDITSTAZ")->text(), QStringLiteral("101"));
        QCOMPARE(Control<QComboBox>(f_, "CBOrient")->currentIndex(), -1);
        QCOMPARE(Control<QComboBox>(f_, "CBorig")->currentText(), QString());
        for (QLabel* input :
             {Control<QLabel>(f_, "LOINPUT"), Control<QLabel>(f_, "YOINPUT"),
              Control<QLabel>(f_, "XOINPUT"), Control<QLabel>(f_, "LPINPUT"),
              Control<QLabel>(f_, "YPINPUT"), Control<QLabel>(f_, "XPINPUT"), DRLABEL,
              Control<QLabel>(f_, "_xmed"), Control<QLabel>(f_, "_ymed")}) {
            QVERIFY2(input->text().isEmpty(), qPrintable(input->objectName()));
        }
        QCOMPARE(mediapt->RowCount(), 2);
        QCOMPARE(MediaptColumn(*f_, 2), std::vector<std::string>{""});
        // The results of the last computation leave with their inputs, and nothing is saved or
        // printed as the result of the inputs now shown.
        QVERIFY(Control<QLabel>(f_, "XSTAZLABEL")->text().isEmpty());
        ui_.Clear();
        QTest::mouseClick(Control<QPushButton>(f_, "Button5"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(f_, "StampaRisultato"), Qt::LeftButton);
        // Both the save and the print refuse with the same message, and nothing but the two
        // messages reaches the history.
        QCOMPARE(ui_.Texts(), QStringList(2, QStringLiteral("Il risultato non corrisponde ai punti "
                                                            "scelti: premi CALCOLA!!")));
        QCOMPARE(ui_.History().size(), size_t{2});  // no file dialog, no preview
        // "Trasferisci" of an empty list says so, and the main page keeps its coordinates.
        xp_->setText(QStringLiteral("1"));
        yp_->setText(QStringLiteral("2"));
        // With an empty list, transferring only shows a message; the coordinates and the current
        // page stay as they were.
        QTest::mouseClick(Control<QPushButton>(f_, "Button4"), Qt::LeftButton);
        QCOMPARE(ui_.Texts().constLast(), QStringLiteral("Nessuna soluzione da trasferire!!"));
        QCOMPARE(xp_->text(), QStringLiteral("1"));
        QCOMPARE(yp_->text(), QStringLiteral("2"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->APTPage);
    }

    // P (0, 0) read 30 gon right of O (1000, 0) at 1500 from P: two stations agree with the
    // data. The page shows both, the first in its fields and the list; choosing the second puts
    // it in their place, in the means and in the report, and "Trasferisci" carries it over.
    void twoStationsOfAGroundOpeningAreShownAndChosen() {
        // The two stations are computed independently with the test geometry helpers: the circle
        // of radius 1500 around P is intersected with a second circle through P, centred at
        // InscribedAngleCentre(o, p, 30).
        const Rows rows = {{"P", "0.000", "0.000", "30.0000", "0.00", "1500.0000"},
                           {"O", "1000.000", "0.000", "0.0000", "0.00", "0.00"}};
        const testgeo::Point p = testgeo::At(0, 0);
        const testgeo::Point o = testgeo::At(1000, 0);
        const auto both =
            testgeo::IntersectCircles(p, 1500, testgeo::InscribedAngleCentre(o, p, 30),
                                      std::abs(p - testgeo::InscribedAngleCentre(o, p, 30)));
        QVERIFY(both.has_value());
        // Solution 1 sees P-S from O under an acute angle.
        auto acuteAtO = [&](testgeo::Point s) {
            const double a = testgeo::AngleGon(o, p, s);
            return std::min(a, 400 - a) < 100;
        };
        const testgeo::Point stations[] = {acuteAtO(both->first) ? both->first : both->second,
                                           acuteAtO(both->first) ? both->second : both->first};
        auto* Soluzione1 = Control<QRadioButton>(f_, "Soluzione1");
        auto* Soluzione2 = Control<QRadioButton>(f_, "Soluzione2");
        auto* XSTAZLABEL = Control<QLabel>(f_, "XSTAZLABEL");
        auto* _xmed = Control<QLabel>(f_, "_xmed");
        GroundOpeningPage(rows, "O", "P");
        QVERIFY(Soluzione1->isHidden() && Soluzione2->isHidden());
        QTest::mouseClick(Control<QPushButton>(f_, "Button3"), Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QVERIFY(!Soluzione1->isHidden() && !Soluzione2->isHidden());
        QVERIFY(Soluzione1->isChecked());
        for (int k = 0; k < 2; ++k) {
            QRadioButton* choice = k == 0 ? Soluzione1 : Soluzione2;
            // The real part of a point is used as its north, printed to four decimals as the radio
            // texts are expected to show it.
            const QString north = QString::number(stations[k].real(), 'f', 4);
            QVERIFY2(choice->text().contains(north), qPrintable(choice->text() + " " + north));
        }
        // Choosing 2, 1, then 2 checks that the fields and the means follow the choice back and
        // forth, and leaves solution 2 chosen for the report and the transfer; the 1e-4 tolerance
        // matches the four decimals shown.
        for (int k : {2, 1, 2}) {
            QTest::mouseClick(k == 1 ? Soluzione1 : Soluzione2, Qt::LeftButton);
            QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
            const testgeo::Point s = stations[k - 1];
            QVERIFY(std::abs(XSTAZLABEL->text().toDouble() - s.real()) < 1e-4);
            QCOMPARE(Control<TStringGrid1>(f_, "mediapt")->RowCount(), 2);  // still one station
            QVERIFY(std::abs(_xmed->text().toDouble() - s.real()) < 1e-4);
        }
        // The report of the result shown names both stations and the one computed.
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("apertura.txt"));
        ui_.QueueFile(report);
        QTest::mouseClick(Control<QPushButton>(f_, "Button5"), Qt::LeftButton);
        const std::string text = platform::ReadFileBytes(platform::qt::PathFromQString(report));
        QVERIFY2(text.find("Stazione calcolata: soluzione 2") != std::string::npos, text.c_str());
        // "Trasferisci": the station chosen is the main page's provisional point.
        QTest::mouseClick(Control<QPushButton>(f_, "Button4"), Qt::LeftButton);
        QVERIFY(std::abs(Control<QLineEdit>(f_, "xp_")->text().toDouble() - stations[1].real()) <
                1e-4);
        // Back on the page, a new start: nothing to choose.
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        QVERIFY(Soluzione1->isHidden() && Soluzione2->isHidden());
    }

    // The resection points A, B and CAMPANILE are chosen or typed, the result is checked in every
    // label that shows it, transferred to the main page, and computed again after coming back.
    void snelliusFromChosenAndTypedNamesToTheMainPage() {
        auto* CBA = Control<QComboBox>(f_, "CBA");
        auto* CBB = Control<QComboBox>(f_, "CBB");
        auto* INPBNORD = Control<QLabel>(f_, "INPBNORD");
        auto* CBC = Control<QComboBox>(f_, "CBC");
        auto* INPCNORD = Control<QLabel>(f_, "INPCNORD");
        auto* Button6 = Control<QPushButton>(f_, "Button6");
        auto* nplabel = Control<QLabel>(f_, "nplabel");
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("P"));
        TypeTable(*f_, kResection);
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        Choose(CBA, "A");
        QCOMPARE(Control<QLabel>(f_, "INPANORD")->text(), QStringLiteral("1200"));
        QCOMPARE(Control<QLabel>(f_, "INPAEST")->text(), QStringLiteral("800"));
        QCOMPARE(Control<QLabel>(f_, "INPLA")->text(), QStringLiteral("399.5167"));
        // Typed letter by letter: "B" matches at once.
        QTest::keyClicks(CBB->lineEdit(), QStringLiteral("B"));
        QCOMPARE(INPBNORD->text(), QStringLiteral("-100"));
        // "BX" matches nothing and leaves b as it was.
        QTest::keyClicks(CBB->lineEdit(), QStringLiteral("X"));
        QCOMPARE(INPBNORD->text(), QStringLiteral("-100"));
        // Backspace returns the text to "B".
        QTest::keyClick(CBB->lineEdit(), Qt::Key_Backspace);
        // Typing CAMPANILE: no prefix is a name, the whole word is.
        QTest::keyClicks(CBC->lineEdit(), QStringLiteral("CAMPANIL"));
        QVERIFY(INPCNORD->text().isEmpty());
        QTest::keyClicks(CBC->lineEdit(), QStringLiteral("E"));
        QCOMPARE(INPCNORD->text(), QStringLiteral("-400"));
        QCOMPARE(Control<QLabel>(f_, "INPLC")->text(), QStringLiteral("207.4334"));

        QTest::mouseClick(Button6, Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(Control<QLabel>(f_, "alflabel")->text(), QStringLiteral("93.3234"));
        QCOMPARE(Control<QLabel>(f_, "betlabel")->text(), QStringLiteral("207.9167"));
        for (QLabel* north : {nplabel, Control<QLabel>(f_, "_np1"), Control<QLabel>(f_, "_np2")}) {
            QCOMPARE(north->text(), QStringLiteral("200.0007"));
        }
        for (QLabel* east : {Control<QLabel>(f_, "eplabel"), Control<QLabel>(f_, "_ep1"),
                             Control<QLabel>(f_, "_ep2"), Control<QLabel>(f_, "_ep3")}) {
            QCOMPARE(east->text(), QStringLiteral("300.0005"));
        }

        QTest::mouseClick(Control<QPushButton>(f_, "Button7"), Qt::LeftButton);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(Control<QLineEdit>(f_, "xp_")->text(), QStringLiteral("200.0007"));
        QCOMPARE(Control<QLineEdit>(f_, "yp_")->text(), QStringLiteral("300.0005"));

        // Back on the page: the lists still show the names, the inputs are empty; choosing the
        // same names again fills them again.
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        QCOMPARE(CBC->currentText(), QStringLiteral("CAMPANILE"));
        QVERIFY(INPCNORD->text().isEmpty());
        QVERIFY(nplabel->text().isEmpty());
        Choose(CBA, "A");
        Choose(CBB, "B");
        Choose(CBC, "CAMPANILE");
        QTest::mouseClick(Button6, Qt::LeftButton);
        QCOMPARE(nplabel->text(), QStringLiteral("200.0007"));
    }

    // Each case resets the page, puts a marker in the north label and expects exactly one message;
    // the marker must survive, and the transfer must refuse.
    void snelliusFailuresShowNothing() {
        auto* nplabel = Control<QLabel>(f_, "nplabel");
        auto* xp_ = Control<QLineEdit>(f_, "xp_");
        Rows rows = kResection;
        // IN LINE has the same reading as A, so the angle between a and b is close to zero.
        rows.push_back({"IN LINE", "2400", "1600", "399.5167", "0.00", "0.00"});
        TypeTable(*f_, rows);
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        const struct {
            const char* name;
            const char *a, *b, *c;
            const char* messageStart;
        } cases[] = {
            {"a and b read alike", "A", "IN LINE", "CAMPANILE", "ALFA (a p b) \xE8 quasi 0"},
            // A point not chosen: the input is empty, which is no number.
            {"c not chosen", "A", "B", nullptr, "'' is not a valid floating point value (EST c)"},
        };
        for (const auto& c : cases) {
            // Leaving and re-activating the page empties its inputs, so c stays empty when it is
            // not chosen.
            f_->PageControl1->setCurrentWidget(f_->compePag);
            f_->PageControl1->setCurrentWidget(f_->SnelPage);
            // A marker text that a failing computation must leave in place.
            nplabel->setText(QStringLiteral("earlier"));
            ui_.Clear();
            Choose(Control<QComboBox>(f_, "CBA"), c.a);
            Choose(Control<QComboBox>(f_, "CBB"), c.b);
            if (c.c != nullptr) {
                Choose(Control<QComboBox>(f_, "CBC"), c.c);
            }
            QTest::mouseClick(Control<QPushButton>(f_, "Button6"), Qt::LeftButton);
            QCOMPARE(ui_.Texts().size(), 1);
            QVERIFY2(ui_.Texts()[0].startsWith(ToQString(c.messageStart)), c.name);
            QCOMPARE(nplabel->text(), QStringLiteral("earlier"));
            QVERIFY(Control<QLabel>(f_, "alflabel")->text().isEmpty());
            // What the page still shows is not the inputs' result: it does not go to the main
            // page.
            xp_->setText(QStringLiteral("1"));
            QTest::mouseClick(Control<QPushButton>(f_, "Button7"), Qt::LeftButton);
            QCOMPARE(
                ui_.Texts().constLast(),
                QStringLiteral("Il risultato non corrisponde ai punti scelti: premi CALCOLA!!"));
            QCOMPARE(xp_->text(), QStringLiteral("1"));
        }
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test, with init and cleanup
// around each; the moc include is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(OrtixProvisionalTest)
#include "ortixform_provisional_test.moc"
