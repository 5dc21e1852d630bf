// The Ortix main window driven as a user drives it, on the offscreen platform: typing tables,
// pressing buttons, switching pages, answering file dialogs through a scripted interface.

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <string>
#include <vector>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using platform::qt::ToQString;
using testsupport::Control;

namespace {

// Converts through the platform helper so that label texts can be compared with the std::string
// values the grids and the core return.
std::string S(const QString& s) {
    return platform::qt::FromQString(s);
}

// Only ASCII names are passed here, so fromLatin1 yields them unchanged.
QString Path(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromLatin1(name));
}

// The cells of column col, data rows only.
std::vector<std::string> Column(const TStringGrid* g, int col) {
    // Row 0 of every grid holds the column headers, so the copy starts at row 1. A freshly cleared
    // grid with RowCount 2 gives a one-element vector.
    std::vector<std::string> out;
    for (int r = 1; r < g->RowCount(); ++r) {
        out.emplace_back(g->Cells(col, r));
    }
    return out;
}

// Fills punoti with the rows (name, north, east, direction, bearing, side), as typed.
void TypeTable(TForm1& f, const std::vector<std::vector<std::string>>& rows) {
    // Clears the table, grows it to one data row per entry, then writes each cell through the item
    // model. Model row r is grid row r+1, because the header row is not part of the model: model
    // index (2, 5) is Cells(5, 3).
    auto* punoti = Control<TStringGrid1>(&f, "punoti");
    // Typed afresh: the edits of an earlier table are not kept.
    if (f.KnownPointsModified()) {
        // The clear asks whether to save a modified table. This queued answer declines, so the
        // clear goes on. The interface is the scripted one handed to CreateOrtixWindows in init,
        // so the reference cast succeeds; any other type would throw std::bad_cast.
        dynamic_cast<platform::qt::ScriptedUserInterface&>(f.Ui()).QueueAnswer(
            QStringLiteral("Non salvare"));
    }
    // After the clear the table holds exactly one data row (RowCount 2), so one row fewer than
    // rows.size() has to be inserted.
    f.compePag->Pulisci1Click();
    // For kThreePoints this makes two inserts and RowCount 4.
    for (size_t i = 1; i < rows.size(); ++i) {
        f.compePag->Inseriscidati1Click();
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        // Each row entry must hold at least six strings; the index is not checked.
        for (int c = 0; c < 6; ++c) {
            const QModelIndex index = punoti->model()->index(static_cast<int>(r), c);
            // Setting EditRole through the model goes the way an editor's commit goes, not through
            // SetCells.
            punoti->model()->setData(index, ToQString(rows[r][static_cast<size_t>(c)]),
                                     Qt::EditRole);
        }
    }
}

// Three known points in the column order TypeTable writes. Tests below compare against these exact
// texts: Cells(1, 1) is "1100.000", and the side of C is "0.00" until a test overwrites it.
const std::vector<std::vector<std::string>> kThreePoints = {
    {"A", "1100.000", "1000.000", "350.0000", "0.00", "100.0000"},
    {"B", "1000.000", "1100.000", "50.0010", "0.00", "100.0020"},
    {"C", "900.000", "1000.000", "149.9990", "0.00", "0.00"},
};

}  // namespace

// Each slot runs on a set of windows that init has just created and cleanup releases, so no test
// sees another's state.
class OrtixFormTest : public QObject {
    Q_OBJECT

  private:
    // Records every message (Texts) and dialog (History) and hands out queued answers, files and
    // cancels. It is declared before w_, so the windows are destroyed before the interface they
    // were given.
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    // Non-owning; it points into w_.Form1 and is only valid between init and cleanup.
    TForm1* f_ = nullptr;

  private Q_SLOTS:
    void init() {
        // Dropping what the previous test queued or recorded lets checks such as Texts().isEmpty()
        // see only this test's messages.
        ui_.Clear();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    // Assigning an empty set releases the windows created by init.
    void cleanup() { w_ = {}; }

    // Checks the state right after creation: the window size, the title, five pages with the first
    // one current, the padded header texts (compared with their spaces), and one data row whose
    // numeric cells read "0.00" while the name is empty.
    void startsWithItsCaptionPagesHeadersAndOneDefaultRow() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* Matrice = Control<TStringGrid>(f_, "Matrice");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        auto* op_ = Control<QLineEdit>(f_, "op_");
        f_->show();
        QCOMPARE(f_->size(), QSize(800, 600));
        QVERIFY(f_->windowTitle().startsWith(
            QStringLiteral("COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO - V. 2.1.1.2 - ")));
        QCOMPARE(f_->PageControl1->count(), 5);
        QCOMPARE(f_->PageControl1->tabText(0), QStringLiteral("Compensazione Planimetrica"));
        QCOMPARE(f_->PageControl1->tabText(1), QStringLiteral("Libretto e Coordinate"));
        QCOMPARE(f_->PageControl1->tabText(2), QStringLiteral("Ap. a Terra"));
        QCOMPARE(f_->PageControl1->tabText(3), QStringLiteral("Snelius"));
        QCOMPARE(f_->PageControl1->tabText(4), QStringLiteral("Rilievo"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(punoti->RowCount(), 2);
        QCOMPARE(punoti->Cells(0, 0), std::string("          NOME           "));
        QCOMPARE(punoti->Cells(5, 0), std::string("    Lato  "));
        // One data row, so the column has one entry.
        QCOMPARE(Column(punoti, 1), std::vector<std::string>{"0.00"});
        QCOMPARE(punoti->Cells(0, 1), std::string());
        QCOMPARE(Matrice->Cells(6, 0), std::string(" Res. Lin."));
        QCOMPARE(Control<TStringGrid>(f_, "Risultati")->Cells(3, 0), std::string(" Anomalia "));
        QCOMPARE(sdr->Cells(1, 0), std::string(" Lett. Azimut."));
        QCOMPARE(coordi->Cells(3, 0), std::string("    Q    "));
        QCOMPARE(Control<TStringGrid1>(f_, "mediapt")->Cells(0, 0),
                 std::string("    Orientamento    "));
        QCOMPARE(f_->TitleText(), std::string("COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO"));
        QVERIFY(op_->text().isEmpty());
        QVERIFY(Control<QLabel>(f_, "x_")->text().isEmpty());
        // The known-points grid accepts edits; the result matrix accepts none.
        QVERIFY(!punoti->editTriggers().testFlag(QAbstractItemView::NoEditTriggers));
        QCOMPARE(Matrice->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The columns' minimum widths; they widen to fill the view.
        QVERIFY(punoti->horizontalHeader()->sectionSize(0) >= 121);
        QVERIFY(sdr->horizontalHeader()->sectionSize(0) >= 125);
        QVERIFY(coordi->horizontalHeader()->sectionSize(0) >= 150);
        QVERIFY(Matrice->horizontalHeader()->sectionSize(0) >= 105);
        QCOMPARE(op_->toolTip(), QStringLiteral("La stazione da compensare"));
        // The '&' mnemonic marker is stripped before comparing the caption.
        QCOMPARE(Control<QPushButton>(f_, "Button1")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Calcola"));
    }

    void typedTableAdjustsAndShowsEveryResult() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* Y_ = Control<QLabel>(f_, "Y_");
        auto* Risultati = Control<TStringGrid>(f_, "Risultati");
        f_->show();
        // The station's starting coordinates. They are passed to the core below as the same texts.
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("999.5"));
        TypeTable(*f_, kThreePoints);
        // One cell typed with the keyboard: the grid edits on the first key.
        punoti->setFocus();
        // Model index (2, 5) is Cells(5, 3): the side of point C.
        punoti->setCurrentIndex(punoti->model()->index(2, 5));
        // The first key both opens the editor and enters "1". The rest is typed into the editor,
        // which is a child QLineEdit of the grid.
        QTest::keyClicks(punoti, QStringLiteral("1"));
        auto* editor = punoti->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("00.0010"));
        // The cell follows the typing: a menu command during the edit reads what is shown.
        QCOMPARE(punoti->Cells(5, 3), std::string("100.0010"));
        // Return commits the edit and closes the editor.
        QTest::keyClick(editor, Qt::Key_Return);

        QTest::mouseClick(Control<QPushButton>(f_, "Button1"), Qt::LeftButton);
        // Any message would mean the run failed; on failure they are printed joined by '|'.
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));

        // The page shows exactly what the core computes from the same texts.
        ortix::AdjustmentTexts expected = ortix::NewAdjustmentTexts();
        // Runs the core on the same cell data and station texts. The first text is empty, as op_
        // is never set in this test.
        ortix::RunAdjustment(punoti->Data(), {"", "1000.5", "999.5"}, expected);
        QCOMPARE(S(Control<QLabel>(f_, "n_")->text()), std::string("3"));
        QCOMPARE(S(Control<QLabel>(f_, "ni_")->text()), std::string("3"));
        QCOMPARE(S(Control<QLabel>(f_, "ne_")->text()), std::string("0"));
        QCOMPARE(S(Control<QLabel>(f_, "nl_")->text()), std::string("3"));
        QCOMPARE(S(x_->text()), expected.north);
        QCOMPARE(S(Y_->text()), expected.east);
        QCOMPARE(S(Control<QLabel>(f_, "ema_")->text()), expected.unitError);
        QCOMPARE(S(Control<QLabel>(f_, "_semag")->text()), expected.semiMajor);
        QCOMPARE(Control<TStringGrid>(f_, "Matrice")->RowCount(), expected.equations.RowCount());
        // A header row plus one row per known point.
        QCOMPARE(Risultati->RowCount(), 4);
        for (int r = 1; r < 4; ++r) {
            QCOMPARE(Risultati->Cells(5, r), expected.adjustedObservations.Cell(5, r));
        }
        // The station is near (1000, 1000): the data were made from it.
        QVERIFY(std::abs(std::stod(S(x_->text())) - 1000.0) < 0.01);
        QVERIFY(std::abs(std::stod(S(Y_->text())) - 1000.0) < 0.01);
        // North is shown with four decimals and its error with five; for example "1000.0001" has
        // "0001" after the point.
        QCOMPARE(x_->text().section(QLatin1Char('.'), 1).size(), 4);
        QCOMPARE(Control<QLabel>(f_, "emx_")->text().section(QLatin1Char('.'), 1).size(), 5);
    }

    // Checks what a failed run leaves behind: the row-count guard, and a cell that does not
    // convert.
    void guardAndConversionErrorsLeaveTheStatesTheyReach() {
        auto* _men = Control<QLabel>(f_, "_men");
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* Matrice = Control<TStringGrid>(f_, "Matrice");
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("999.5"));
        TypeTable(*f_, kThreePoints);
        // The handlers run through Handle; the checks below read the messages left in ui_.
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        // A successful run fills _men; this text is kept to show that the failed run later empties
        // it.
        const QString men = _men->text();
        QVERIFY(!men.isEmpty());

        // Fewer than three rows: the message and nothing else.
        f_->compePag->cancellaDato1Click();
        // Kept to prove the guard leaves the previous result on screen.
        const QString x = x_->text();
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(!ui_.Texts().isEmpty());
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Inserisci i dati per il calcolo!! Servono almeno tre punti "
                                "noti: la tabella ne ha due."));
        QCOMPARE(x_->text(), x);

        // A bad cell: reset display, counts untouched, no ellipse of the previous run.
        TypeTable(*f_, kThreePoints);
        // Column 2 of row 2 is B's east ("Y / E"). "12,5" has a comma, so conversion fails, and
        // the message names that row, column and text.
        Control<TStringGrid1>(f_, "punoti")->SetCells(2, 2, "12,5");
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Errore di conversione Stringa!! (riga 2, colonna \"Y / E\": "
                                "'12,5')"));
        QVERIFY(x_->text().isEmpty());
        QVERIFY(Control<QLabel>(f_, "ema_")->text().isEmpty());
        // The matrix is reset to the header plus one row whose first cell is a single space.
        QCOMPARE(Matrice->RowCount(), 2);
        QCOMPARE(Matrice->Cells(0, 1), std::string(" "));
        QCOMPARE(Control<TStringGrid>(f_, "Risultati")->RowCount(), 2);
        QVERIFY(!men.isEmpty());
        // `men` was non-empty after the good run; now the label is empty.
        QVERIFY(_men->text().isEmpty());
    }

    // Checks the known-points row handlers: inserting adds a row and selects it, deleting removes
    // the current row, and clearing or deleting the last row leaves one default row.
    void knownPointsTableHandlersKeepOneRow() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        // Three inserts on the single default row give RowCount 5, with the last added row (4)
        // current.
        f_->compePag->Inseriscidati1Click();
        f_->compePag->Inseriscidati1Click();
        f_->compePag->Inseriscidati1Click();
        QCOMPARE(punoti->RowCount(), 5);
        QCOMPARE(punoti->Row(), 4);
        QCOMPARE(Column(punoti, 0), (std::vector<std::string>{"", "", "", ""}));
        QCOMPARE(Column(punoti, 4), (std::vector<std::string>(4, "0.00")));
        for (int r = 1; r <= 4; ++r) {
            punoti->SetCells(0, r, "P" + std::to_string(r));
        }
        // Selecting row 2 makes the delete remove P2, leaving P1, P3 and P4 in order.
        punoti->SetRow(2);
        f_->compePag->cancellaDato1Click();
        QCOMPARE(Column(punoti, 0), (std::vector<std::string>{"P1", "P3", "P4"}));
        // The table was edited, so the clear asks whether to save; this answer declines.
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        f_->compePag->Pulisci1Click();
        QCOMPARE(punoti->RowCount(), 2);
        QCOMPARE(punoti->Row(), 1);
        QCOMPARE(Column(punoti, 3), std::vector<std::string>{"0.00"});
        punoti->SetCells(0, 1, "X");
        punoti->SetCells(3, 1, "12.5");
        f_->compePag->cancellaDato1Click();  // the last row is reset, not removed
        QCOMPARE(punoti->RowCount(), 2);
        QCOMPARE(punoti->Cells(0, 1), std::string());
        QCOMPARE(punoti->Cells(3, 1), std::string("0.00"));
    }

    // Same checks for the coordinates table on the field-book page: InserisciDati2Click adds,
    // Button9Click deletes the current row, Button13Click clears. Unlike punoti, its new rows
    // leave column 1 empty.
    void coordinatesTableHandlersKeepOneRow() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        f_->LibPag->InserisciDati2Click();
        f_->LibPag->InserisciDati2Click();
        QCOMPARE(coordi->RowCount(), 4);
        QCOMPARE(Column(coordi, 1), (std::vector<std::string>{"", "", ""}));
        coordi->SetCells(0, 1, "A");
        coordi->SetCells(0, 2, "B");
        coordi->SetCells(0, 3, "C");
        coordi->SetRow(1);
        f_->LibPag->Button9Click();
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"B", "C"}));
        // Button13Click asks about the edited table as the known-points clear does; this answer
        // declines.
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        f_->LibPag->Button13Click();
        QCOMPARE(coordi->RowCount(), 2);
        QCOMPARE(coordi->Cells(0, 1), std::string());
        coordi->SetCells(4, 1, "pilastro");
        f_->LibPag->Button9Click();
        QCOMPARE(coordi->RowCount(), 2);
        QCOMPARE(coordi->Cells(4, 1), std::string());
    }

    // The station's edits type into the station the pages share, which shows every change in
    // them again: what the user types stays as typed, with the cursor where it was, and the
    // other pages read it.
    void typingTheStationKeepsTheTextAndTheCursor() {
        f_->show();
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* xp_ = Control<QLineEdit>(f_, "xp_");
        // Each case puts `before` in the edit, sets the cursor to `at`, types `typed`, and expects
        // `after` with the cursor at at + typed.size(). For example, "100" with the cursor at 1
        // and "A" typed gives "1A00" with the cursor at 2. A comma typed into xp_ is shown as '.',
        // giving "51.23" with the cursor at 3.
        const struct {
            const char* name;
            QLineEdit* edit;
            QString before;
            int at;
            QString typed;
            QString after;
            const char* station;  // the name the field-book page shows; null: not the name
        } cases[] = {
            {"a letter in the middle of the name", op_, QStringLiteral("100"), 1,
             QStringLiteral("A"), QStringLiteral("1A00"), "1A00"},
            {"a letter no file can hold", op_, QStringLiteral("P"), 1, QStringLiteral("Ł"),
             QStringLiteral("PŁ"), "P?"},
            {"a comma in the middle of the north", xp_, QStringLiteral("5123"), 2,
             QStringLiteral(","), QStringLiteral("51.23"), nullptr},
        };
        for (const auto& c : cases) {
            // The previous case may have left the field-book page showing, so each case starts
            // from the main page.
            f_->PageControl1->setCurrentWidget(f_->compePag);
            c.edit->setText(c.before);
            c.edit->setFocus();
            c.edit->setCursorPosition(c.at);
            // As the keyboard delivers them, also characters with no key of their own.
            for (const QChar ch : c.typed) {
                // Key_unknown with the character as text delivers it the way input with no key
                // code of its own arrives.
                QTest::sendKeyEvent(QTest::Click, c.edit, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
            QCOMPARE(c.edit->text(), c.after);
            // The case name labels the failure.
            QVERIFY2(c.edit->cursorPosition() == c.at + c.typed.size(), c.name);
            if (c.station != nullptr) {
                // Switching to the field-book page refreshes Label18 from the shared station.
                f_->PageControl1->setCurrentWidget(f_->LibPag);
                QCOMPARE(S(Control<QLabel>(f_, "Label18")->text()),
                         std::string("Dati letti dalla Stazione ") + c.station);
            }
        }
    }

    // Each page, when entered, refreshes its station text, its name lists and the results it owns
    // from the shared tables and station, clearing what it had shown before.
    void pageChangesResetWhatTheyOwn() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* Label18 = Control<QLabel>(f_, "Label18");
        auto* CBOrient = Control<QComboBox>(f_, "CBOrient");
        auto* CBorig = Control<QComboBox>(f_, "CBorig");
        auto* LOINPUT = Control<QLabel>(f_, "LOINPUT");
        auto* _xmed = Control<QLabel>(f_, "_xmed");
        auto* mediapt = Control<TStringGrid1>(f_, "mediapt");
        auto* CBB = Control<QComboBox>(f_, "CBB");
        auto* INPBNORD = Control<QLabel>(f_, "INPBNORD");
        auto* nplabel = Control<QLabel>(f_, "nplabel");
        op_->setText(QStringLiteral("100"));
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        QCOMPARE(Label18->text(), QStringLiteral("Dati letti dalla Stazione 100"));
        op_->clear();
        // Leaving and re-entering the field-book page is what refreshes the label; the cleared
        // name gives an empty suffix.
        f_->PageControl1->setCurrentWidget(f_->compePag);
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        QCOMPARE(Label18->text(), QStringLiteral("Dati letti dalla Stazione "));

        // An empty table offers one empty name.
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        QCOMPARE(CBOrient->count(), 1);
        QCOMPARE(CBOrient->itemText(0), QString());
        QCOMPARE(CBorig->count(), 1);

        TypeTable(*f_, kThreePoints);
        LOINPUT->setText(QStringLiteral("12.3"));
        _xmed->setText(QStringLiteral("1.0000"));
        // These rows, the cell and the two labels are set so the next page entry can be seen to
        // reset them.
        mediapt->SetRowCount(4);
        mediapt->SetCells(0, 1, "A");
        f_->PageControl1->setCurrentWidget(f_->compePag);
        // Re-entering the page rebuilds the lists from the three typed names, and none is selected
        // (index -1).
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        QCOMPARE(Control<QLabel>(f_, "EDITSTAZ")->text(), QString());
        QCOMPARE(CBOrient->count(), 3);
        QCOMPARE(CBorig->itemText(2), QStringLiteral("C"));
        QCOMPARE(CBOrient->currentIndex(), -1);
        QVERIFY(LOINPUT->text().isEmpty());
        QVERIFY(_xmed->text().isEmpty());
        // The average table is back to the header plus one empty row.
        QCOMPARE(mediapt->RowCount(), 2);
        QCOMPARE(mediapt->Cells(0, 1), std::string());

        // A name typed into a Snellius list stays; the lists offer the new names.
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        CBB->setEditText(QStringLiteral("B"));
        INPBNORD->setText(QStringLiteral("1000.000"));
        nplabel->setText(QStringLiteral("1.0000"));
        // Renaming point C to D shows that the lists are rebuilt from the table on the next entry,
        // while CBB's typed text is kept.
        Control<TStringGrid1>(f_, "punoti")->SetCells(0, 3, "D");
        f_->PageControl1->setCurrentWidget(f_->compePag);
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        QCOMPARE(CBB->currentText(), QStringLiteral("B"));
        QCOMPARE(Control<QComboBox>(f_, "CBA")->itemText(2), QStringLiteral("D"));
        QVERIFY(INPBNORD->text().isEmpty());
        QVERIFY(nplabel->text().isEmpty());
    }

    // Saves the table through the save dialog, reloads it through the load dialog, and checks the
    // dialogs' settings, the file's lines, and what cancelling or a missing file leave.
    void knownPointsFileRoundTripsThroughTheDialogs() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* yp_ = Control<QLineEdit>(f_, "yp_");
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        QTemporaryDir dir;
        op_->setText(QStringLiteral("100"));
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        yp_->setText(QStringLiteral("999.5"));
        TypeTable(*f_, kThreePoints);
        // An empty side is saved as an empty last field, so the saved line ends with a comma.
        punoti->SetCells(5, 3, "");
        ui_.QueueFile(Path(dir, "stazione"));  // the dialog adds ".not"
        f_->Handle(&TForm1::SalvasuFile1Click);
        // History().back() is the last dialog the scripted interface recorded.
        const auto& saveDialog = ui_.History().back().dialog;
        QCOMPARE(saveDialog.title, QStringLiteral("Salva File punti noti"));
        QCOMPARE(saveDialog.filter, QStringLiteral("File di punti noti (*.not) | *.not"));
        QVERIFY(saveDialog.overwritePrompt);
        const std::string saved = platform::qt::PathFromQString(Path(dir, "stazione.not"));
        // Three point lines and one more; lines[3] is point C. Loading below restores op_ and yp_,
        // so the file also carries the station's texts.
        QCOMPARE(platform::ReadLines(saved).size(), size_t{4});
        QCOMPARE(platform::ReadLines(saved)[3], std::string("C,900.000,1000.000,149.9990,0.00,"));

        const std::vector<std::string> names = Column(punoti, 0);
        f_->compePag->Pulisci1Click();
        op_->clear();
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        // The load asks about the current table first; this answer declines saving, and the queued
        // file then answers the open dialog.
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        ui_.QueueFile(Path(dir, "stazione.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        QCOMPARE(ui_.History().back().dialog.title, QStringLiteral("Carica un File di punti noti"));
        // Loading shows the main page, whichever page was current.
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(op_->text(), QStringLiteral("100"));
        QCOMPARE(yp_->text(), QStringLiteral("999.5"));
        QCOMPARE(Column(punoti, 0), names);
        QCOMPARE(punoti->Cells(5, 3), std::string());

        // Cancelling still shows the main page and changes nothing.
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        // The file dialog is cancelled; the page still switches, but the table keeps the loaded
        // names.
        ui_.QueueCancel();
        f_->Handle(&TForm1::CaricadaFile1Click);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(Column(punoti, 0), names);

        // A file that cannot be read leaves table and edits as they were.
        ui_.QueueFile(Path(dir, "missing.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        QVERIFY(ui_.Texts().constLast().startsWith(QStringLiteral("Cannot open file ")));
        QCOMPARE(Column(punoti, 0), names);
        QCOMPARE(op_->text(), QStringLiteral("100"));
    }

    // Saves the report after a good run and checks its first lines and the table's cells rewritten
    // by the save; then a bad cell stops a second save before any file is written.
    void resultsReportNormalisesTheTableAndWritesTheFile() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        QTemporaryDir dir;
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("100"));
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("999.5"));
        TypeTable(*f_, kThreePoints);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        ui_.QueueFile(Path(dir, "report.txt"));
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(ui_.History().back().dialog.title, QStringLiteral("Salva Risultato dei Calcoli"));
        const auto lines =
            platform::ReadLines(platform::qt::PathFromQString(Path(dir, "report.txt")));
        QVERIFY(lines.size() > 30);
        QCOMPARE(lines[0], std::string("COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO"));
        QCOMPARE(lines[6], std::string("Nome Stazione : 100"));
        // The save rewrites cells in a normal form: "0.00" becomes "0.0000" and "1100.000" becomes
        // "1100.0000".
        QCOMPARE(punoti->Cells(4, 1), std::string("0.0000"));
        QCOMPARE(punoti->Cells(1, 1), std::string("1100.0000"));

        // A bad cell stops the report: no file, the rows before it normalised. (The results no
        // longer match the table: the save asks first, and is told to go on.)
        punoti->SetCells(5, 2, "");
        ui_.QueueAnswer(QStringLiteral("Salva cos\u00ec"));
        ui_.QueueFile(Path(dir, "bad.txt"));
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Errore di conversione Stringa!! (riga 2, colonna \"Lato\": '')"));
        // The conversion error comes before the file is written, so none is created.
        QVERIFY(!QFile::exists(Path(dir, "bad.txt")));
        ui_.QueueAnswer(QStringLiteral("Salva cos\u00ec"));
        // The question is answered again, then the file dialog is cancelled, which adds no
        // message.
        ui_.QueueCancel();
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        QCOMPARE(ui_.Texts().size(), 1);  // the error; the two questions are no messages
    }

    void helpMenuShowsVersionInstructionsAndTogglesHints() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        // A dummy version text shows that opening the About box rewrites it.
        w_.AboutBox->Version->setText(QStringLiteral("x"));
        f_->InformazionisuOrtix1->trigger();
        QCOMPARE(w_.AboutBox->Version->text(), QStringLiteral("V. 2.1.1.2"));
        QCOMPARE(ui_.History().back().title, QStringLiteral("Informazioni su..."));

        f_->Istruzioni1->trigger();
        QCOMPARE(ui_.History().back().title, QStringLiteral("Istruzioni"));
        // The instructions text is loaded into Memo1 when the dialog opens.
        QVERIFY(w_.OKRightDlg->Memo1->toPlainText().startsWith(QStringLiteral("VALMERO \n")));
        // Read, not typed into; wrapped to the width; the dialog can be enlarged.
        QVERIFY(w_.OKRightDlg->Memo1->isReadOnly());
        QCOMPARE(w_.OKRightDlg->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(w_.OKRightDlg->size(), QSize(613, 275));
        QVERIFY(w_.OKRightDlg->maximumSize().width() > 613);
        QVERIFY(w_.OKRightDlg->maximumSize().height() > 275);

        // Hints start on while the menu item is unchecked; the first trigger checks the item and
        // leaves hints on, the second turns both off.
        QVERIFY(f_->ShowHint());
        QVERIFY(!f_->Suggerimenti1->isChecked());
        f_->Suggerimenti1->trigger();
        QVERIFY(f_->ShowHint());
        QVERIFY(f_->Suggerimenti1->isChecked());
        f_->Suggerimenti1->trigger();
        QVERIFY(!f_->ShowHint());
        QVERIFY(!f_->Suggerimenti1->isChecked());
        // With hints off no control shows one; turning them back on shows op_'s tooltip again.
        QVERIFY(!f_->HintShownFor(op_));
        f_->Suggerimenti1->trigger();
        QVERIFY(f_->ShowHint());
        QVERIFY(f_->HintShownFor(op_));
        QVERIFY(!f_->HintShownFor(
            Control<TStringGrid1>(f_, "punoti")));  // these grids never show hints
        QVERIFY(!f_->HintShownFor(Control<TStringGrid>(f_, "Matrice")));
        QVERIFY(!f_->HintShownFor(Control<TStringGrid>(f_, "Risultati")));
    }

    void decimalCommaLocaleChangesNothing() {
        // The current C locale is saved so it can be restored; "C" is used if none is reported.
        const char* old = std::setlocale(LC_ALL, nullptr);
        const std::string saved = old != nullptr ? old : "C";
        // The test needs the Italian locale installed on the system; otherwise it is skipped.
        if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
            QSKIP("it_IT.UTF-8 is not installed");
        }
        // Qt's default locale is switched too, so both C and Qt number formatting use a decimal
        // comma.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("999.5"));
        TypeTable(*f_, kThreePoints);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        const QString x = Control<QLabel>(f_, "x_")->text();
        // A comma in a cell must still be rejected under the Italian locale.
        Control<TStringGrid1>(f_, "punoti")->SetCells(1, 1, "1100,000");
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        // Both locales are restored before any check, since a failing QCOMPARE or QVERIFY returns
        // at once and would leave them changed for later tests.
        std::setlocale(LC_ALL, saved.c_str());
        QLocale::setDefault(QLocale::c());
        QVERIFY(x.contains(QLatin1Char('.')));
        QVERIFY(!x.contains(QLatin1Char(',')));
        // The first run gives no message; the second gives only the conversion error.
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY(
            ui_.Texts().constFirst().startsWith(QStringLiteral("Errore di conversione Stringa!!")));
    }
};

QTEST_MAIN(OrtixFormTest)
#include "ortixform_test.moc"
