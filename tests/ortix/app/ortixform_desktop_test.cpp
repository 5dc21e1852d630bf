// Ortix as a desktop program: keys, edits that are not lost, files by name (drop, recent files,
// command line), the remembered layout, Qt's Italian texts, the status bar.

#include "ortix/app/ortix_windows.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/application.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <string>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using testsupport::Control;

namespace {

// The example files for known points, a field book and coordinates. Each is opened by name, not
// through a dialog.
const QString kExample = QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not");
const QString kFieldBook = QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-100.sdr");
const QString kCoordinates = QStringLiteral(ORTIX_EXAMPLES_DIR "/capisaldi.asp");

// A drop of these local files on the window, as the desktop delivers it.
bool Drop(TForm1& f, const QStringList& files) {
    // The mime data lives on this stack frame. That is enough, because sendEvent delivers the
    // events before it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
    }
    data.setUrls(urls);
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &drop);
    return true;
}

// Casts controls of different types to one QList<QWidget*>, so a page's expected order can be
// compared with the widgets found in the focus chain.
template <typename... W>
QList<QWidget*> Widgets(W*... widgets) {
    return {static_cast<QWidget*>(widgets)...};
}

// Reads each recent-file action's tooltip. The tests compare these tooltips with full paths and
// with RecentFiles().
QStringList RecentItems(const TForm1& f) {
    QStringList items;
    for (const QAction* a : f.FileRecenti1->actions()) {
        items << a->toolTip();
    }
    return items;
}

}  // namespace

// Each slot starts with cleared "Ortix" settings, a new scripted interface and new windows. The
// windows are dropped again in cleanup, while the application set-up runs once for all slots.
class OrtixDesktopTest : public QObject {
    Q_OBJECT

  private:
    ScriptedUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

  private Q_SLOTS:
    // The application set-up runs once, before the first slot.
    void initTestCase() { ortix::SetUpApplication(); }
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        // Assigning a new scripted interface drops any answers, files and history left queued by
        // the previous test.
        ui_ = ScriptedUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    void commandsHaveTheirStandardKeysAndAccessKeys() {
        const struct {
            QAction* action;
            QKeySequence key;
        } keys[] = {
            {f_->caricapuntinoti1, QKeySequence(QKeySequence::Open)},
            {f_->salvapuntinoti1, QKeySequence(QKeySequence::Save)},
            {f_->StampaRisultati1, QKeySequence(QKeySequence::Print)},
            {f_->Esci1, QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {f_->Compensa1, QKeySequence(Qt::Key_F9)},
            {f_->Istruzioni1, QKeySequence(Qt::Key_F1)},
        };
        // The shortcut is first checked to be set, so a failure names the action. Only then is it
        // compared with the expected key.
        for (const auto& k : keys) {
            QVERIFY2(!k.action->shortcut().isEmpty(), qPrintable(k.action->objectName()));
            QCOMPARE(k.action->shortcut(), k.key);
        }
        // The main button's tooltip mentions F9, so the key can be found from the button.
        QVERIFY(Control<QPushButton>(f_, "Button1")->toolTip().contains(QStringLiteral("F9")));
        // Every menu and item can be reached with Alt and a letter of its own.
        for (QAction* menu : f_->menuBar()->actions()) {
            QVERIFY(menu->text().contains(QLatin1Char('&')));
            QSet<QChar> used;
            for (QAction* item : menu->menu()->actions()) {
                if (item->isSeparator()) {
                    continue;
                }
                const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
                QVERIFY2(amp >= 0, qPrintable(item->text()));
                const QChar key = item->text().at(amp + 1).toLower();
                QVERIFY2(!used.contains(key), qPrintable(item->text()));
                used.insert(key);
            }
        }
    }

    // Tab walks every page from its inputs to its commands to its results.
    void tabOrderFollowsEachPage() {
        // The window must be shown, since only visible widgets are kept from the focus chain.
        f_->show();
        const struct {
            QWidget* page;
            QList<QWidget*> order;
        } pages[] = {
            {f_->compePag,
             Widgets(Control<QLineEdit>(f_, "op_"), Control<QLineEdit>(f_, "xp_"),
                     Control<QLineEdit>(f_, "yp_"), Control<TStringGrid1>(f_, "punoti"),
                     Control<QPushButton>(f_, "Button10"), Control<QPushButton>(f_, "Button11"),
                     Control<QPushButton>(f_, "Button12"), Control<QPushButton>(f_, "Button1"),
                     Control<QPushButton>(f_, "Button16"), Control<TStringGrid>(f_, "Matrice"),
                     Control<TStringGrid>(f_, "Risultati"))},
            {f_->LibPag,
             Widgets(Control<TStringGrid1>(f_, "sdr"), Control<TStringGrid1>(f_, "coordi"),
                     Control<QPushButton>(f_, "Button8"), Control<QPushButton>(f_, "Button9"),
                     Control<QPushButton>(f_, "Button13"), Control<QPushButton>(f_, "Button2"))},
            {f_->APTPage,
             Widgets(Control<QComboBox>(f_, "CBOrient"), Control<QComboBox>(f_, "CBorig"),
                     Control<QPushButton>(f_, "Button3"), Control<QPushButton>(f_, "Button15"),
                     Control<QPushButton>(f_, "Button5"),
                     Control<QPushButton>(f_, "StampaRisultato"),
                     Control<QPushButton>(f_, "Button14"), Control<QPushButton>(f_, "StampaMedie"),
                     Control<QPushButton>(f_, "Button4"), Control<TStringGrid1>(f_, "mediapt"))},
            {f_->SnelPage,
             Widgets(Control<QComboBox>(f_, "CBA"), Control<QComboBox>(f_, "CBB"),
                     Control<QComboBox>(f_, "CBC"), Control<QPushButton>(f_, "Button6"),
                     Control<QPushButton>(f_, "Button7"))},
            {f_->RilPag,
             Widgets(Control<QRadioButton>(f_, "DallaCompensazione"),
                     Control<QRadioButton>(f_, "Digitata"), Control<QLineEdit>(f_, "NordStazione"),
                     Control<QLineEdit>(f_, "EstStazione"),
                     Control<QLineEdit>(f_, "OrientamentoStazione"),
                     Control<QLineEdit>(f_, "QuotaStazione"),
                     Control<QCheckBox>(f_, "CurvaturaRifrazione"),
                     Control<QDoubleSpinBox>(f_, "CoefficienteK"),
                     Control<QDoubleSpinBox>(f_, "SigmaDirezioni"),
                     Control<QDoubleSpinBox>(f_, "SigmaZenit"),
                     Control<QDoubleSpinBox>(f_, "SigmaDistanzeMm"),
                     Control<QDoubleSpinBox>(f_, "SigmaDistanzePpm"),
                     Control<QPushButton>(f_, "CalcolaRilievo"),
                     Control<QPushButton>(f_, "SalvaPunti"),
                     Control<QPushButton>(f_, "SalvaRapporto"),
                     Control<QPushButton>(f_, "StampaRapporto"),
                     Control<QPlainTextEdit>(f_, "RiepilogoStazione"),
                     Control<QTableView>(f_, "QuoteStazione"),
                     Control<TStringGrid>(f_, "PuntiControllo"),
                     Control<TStringGrid>(f_, "SoloDirezione"),
                     Control<QPlainTextEdit>(f_, "NoteRilievo"),
                     Control<TStringGrid>(f_, "TabellaPunti"))},
        };
        for (const auto& p : pages) {
            f_->PageControl1->setCurrentWidget(p.page);
            QList<QWidget*> chain;
            // The focus chain is walked from the page control until it comes back to it. Only the
            // listed widgets that are visible are kept, each once, so hidden controls of other
            // pages and repeated entries do not break the comparison.
            for (QWidget* w = f_->PageControl1->nextInFocusChain(); w != f_->PageControl1;
                 w = w->nextInFocusChain()) {
                if (p.order.contains(w) && w->isVisible() && !chain.contains(w)) {
                    chain << w;
                }
            }
            QCOMPARE(chain, p.order);
        }
    }

    // The window is exposed and active so that key clicks reach its shortcuts. Ctrl+O loads from
    // the queued file, F9 adjusts and reports in the status bar, F1 shows the instructions, and
    // Ctrl+Q hides the window.
    void keysRunTheirCommandsInTheWindow() {
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
        f_->activateWindow();
        ui_.QueueFile(kExample);
        QTest::keyClick(f_, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(ui_.History().back().dialog.title, QStringLiteral("Carica un File di punti noti"));
        QCOMPARE(Control<TStringGrid1>(f_, "punoti")->Cells(0, 1), std::string("TRIG 12"));
        QTest::keyClick(f_, Qt::Key_F9);
        QCOMPARE(Control<QLabel>(f_, "x_")->text().isEmpty(), false);
        QCOMPARE(f_->StatusComputation->text(),
                 QStringLiteral("Compensazione eseguita: 6 punti, 12 equazioni"));
        QTest::keyClick(f_, Qt::Key_F1);
        QCOMPARE(ui_.History().back().title, QStringLiteral("Istruzioni"));
        QTest::keyClick(f_, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!f_->isVisible());
    }

    // The title starts with the file name and Qt's "[*]" marker, which shows as modified only
    // after an edit. The file path is kept whole, while the status bar shows only the file name.
    void titleShowsTheFileAndItsEditsWithoutRepeatingTheProgram() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        QVERIFY(f_->windowTitle().startsWith(QStringLiteral("COMPENSAZIONE PLANIMETRICA")));
        QVERIFY(!f_->isWindowModified());
        // The display name is left unset, so the desktop adds nothing after the caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(platform::qt::ApplicationTitle(), QString::fromLatin1(ortix::kApplicationTitle));

        f_->OpenFile(kExample);
        QVERIFY(
            f_->windowTitle().startsWith(QStringLiteral("stazione-100.not[*] - COMPENSAZIONE")));
        QCOMPARE(f_->windowFilePath(), kExample);
        QVERIFY(!f_->isWindowModified());
        QCOMPARE(f_->StatusFile->text(), QStringLiteral("stazione-100.not"));

        // An edit made through the table's model alone makes the known points modified and marks
        // the window.
        punoti->model()->setData(punoti->model()->index(0, 1), QStringLiteral("5612.8"));
        QVERIFY(f_->KnownPointsModified());
        QVERIFY(f_->isWindowModified());
    }

    // Each close() asks "Salvare le modifiche?" and takes its answers from the queue in order.
    // close() returns false whenever the window stays open, and the edit survives every path
    // except a save that succeeds.
    void closingOverEditsAsksAndKeepsThemUnlessTheUserLetsThemGo() {
        const QTemporaryDir dir;
        f_->show();
        f_->OpenFile(kExample);
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5123.50"));
        QVERIFY(f_->KnownPointsModified());

        // Annulla: the window stays, with the edit.
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        QVERIFY(!f_->close());
        QCOMPARE(ui_.History().back().text, QStringLiteral("Salvare le modifiche?"));
        QCOMPARE(ui_.History().back().buttons,
                 (QStringList{QStringLiteral("Salva"), QStringLiteral("Non salvare"),
                              QStringLiteral("Annulla")}));
        QVERIFY(f_->isVisible());

        // Salva, but the save dialog is cancelled: nothing is lost, the window stays.
        ui_.QueueAnswer(QStringLiteral("Salva"));
        ui_.QueueCancel();
        QVERIFY(!f_->close());
        QVERIFY(f_->KnownPointsModified());

        // Salva over a read-only file the user then keeps: not saved, the window stays.
        const QString locked = dir.filePath(QStringLiteral("bloccata.not"));
        platform::WriteFileAtomic(platform::qt::PathFromQString(locked), "vecchio\r\n");
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        ui_.QueueAnswer(QStringLiteral("Salva"));
        ui_.QueueFile(locked);
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        QVERIFY(!f_->close());
        QVERIFY(f_->KnownPointsModified());
        QVERIFY(f_->KnownPointsFile() != locked);

        // Salva into a file: written, then the window closes.
        const QString saved = dir.filePath(QStringLiteral("salvata.not"));
        ui_.QueueAnswer(QStringLiteral("Salva"));
        ui_.QueueFile(saved);
        QVERIFY(f_->close());
        // The first saved line holds the value typed into xp_, which shows the edit itself was
        // written.
        QCOMPARE(platform::ReadLines(platform::qt::PathFromQString(saved))[0],
                 std::string("100,5123.50,2345.70"));
    }

    // Loading or clearing over an edit asks first. Annulla keeps the table and shows no file
    // dialog, which is why the history grows by the question alone; Non salvare clears it.
    void loadingAndClearingOverEditsAskFirst() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        f_->OpenFile(kExample);
        punoti->SetCells(0, 1, "RINOMINATO");
        // Carica punti noti: "Annulla" keeps the table and shows no file dialog.
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        const size_t shown = ui_.History().size();
        f_->Handle(&TForm1::CaricadaFile1Click);
        QCOMPARE(ui_.History().size(), shown + 1);
        QCOMPARE(punoti->Cells(0, 1), std::string("RINOMINATO"));
        // Pulisci: "Non salvare" clears.
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        // Clearing leaves the table at two rows.
        f_->compePag->Handle(&ortix::AdjustmentPage::Pulisci1Click);
        QCOMPARE(punoti->RowCount(), 2);

        // The coordinates are a document of their own.
        coordi->SetCells(0, 1, "P1");
        // An edit to the coordinates is tracked apart from the known points, and it is asked about
        // with its own question.
        QVERIFY(f_->CoordinatesModified());
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button13Click);
        QCOMPARE(ui_.History().back().text,
                 QStringLiteral("Salvare le modifiche alle coordinate?"));
        QCOMPARE(coordi->Cells(0, 1), std::string("P1"));
    }

    // Adjusting and writing the report changes how the page's cell is shown, yet leaves the known
    // points unmodified.
    void aSavedReportIsNotAnEditOfTheKnownPoints() {
        const QTemporaryDir dir;
        f_->OpenFile(kExample);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        f_->compePag->WriteAdjustmentReport(platform::qt::PathFromQString(dir.filePath("r.txt")));
        QCOMPARE(Control<TStringGrid1>(f_, "punoti")->Cells(4, 1),
                 std::string("0.0000"));  // "0.00" in report form
        QVERIFY(!f_->KnownPointsModified());
    }

    // A file the window refuses is not accepted on drag-enter. The field book and the coordinates
    // dropped together both load and bring up their page, while the known points bring up the
    // adjustment page.
    void droppedFilesOpenAsTheirMenuCommands() {
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("100"));
        // README.md is refused, so Drop returns false and no drop event reaches the window.
        QVERIFY(!Drop(*f_, {QStringLiteral(ORTIX_EXAMPLES_DIR "/../README.md")}));
        QVERIFY(Drop(*f_, {kFieldBook, kCoordinates}));
        QVERIFY(Control<TStringGrid1>(f_, "sdr")->RowCount() > 2);
        QVERIFY(Control<TStringGrid1>(f_, "coordi")->RowCount() > 2);
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        ui_.QueueAnswer(QStringLiteral("Non salvare"));  // the station's name was typed
        QVERIFY(Drop(*f_, {kExample}));
        QCOMPARE(Control<TStringGrid1>(f_, "punoti")->Cells(0, 6), std::string("VERTICE 21"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QVERIFY(ui_.Texts().isEmpty());
    }

    // A provisional east 6 m off puts the linearisation warning in the status bar, as the same
    // text the page gives. Rerunning with RipetiCompensato clears it.
    void aPoorProvisionalPointIsWarnedAboutInTheStatusBar() {
        f_->OpenFile(kExample);
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5129.40"));  // 6 m off
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(f_->StatusWarning->text().contains(QStringLiteral("linearizzazione")));
        QCOMPARE(f_->StatusWarning->text(), f_->compePag->LinearisationWarning());
        Control<QPushButton>(f_, "RipetiCompensato")->click();
        QVERIFY(f_->StatusWarning->text().isEmpty());
    }

    // The book's only set-up is of station 100, not of the 999 typed: which name to use is
    // asked; "Annulla" loads nothing. A set-up without sights says so in the status bar.
    void aFieldBookOfAnotherStationAsksWhichName() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        op_->setText(QStringLiteral("999"));
        // No answer is queued for this first question. The book's table stays empty and the typed
        // name is kept.
        f_->OpenFile(kFieldBook);
        QCOMPARE(ui_.History().back().kind, ScriptedUserInterface::Shown::Kind::Question);
        QCOMPARE(ui_.History().back().text,
                 QStringLiteral("Lo stazionamento 1 del libretto \u00e8 della stazione 100, "
                                "sulla pagina principale \u00e8 scritto 999.\nQuale nome usare "
                                "per la stazione?"));
        QVERIFY(sdr->RowCount() <= 2 && sdr->Cells(0, 1).empty());
        QCOMPARE(op_->text(), QStringLiteral("999"));

        // Keeping the typed name loads the book's ten rows and leaves 999 in the field. The book's
        // own name replaces it instead.
        ui_.QueueAnswer(QStringLiteral("Tieni il nome scritto"));
        f_->OpenFile(kFieldBook);
        QCOMPARE(sdr->RowCount(), 10);
        QCOMPARE(op_->text(), QStringLiteral("999"));
        ui_.QueueAnswer(QStringLiteral("Usa il nome del libretto"));
        f_->OpenFile(kFieldBook);
        QCOMPARE(op_->text(), QStringLiteral("100"));
        QVERIFY(f_->StatusWarning->text().isEmpty());

        // S2 is set up once, without sights, in this book of four set-ups.
        op_->setText(QStringLiteral("S2"));
        // The set-up of S2 without sights yields one table row, a status-bar warning and no
        // message box.
        f_->OpenFile(QStringLiteral(ORTIX_TEST_DATA_DIR "/gsi/setups-gsi8.gsi"));
        QCOMPARE(f_->StatusWarning->text(),
                 QStringLiteral("Lo stazionamento 3 del libretto setups-gsi8.gsi non ha letture"));
        QVERIFY(sdr->RowCount() == 1);
        QVERIFY(ui_.Texts().isEmpty());
    }

    // Ten files are opened in turn, and only kMaxRecentFiles stay, newest first. The menu shows
    // "&1" and the file name, and each item's tooltip holds the full path.
    void recentFilesKeepEightAndDropMissingOnes() {
        const QTemporaryDir dir;
        QStringList made;
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("s%1.not").arg(i));
            QFile::copy(kExample, path);
            made << path;
            f_->OpenFile(path);
        }
        QCOMPARE(f_->RecentFiles().size(), TForm1::kMaxRecentFiles);
        QCOMPARE(f_->RecentFiles().first(), made.last());
        QCOMPARE(RecentItems(*f_), f_->RecentFiles());
        QVERIFY(
            f_->FileRecenti1->actions().first()->text().startsWith(QStringLiteral("&1 s9.not")));
        // Opening one again moves it to the top, once.
        f_->OpenFile(made[5]);
        QCOMPARE(f_->RecentFiles().first(), made[5]);
        QCOMPARE(f_->RecentFiles().count(made[5]), 1);

        // Kept for the next start.
        const ortix::OrtixWindows again = ortix::CreateOrtixWindows(&ui_);
        QCOMPARE(RecentItems(*again.Form1), f_->RecentFiles());

        // A file gone since: a message, and it leaves the list.
        QFile::remove(made[9]);
        QAction* gone = f_->FileRecenti1->actions().at(1);
        QCOMPARE(gone->toolTip(), made[9]);
        gone->trigger();
        QVERIFY(ui_.Texts().constLast().contains(QStringLiteral("non esiste più")));
        QVERIFY(!f_->RecentFiles().contains(made[9]));
        // The menu is checked only after pending events run, so any queued rebuild of it has
        // happened.
        QCoreApplication::processEvents();
        QVERIFY(!RecentItems(*f_).contains(made[9]));
    }

    // Closing stores the window size, the current page and the splitter sizes. Windows built again
    // restore them through RestoreLayout before they are shown.
    void layoutIsRememberedFromOneRunToTheNext() {
        f_->show();
        f_->resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(f_));
        auto* split = f_->compePag->findChild<QSplitter*>();
        QVERIFY(split != nullptr);
        split->setSizes({400, 80, 80});
        // The sizes are read back after setSizes, since the splitter may adjust the asked values.
        // The restored splitter is compared with what it actually held.
        const QList<int> sizes = split->sizes();
        f_->PageControl1->setCurrentWidget(f_->SnelPage);
        QVERIFY(f_->close());

        const ortix::OrtixWindows again = ortix::CreateOrtixWindows(&ui_);
        TForm1& g = *again.Form1;
        g.RestoreLayout();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.size(), QSize(900, 700));
        QCOMPARE(g.PageControl1->currentWidget(), g.SnelPage);
        g.PageControl1->setCurrentWidget(g.compePag);
        // The adjustment page is made current and events are processed, so its splitter is laid
        // out before its sizes are read.
        QCoreApplication::processEvents();
        QCOMPARE(g.compePag->findChild<QSplitter*>()->sizes(), sizes);
    }

    // Once the Italian translations are installed, Qt's own dialog texts come out in Italian.
    void qtsOwnDialogsSpeakItalian() {
        QVERIFY(platform::qt::InstallItalianTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annulla"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("Cerca in:"));
    }
};

// QTEST_MAIN makes the application and runs the slots. The moc include is needed for the Q_OBJECT
// class in this file.
QTEST_MAIN(OrtixDesktopTest)
#include "ortixform_desktop_test.moc"
