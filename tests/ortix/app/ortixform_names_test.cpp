// A name with a comma never enters the tables or the station: the files separate their fields by
// commas and would read it back cut in two. Typed, pasted or transferred, it is refused with a
// message that names it, and the table or the field stays as it was. On the offscreen platform.

#include "ortix/app/ortix_windows.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/user_interface.h"
#include "tests/ortix/app/find_control.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using ortix::TForm1;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using testsupport::Control;

namespace {

const QString kExample = QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not");

std::vector<std::string> Cells(const TStringGrid1* grid) {
    std::vector<std::string> cells;
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (int c = 0; c < grid->ColCount(); ++c) {
            cells.emplace_back(grid->Cells(c, r));
        }
    }
    return cells;
}

// Typed key by key into whatever has the focus: the first key opens a cell's editor.
void Type(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

}  // namespace

class OrtixNamesTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

  private Q_SLOTS:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        ui_ = ScriptedUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        f_->show();
        QVERIFY(QTest::qWaitForWindowActive(f_));
        f_->OpenFile(kExample);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
    }
    void cleanup() { w_ = {}; }

    // The station's name: a comma typed or pasted is refused, the name stays as it was.
    void theStationsNameRefusesAComma() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        op_->setFocus();
        op_->end(false);
        QTest::keyClicks(op_, QStringLiteral(",0"));
        QCOMPARE(op_->text(), QStringLiteral("1000"));  // the comma refused, the 0 typed after
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY2(ui_.Texts()[0].startsWith(QStringLiteral("Il nome della stazione '100,'")),
                 qPrintable(ui_.Texts()[0]));

        QApplication::clipboard()->setText(QStringLiteral("A,B"));
        op_->selectAll();
        QTest::keyClick(op_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(op_->text(), QStringLiteral("1000"));
        QCOMPARE(ui_.Texts().size(), 2);
        QVERIFY(ui_.Texts()[1].contains(QStringLiteral("'A,B'")));
        QCOMPARE(f_->compePag->findChild<QLineEdit*>(QStringLiteral("op_"))->text(),
                 QStringLiteral("1000"));
    }

    // A name cell of the known points or of the coordinates: a comma typed is refused and the
    // cell keeps its name; a paste that would bring one changes nothing.
    void aNameCellRefusesACommaTypedOrPasted() {
        const struct {
            QWidget* page;
            const char* grid;
        } rows[] = {{f_->compePag, "punoti"}, {f_->LibPag, "coordi"}};
        for (const auto& row : rows) {
            f_->PageControl1->setCurrentWidget(row.page);
            auto* grid = Control<TStringGrid1>(f_, row.grid);
            grid->SetCells(0, 1, "P1");
            const std::vector<std::string> before = Cells(grid);
            ui_.Clear();
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            Type(QStringLiteral("Q,1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(ui_.Texts().size() == 1, row.grid);
            QVERIFY2(ui_.Texts()[0].startsWith(QStringLiteral("Il nome 'Q,' (riga 1)")),
                     qPrintable(ui_.Texts()[0]));
            QCOMPARE(grid->Cells(0, 1), std::string("Q1"));  // the letters around it kept

            grid->SetCells(0, 1, "P1");
            QApplication::clipboard()->setText(QStringLiteral("A\t1\t2\nCAMPANILE, CROCE\t3\t4"));
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            ui_.Clear();
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(ui_.Texts().size() == 1 && ui_.Texts()[0].startsWith(QStringLiteral(
                                                    "Il nome 'CAMPANILE, CROCE' (riga 2)")),
                     qPrintable(ui_.Texts().join('|')));
            QVERIFY2(Cells(grid) == before, row.grid);
        }
    }

    // A program writing into the model directly meets the same check.
    void theModelRefusesAComma() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        const std::vector<std::string> before = Cells(punoti);
        QVERIFY(!punoti->model()->setData(punoti->model()->index(2, 0), QStringLiteral("X,Y")));
        QCOMPARE(Cells(punoti), before);
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY(ui_.Texts()[0].contains(QStringLiteral("'X,Y' (riga 3)")));
        // The other columns keep their commas to the number check of their own.
        QVERIFY(punoti->model()->setData(punoti->model()->index(2, 5), QStringLiteral("1,5")));
    }

    // "Trasferisci" of readings and coordinates whose names hold a comma: refused, naming the
    // point; the known points stay as they were.
    void aTransferRefusesACommaName() {
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        // As a field book and a program might hold them, not as typed.
        const char* readings[][6] = {{"A", "0.0010", "100", "100", "100", ""},
                                     {"B,2", "100", "100", "100", "100", ""},
                                     {"C", "200", "100", "100", "100", ""}};
        const char* coordinates[][5] = {{"A", "1100", "1000", "0", ""},
                                        {"B,2", "1000", "1100", "0", ""},
                                        {"C", "900", "1000", "0", ""}};
        sdr->SetRowCount(4);
        coordi->SetRowCount(4);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 6; ++c) {
                sdr->SetCells(c, r + 1, readings[r][c]);
            }
            for (int c = 0; c < 5; ++c) {
                coordi->SetCells(c, r + 1, coordinates[r][c]);
            }
        }
        const std::vector<std::string> before = Cells(punoti);
        ui_.Clear();
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QVERIFY2(ui_.Texts().size() == 1 && ui_.Texts()[0].contains(QStringLiteral("'B,2'")),
                 qPrintable(ui_.Texts().join('|')));
        QCOMPARE(Cells(punoti), before);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);  // nothing transferred
    }
};

QTEST_MAIN(OrtixNamesTest)
#include "ortixform_names_test.moc"
