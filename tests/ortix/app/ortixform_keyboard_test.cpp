// Ortix from the keyboard alone, on the offscreen platform: Tab walks a table cell by cell and
// then leaves it, Ctrl+Tab leaves it at once, Shift+Tab goes back out of its first cell; the
// pages' buttons and the message boxes' buttons have access keys of their own.

#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/user_interface.h"
#include "tests/ortix/app/find_control.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using testsupport::Control;

namespace {

const QString kExample = QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not");

// The letter after the '&' of a caption, lower case; a null QChar when it has none.
QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                return caption[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

// Typed key by key into whatever has the focus: the first key opens a cell's editor, the others
// go into it.
void Type(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

// The grid's current cell as (row, column) of its model.
QPoint Current(const TStringGrid* grid) {
    return {grid->currentIndex().row(), grid->currentIndex().column()};
}

}  // namespace

class OrtixKeyboardTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

    void ShowWithExample() {
        f_->show();
        QVERIFY(QTest::qWaitForWindowActive(f_));
        f_->OpenFile(kExample);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
    }

  private Q_SLOTS:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        ui_ = ScriptedUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    // Tab inside a table goes cell by cell, row after row; from the last cell it leaves for the
    // control after the table, and Shift+Tab from the first cell for the one before it.
    void tabWalksATableAndLeavesIt() {
        ShowWithExample();
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* yp = Control<QLineEdit>(f_, "yp_");
        auto* inserisci = Control<QPushButton>(f_, "Button10");
        const int lastRow = punoti->model()->rowCount() - 1;
        const int lastCol = punoti->model()->columnCount() - 1;

        punoti->setFocus();
        punoti->setCurrentIndex(punoti->model()->index(0, lastCol - 1));
        QTest::keyClick(punoti, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), punoti);
        QCOMPARE(Current(punoti), QPoint(0, lastCol));
        QTest::keyClick(punoti, Qt::Key_Tab);
        QCOMPARE(Current(punoti), QPoint(1, 0));  // the next row

        punoti->setCurrentIndex(punoti->model()->index(lastRow, lastCol));
        QTest::keyClick(punoti, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), inserisci);
        QCOMPARE(Current(punoti), QPoint(lastRow, lastCol));  // no wrap to the first cell

        punoti->setFocus();
        punoti->setCurrentIndex(punoti->model()->index(0, 0));
        QTest::keyClick(punoti, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), yp);
        QCOMPARE(Current(punoti), QPoint(0, 0));
    }

    // Ctrl+Tab leaves a table from any cell, forwards; Ctrl+Shift+Tab backwards.
    void ctrlTabLeavesATableFromAnyCell() {
        ShowWithExample();
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        punoti->setFocus();
        punoti->setCurrentIndex(punoti->model()->index(2, 3));
        QTest::keyClick(punoti, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(f_, "Button10"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);  // the page stays

        punoti->setFocus();
        QTest::keyClick(punoti, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(f_, "yp_"));
    }

    // A cell being typed into: Tab keeps what was typed and moves on; in the last cell it keeps
    // it and leaves the table.
    void tabFromACellBeingEditedKeepsTheTextAndLeaves() {
        ShowWithExample();
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        coordi->setFocus();
        const int lastCol = coordi->model()->columnCount() - 1;
        coordi->setCurrentIndex(coordi->model()->index(0, lastCol - 1));
        Type(QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(coordi->Cells(lastCol - 1, 1), std::string("12"));
        QCOMPARE(Current(coordi), QPoint(0, lastCol));
        Type(QStringLiteral("nota"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(coordi->Cells(lastCol, 1), std::string("nota"));
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(f_, "Button8"));
        QCOMPARE(coordi->RowCount(), 2);  // nothing added, nothing wrapped
    }

    // The tables of the dialog "Analisi" are read, not typed into: Tab leaves them at once.
    void tabLeavesTheAnalysisTables() {
        ShowWithExample();
        f_->Analisi1->trigger();
        QDialog* d = f_->AnalysisWindow();
        QVERIFY(d != nullptr);
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        for (const char* name : {"Summary", "ObservationTable"}) {
            auto* table = Control<QTableView>(d, name);
            table->setFocus();
            table->setCurrentIndex(table->model()->index(0, 0));
            QTest::keyClick(table, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != table, name);
        }
    }

    // The buttons that work on the tables and the computations have access keys; on each page
    // no two controls and no menu of the menu bar share one.
    void pageButtonsHaveTheirOwnAccessKeys() {
        f_->show();
        QSet<QChar> menuKeys;
        for (QAction* menu : f_->menuBar()->actions()) {
            menuKeys.insert(AccessKey(menu->text()));
        }
        const struct {
            QWidget* page;
            std::vector<const char*> named;  // buttons that must have one
        } pages[] = {
            {f_->compePag, {"Button10", "Button11", "Button12", "Button1"}},
            {f_->LibPag, {"Button8", "Button9", "Button13", "Button2"}},
            {f_->APTPage, {"Button3", "Button4"}},
            {f_->SnelPage, {"Button6", "Button7"}},
            {f_->RilPag, {"CalcolaRilievo", "SalvaPunti", "SalvaRapporto", "StampaRapporto"}},
        };
        for (const auto& p : pages) {
            for (const char* name : p.named) {
                QVERIFY2(!AccessKey(Control<QPushButton>(p.page, name)->text()).isNull(), name);
            }
            QSet<QChar> used = menuKeys;
            for (const QAbstractButton* b : p.page->findChildren<QAbstractButton*>()) {
                const QChar key = AccessKey(b->text());
                if (key.isNull()) {
                    continue;
                }
                QVERIFY2(!used.contains(key), qPrintable(b->text()));
                used.insert(key);
            }
        }
    }

    // Alt and the letter press the button of the page shown, and only that one (the click
    // itself follows when the button's press animation ends).
    void anAccessKeyPressesItsButton() {
        ShowWithExample();
        const struct {
            QWidget* page;
            const char* button;
        } rows[] = {{f_->compePag, "Button10"}, {f_->compePag, "Button1"},
                    {f_->LibPag, "Button2"},    {f_->APTPage, "Button3"},
                    {f_->SnelPage, "Button7"},  {f_->RilPag, "CalcolaRilievo"}};
        for (const auto& row : rows) {
            f_->PageControl1->setCurrentWidget(row.page);
            auto* button = Control<QPushButton>(row.page, row.button);
            const QChar key = AccessKey(button->text());
            QVERIFY2(!key.isNull(), row.button);
            QSignalSpy pressed(button, &QPushButton::pressed);
            QTest::keyClick(f_, key.toLatin1(), Qt::AltModifier);
            QVERIFY2(pressed.size() == 1 && button->isDown(), row.button);
        }
    }

    // The buttons of a real question box get access keys, each its own letter, and the answer
    // is still the button chosen.
    void questionButtonsGetAccessKeys() {
        const struct {
            QStringList buttons;
            int chosen;
        } rows[] = {
            {{QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")},
             1},
            {{QStringLiteral("Aggiungi la costante"), QStringLiteral("Lascia cos\u00ec"),
              QStringLiteral("Annulla")},
             2},
            {{QStringLiteral("Ricalcola e salva"), QStringLiteral("Salva cos\u00ec"),
              QStringLiteral("Annulla")},
             0},
        };
        for (const auto& row : rows) {
            platform::qt::QtUserInterface ui;
            QStringList shown;
            // The box is read, then answered, whatever it shows: a failed check never leaves it
            // open.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) {
                    return;
                }
                QAbstractButton* chosen = nullptr;
                for (QAbstractButton* b : box->buttons()) {
                    shown << b->text();
                    QString plain = b->text();
                    if (plain.remove(QLatin1Char('&')) == row.buttons[row.chosen]) {
                        chosen = b;
                    }
                }
                (chosen != nullptr ? chosen : box->buttons().constFirst())->click();
            });
            QCOMPARE(ui.Ask({}, QStringLiteral("Domanda?"), row.buttons, 0, 2), row.chosen);
            QSet<QChar> keys;
            for (const QString& text : shown) {
                const QChar key = AccessKey(text);
                QVERIFY2(!key.isNull() && !keys.contains(key), qPrintable(text));
                keys.insert(key);
            }
            QCOMPARE(shown.size(), row.buttons.size());
        }
    }
};

QTEST_MAIN(OrtixKeyboardTest)
#include "ortixform_keyboard_test.moc"
