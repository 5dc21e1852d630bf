// The grids of the Ortix window as a spreadsheet user meets them, on the offscreen platform:
// numbers on the right, columns that fill the window, the page at 800 x 600, copy and paste
// through the clipboard, the decimal comma typed, and the frame that shows which grid is acted on.

#include "ortix/app/ortix_windows.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "tests/ortix/app/find_control.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using testsupport::Control;

namespace {

QString Example(const char* name) {
    return QStringLiteral(ORTIX_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

std::vector<std::vector<std::string>> DataRows(const TStringGrid* g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < g->RowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < g->ColCount(); ++c) {
            rows.back().emplace_back(g->Cells(c, r));
        }
    }
    return rows;
}

int SectionSum(const TStringGrid* g) {
    int sum = 0;
    for (int c = 0; c < g->ColCount(); ++c) {
        sum += g->horizontalHeader()->sectionSize(c);
    }
    return sum;
}

// The widget lies wholly inside the window's client area and has a size.
bool ShownWhole(const QWidget* w) {
    const QWidget* window = w->window();
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return w->isVisible() && w->width() > 0 && w->height() > 0 && window->rect().contains(r);
}

}  // namespace

class OrtixFormTablesTest : public QObject {
    Q_OBJECT

  private:
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

    void LoadExampleStation() {
        ui_.QueueFile(Example("stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
    }

  private Q_SLOTS:
    void init() {
        ui_.Clear();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
    }
    void cleanup() { w_ = {}; }

    void numbersAreRightAlignedNamesAndTextsLeft() {
        const struct {
            const char* name;
            TStringGrid* grid;
            std::vector<int> numeric;
        } rows[] = {
            {"punoti", Control<TStringGrid1>(f_, "punoti"), {1, 2, 3, 4, 5}},
            {"Matrice", Control<TStringGrid>(f_, "Matrice"), {2, 3, 4, 5, 6}},
            {"Risultati", Control<TStringGrid>(f_, "Risultati"), {1, 2, 3, 4, 5, 6}},
            {"sdr", Control<TStringGrid1>(f_, "sdr"), {1, 2, 3, 4, 6}},
            {"coordi", Control<TStringGrid1>(f_, "coordi"), {1, 2, 3}},
            {"mediapt", Control<TStringGrid1>(f_, "mediapt"), {2, 3, 4, 5}},
        };
        for (const auto& row : rows) {
            const QAbstractItemModel* m = row.grid->model();
            for (int c = 0; c < row.grid->ColCount(); ++c) {
                const bool numeric =
                    std::find(row.numeric.begin(), row.numeric.end(), c) != row.numeric.end();
                const auto align =
                    Qt::Alignment(m->data(m->index(0, c), Qt::TextAlignmentRole).toInt());
                const auto header =
                    Qt::Alignment(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
                const QString where =
                    QStringLiteral("%1 column %2").arg(QString::fromLatin1(row.name)).arg(c);
                QVERIFY2(align.testFlag(numeric ? Qt::AlignRight : Qt::AlignLeft),
                         qPrintable(where));
                QVERIFY2(header.testFlag(numeric ? Qt::AlignRight : Qt::AlignLeft),
                         qPrintable(where));
            }
        }
    }

    // Wide: the columns share the whole width, no scroll bar. Narrow: each keeps its minimum
    // and the view scrolls. A column the user drags keeps its width; its neighbour gives way.
    void columnsFillTheWidthAndKeepTheirMinimum() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        LoadExampleStation();
        f_->resize(1600, 900);
        QApplication::processEvents();
        for (TStringGrid* g :
             {static_cast<TStringGrid*>(punoti), Control<TStringGrid>(f_, "Matrice"),
              Control<TStringGrid>(f_, "Risultati")}) {
            QCOMPARE(SectionSum(g), g->viewport()->width());
            QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
        }
        // The known points' minimum widths: the name wider than the numbers.
        const int wideName = punoti->horizontalHeader()->sectionSize(0);
        QVERIFY(wideName > 120 * 5 / 4);

        // The coordinates' five columns of 150 are wider than the narrowest window.
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        f_->resize(500, 600);
        QApplication::processEvents();
        QVERIFY(coordi->viewport()->width() < 5 * 150);
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(coordi->horizontalHeader()->sectionSize(c), 150);
        }
        QVERIFY(coordi->horizontalScrollBar()->maximum() > 0);
        f_->PageControl1->setCurrentWidget(f_->compePag);

        f_->resize(1600, 900);
        QApplication::processEvents();
        QCOMPARE(punoti->horizontalHeader()->sectionSize(0), wideName);
        // The user drags the name column wider: the next column gives way, the view stays full.
        QHeaderView* header = punoti->horizontalHeader();
        const int before1 = header->sectionSize(1);
        header->resizeSection(0, wideName + 30);
        QCOMPARE(header->sectionSize(0), wideName + 30);
        QCOMPARE(header->sectionSize(1), before1 - 30);
        QCOMPARE(SectionSum(punoti), punoti->viewport()->width());
        // A reset of the model (a load, a paste) keeps the user's widths.
        punoti->Change([](platform::TextGrid&) {});
        QCOMPARE(header->sectionSize(0), wideName + 30);
    }

    // The page at its starting size shows every row of a six-point station or lets the user
    // scroll to it, and the result fields stay in sight.
    void theMainPageAt800x600KeepsTheStationAndTheResultsInReach() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* Risultati = Control<TStringGrid>(f_, "Risultati");
        LoadExampleStation();
        f_->resize(800, 600);
        QApplication::processEvents();
        QCOMPARE(punoti->RowCount(), 7);
        for (TStringGrid* g : {static_cast<TStringGrid*>(punoti), Risultati}) {
            const int rowsHeight = g->verticalHeader()->length();
            const int reach =
                g->viewport()->height() +
                g->verticalScrollBar()->maximum() * g->verticalHeader()->defaultSectionSize();
            QVERIFY2(reach >= rowsHeight, qPrintable(g->objectName()));
            QVERIFY(g->viewport()->height() >= 2 * g->verticalHeader()->defaultSectionSize());
        }
        // The known points are the page's input: all six rows in sight.
        QVERIFY2(punoti->viewport()->height() >= punoti->verticalHeader()->length(),
                 qPrintable(QString::number(punoti->viewport()->height())));
        for (QLabel* field :
             {Control<QLabel>(f_, "x_"), Control<QLabel>(f_, "emx_"), Control<QLabel>(f_, "Y_"),
              Control<QLabel>(f_, "EMY_"), Control<QLabel>(f_, "ema_"), Control<QLabel>(f_, "z_"),
              Control<QLabel>(f_, "_men"), Control<QLabel>(f_, "_teta"),
              Control<QLabel>(f_, "_semag"), Control<QLabel>(f_, "_semin")}) {
            QVERIFY2(ShownWhole(field), qPrintable(field->objectName()));
        }
        for (QWidget* w : {static_cast<QWidget*>(Control<QPushButton>(f_, "Button1")),
                           static_cast<QWidget*>(Control<TStringGrid>(f_, "Matrice")),
                           static_cast<QWidget*>(Risultati)}) {
            QVERIFY2(ShownWhole(w), qPrintable(w->objectName()));
        }
    }

    // Copy from the table, paste into a cleared one: the same cells. A paste from a spreadsheet
    // with commas and CR LF grows the table with default known points.
    void copyAndPasteThroughTheClipboard() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* Matrice = Control<TStringGrid>(f_, "Matrice");
        LoadExampleStation();
        const auto station = DataRows(punoti);
        punoti->setFocus();
        punoti->selectAll();
        QTest::keySequence(punoti, QKeySequence::Copy);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("TRIG 12\t5612.734\t2801.115\t")));
        QCOMPARE(copied.count(QLatin1Char('\n')), 5);
        QVERIFY(!copied.contains(QStringLiteral("NOME")));

        f_->compePag->Pulisci1Click();
        punoti->setCurrentIndex(punoti->model()->index(0, 0));
        QTest::keySequence(punoti, QKeySequence::Paste);
        QCOMPARE(DataRows(punoti), station);
        QCOMPARE(punoti->Cells(0, 0), std::string(ortix::kKnownPointTitles[0]));

        // Rows 2 and 3 from column 1 on: commas in numbers become points, the name keeps its
        // comma, the table grows by one row whose other cells are those of a new point.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("4000,5\t2000,25\r\n4100\t2100\t12,5\tx, y\t1\t2\r\n"));
        punoti->setCurrentIndex(punoti->model()->index(5, 1));
        QTest::keySequence(punoti, QKeySequence::Paste);
        QCOMPARE(punoti->RowCount(), 8);
        QCOMPARE(DataRows(punoti)[5], (std::vector<std::string>{"VERTICE 21", "4000.5", "2000.25",
                                                                "0.00", "358.8324", "903.3264"}));
        QCOMPARE(DataRows(punoti)[6],
                 (std::vector<std::string>{"", "4100", "2100", "12.5", "x. y", "1"}));
        QCOMPARE(punoti->model()->rowCount(),
                 7);  // the view shows the new row at once
        QCOMPARE(punoti->currentIndex(), punoti->model()->index(5, 1));

        QGuiApplication::clipboard()->setText(QStringLiteral("PILASTRO 3\t1,5"));
        punoti->setCurrentIndex(punoti->model()->index(0, 0));
        QTest::keySequence(punoti, QKeySequence::Paste);
        QCOMPARE(punoti->Cells(0, 1), std::string("PILASTRO 3"));
        QCOMPARE(punoti->Cells(1, 1), std::string("1.5"));
        // A name with a comma, which no file could read back, is refused with the whole paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("PILASTRO, 3\t2,5"));
        QTest::keySequence(punoti, QKeySequence::Paste);
        QCOMPARE(punoti->Cells(0, 1), std::string("PILASTRO 3"));
        QCOMPARE(punoti->Cells(1, 1), std::string("1.5"));
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY(ui_.Texts()[0].startsWith(QStringLiteral("Il nome 'PILASTRO, 3' (riga 1)")));
        ui_.Clear();

        // A read-only grid copies and never pastes.
        const auto matrix = DataRows(Matrice);
        Matrice->setFocus();
        Matrice->setCurrentIndex(Matrice->model()->index(0, 2));
        QTest::keySequence(Matrice, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.0407"));
        QGuiApplication::clipboard()->setText(QStringLiteral("9\t9\n9\t9\n"));
        QTest::keySequence(Matrice, QKeySequence::Paste);
        QCOMPARE(DataRows(Matrice), matrix);
        QVERIFY(ui_.Texts().isEmpty());
    }

    // A comma typed into a number becomes a point as it is typed; in a name it is refused with a
    // message; the field that still holds no number gets the message that names it.
    void aTypedDecimalCommaIsAPoint() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* xp_ = Control<QLineEdit>(f_, "xp_");
        auto* yp_ = Control<QLineEdit>(f_, "yp_");
        punoti->setFocus();
        punoti->setCurrentIndex(punoti->model()->index(0, 1));
        QTest::keyClicks(punoti, QStringLiteral("5"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("123,40"));
        QCOMPARE(editor->text(), QStringLiteral("5123.40"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(punoti->Cells(1, 1), std::string("5123.40"));

        punoti->setCurrentIndex(punoti->model()->index(0, 0));
        QTest::keyClicks(punoti, QStringLiteral("P"));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral(", 3"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(punoti->Cells(0, 1), std::string("P 3"));
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY(ui_.Texts()[0].startsWith(QStringLiteral("Il nome 'P,' (riga 1)")));
        ui_.Clear();

        xp_->clear();
        QTest::keyClicks(xp_, QStringLiteral("5123,4"));
        QCOMPARE(xp_->text(), QStringLiteral("5123.4"));
        yp_->clear();
        QTest::keyClicks(yp_, QStringLiteral("23,4,5"));
        QCOMPARE(yp_->text(), QStringLiteral("23.4.5"));
        // A text the program sets (a loaded file) stays as it is.
        yp_->setText(QStringLiteral("3000,2"));
        QCOMPARE(yp_->text(), QStringLiteral("3000,2"));

        ui_.QueueAnswer(QStringLiteral("Non salvare"));  // the cells typed above
        ui_.QueueFile(Example("stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        yp_->clear();
        QTest::keyClicks(yp_, QStringLiteral("2345,7x"));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Errore di conversione Stringa!! (Est approssimato: '2345.7x')"));
    }

    // The buttons under the coordinates say and show that they act on that table; every grid
    // frames itself when it has the focus.
    void theCoordinateButtonsPointAtTheirTable() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        auto* Button8 = Control<QPushButton>(f_, "Button8");
        auto* Button9 = Control<QPushButton>(f_, "Button9");
        auto* Button13 = Control<QPushButton>(f_, "Button13");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        QApplication::processEvents();
        const QRect table(coordi->mapTo(f_->LibPag, QPoint(0, 0)), coordi->size());
        for (QPushButton* b : {Button8, Button9, Button13}) {
            QVERIFY2(b->toolTip().contains(QStringLiteral("la tabella delle coordinate")),
                     qPrintable(b->objectName()));
            QVERIFY(b->mapTo(f_->LibPag, QPoint(0, 0)).y() >= table.bottom());
            QVERIFY(!coordi->FrameHighlighted());
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(b, &enter);
            QVERIFY(coordi->FrameHighlighted());
            QVERIFY(!sdr->FrameHighlighted());
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            QVERIFY(!coordi->FrameHighlighted());
        }
        QCOMPARE(Button8->text().remove(QLatin1Char('&')), QStringLiteral("Inserisci"));
        QCOMPARE(Button13->text().remove(QLatin1Char('&')), QStringLiteral("Pulisci"));
        f_->activateWindow();
        Button9->setFocus();
        QApplication::processEvents();
        QVERIFY(Button9->hasFocus());
        QVERIFY(coordi->FrameHighlighted());
        sdr->setFocus();
        QApplication::processEvents();
        QVERIFY(!coordi->FrameHighlighted());
        QVERIFY(sdr->FrameHighlighted());
        // The buttons still act on the coordinates.
        const int rows = coordi->RowCount();
        QTest::mouseClick(Button8, Qt::LeftButton);
        QCOMPARE(coordi->RowCount(), rows + 1);
        QCOMPARE(sdr->RowCount(), 2);
    }
};

QTEST_MAIN(OrtixFormTablesTest)
#include "ortixform_tables_test.moc"
