// The dialog "Analisi" driven from the main window as a user drives it, on the offscreen
// platform: opened from the button and the menu, observations switched off and on again,
// failures, the a priori values remembered, the plot zoomed, exported and printed.

#include "ortix/app/analysis_dialog.h"

#include "ortix/analysis/station_plot.h"
#include "ortix/app/analysis_model.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/app/ortixform.h"
#include "ortix/app/plot_view.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using ortix::AnalysisDialog;
using ortix::AnalysisObservationModel;
using ortix::TForm1;
using Shown = platform::qt::ScriptedUserInterface::Shown;

using ortix::PlotView;
using ortix::TStringGrid1;
using testsupport::Control;
using testsupport::PdfText;
using testsupport::PrintingUserInterface;

namespace {

// Ticks or unticks one row's use box through the model's setData with the check-state role, which
// is the same path a click on the box takes. The tests read the dialog's new result right after
// this call, with no button pressed.
void SetUse(AnalysisObservationModel& model, int row, bool on) {
    model.setData(model.index(row, AnalysisObservationModel::kUseColumn),
                  on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Reads the text shown in a column counted from the model's first text column, so callers pass an
// AnalysisColumn value and never a raw model column.
QString Cell(const AnalysisObservationModel& model, int row, int column) {
    return model.data(model.index(row, AnalysisObservationModel::kFirstTextColumn + column))
        .toString();
}

}  // namespace

// QTest runs init before each private slot and cleanup after it. Every test therefore starts from
// cleared settings, an emptied scripted interface and newly built windows.
class AnalysisDialogTest : public QObject {
    Q_OBJECT

  private:
    // initTestCase points user-scope native QSettings into this temporary directory, so the values
    // the dialog remembers are written here. The directory lives as long as the test object.
    QTemporaryDir settings_;
    // Answers the file and print dialogs from what the tests queue. It also records every text and
    // window that is shown, which the checks read through Texts() and History().
    PrintingUserInterface ui_;
    ortix::OrtixWindows w_;
    // Points into w_.Form1. It must be set again each time w_ is rebuilt, because the old form is
    // destroyed with the old windows.
    TForm1* f_ = nullptr;

    // The example station with a blunder on the direction to CAMPANILE, loaded and analysed.
    AnalysisDialog* OpenOnBlunder() {
        // The queued path answers the file dialog that the load command opens, so the table is
        // filled before the analysis button is pressed.
        ui_.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        // Button16 is the page's "Analisi…" button. The dialog it opens is then fetched from the
        // form.
        QTest::mouseClick(Control<QPushButton>(f_, "Button16"), Qt::LeftButton);
        return f_->AnalysisWindow();
    }

  private Q_SLOTS:
    void initTestCase() {
        // This must run before any QSettings object is made in the tests, or those objects would
        // use the default location.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void init() {
        // Starts each test with no remembered a priori values.
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        ui_.Clear();
        // Drops any PDF target that an earlier test set, so a print does not go to that file.
        ui_.PrintTo({});
        // The windows are built on ui_, so each message and dialog they show passes through the
        // script.
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    // Destroying the windows here lets the next init build them anew. Until then f_ is left
    // pointing at a form that no longer exists.
    void cleanup() { w_ = {}; }

    // The second menu is "Calcola", with exactly the adjustment and the analysis as its items. The
    // page's button carries the same text as the analysis item.
    void theMenuCalcolaFollowsFile() {
        const QList<QAction*> menus = f_->menuBar()->actions();
        QVERIFY(menus.size() >= 3);
        QCOMPARE(menus[0]->text().remove(QLatin1Char('&')), QStringLiteral("File"));
        QCOMPARE(menus[1]->text().remove(QLatin1Char('&')), QStringLiteral("Calcola"));
        const QList<QAction*> items = menus[1]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0], f_->Compensa1);
        QCOMPARE(items[0]->text().remove(QLatin1Char('&')), QStringLiteral("Compensa"));
        QCOMPARE(items[1], f_->Analisi1);
        QCOMPARE(items[1]->text().remove(QLatin1Char('&')), QStringLiteral("Analisi\u2026"));
        QCOMPARE(Control<QPushButton>(f_, "Button16")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Analisi\u2026"));
        // "Compensa" is "Calcola".
        ui_.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        // The menu item runs the adjustment: a computed value shows up in the result label.
        f_->Compensa1->trigger();
        QCOMPARE(Control<QLabel>(f_, "x_")->text(), QStringLiteral("5123.4534"));
    }

    // Opening from the button analyses the station and marks the blunder on the direction to
    // CAMPANILE. The page's table and the file on disk stay as they were.
    void opensOnTheTableAndFlagsTheBlunder() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        // The file's bytes are kept so the test can show afterwards that the analysis never wrote
        // to the file.
        const std::string tableBefore =
            platform::ReadFileBytes(ORTIX_EXAMPLES_DIR "/stazione-errore.not");
        AnalysisDialog* d = OpenOnBlunder();
        auto* Grafico = Control<PlotView>(d, "Grafico");
        QVERIFY(d != nullptr);
        // Nothing was reported while the dialog opened. On failure the joined texts become the
        // test's message.
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(ui_.History().back().kind, Shown::Kind::Modal);
        QCOMPARE(ui_.History().back().title, QStringLiteral("Analisi"));
        QVERIFY(d->Result().has_value());
        AnalysisObservationModel& m = d->Observations();
        // There are twenty rows, one for each observation of the example station.
        QCOMPARE(m.rowCount(), 20);
        QCOMPARE(Cell(m, 0, ortix::AnalysisColumn::kKind), QStringLiteral("Dir. int."));
        QCOMPARE(Cell(m, 1, ortix::AnalysisColumn::kPoint), QStringLiteral("CAMPANILE"));
        QCOMPARE(Cell(m, 1, ortix::AnalysisColumn::kNote), QStringLiteral("SCARTO ANOMALO"));
        QCOMPARE(Cell(m, 19, ortix::AnalysisColumn::kKind), QStringLiteral("Lato"));
        // The outlier's row stands out, the others do not.
        for (int row = 0; row < m.rowCount(); ++row) {
            // Only a row with a background colour returns a valid variant for the background role.
            // Here that is row 1, the outlier.
            const bool painted = m.data(m.index(row, 3), Qt::BackgroundRole).isValid();
            QCOMPARE(painted, row == 1);
        }
        QVERIFY(Grafico->HasPlot());
        // One scene item per item of the plot, and the white canvas under them.
        QCOMPARE(Grafico->scene()->items().size(),
                 static_cast<qsizetype>(Grafico->Plot().items.size() + 1));
        QCOMPARE(d->Pages->tabText(1), QStringLiteral("Grafico"));
        // Nothing of the page changed.
        QCOMPARE(punoti->RowCount(), 9);
        QCOMPARE(std::string(punoti->Cells(3, 2)), std::string("298.26378"));
        QCOMPARE(platform::ReadFileBytes(ORTIX_EXAMPLES_DIR "/stazione-errore.not"), tableBefore);
    }

    // Unticking a row reruns the analysis at once, with no press of Calcola. The row stays in the
    // list, marked as excluded.
    void switchingOffReRunsAtOnceAndLeavesTheTable() {
        AnalysisDialog* d = OpenOnBlunder();
        AnalysisObservationModel& m = d->Observations();
        // The a posteriori m0 before the change is kept. It is then compared with the rerun
        // without the blunder and with the rerun that takes the row back.
        const double m0 = d->Result()->m0Aposteriori;
        // The row is mapped to its index in the result's observations, and the checks below go
        // through that index rather than through the row number.
        const std::size_t campanile = m.ObservationOfRow(1);
        SetUse(m, 1, false);
        QVERIFY(ui_.Texts().isEmpty());
        QVERIFY(d->Result().has_value());
        // Nineteen of the twenty observations are used.
        QCOMPARE(d->Result()->used, 19);
        QVERIFY(!d->Result()->observations[campanile].used);
        // Leaving the blunder out cuts the a posteriori m0 to less than a third of what it was.
        QVERIFY(d->Result()->m0Aposteriori < m0 / 3);
        for (const ortix::ObservationResult& r : d->Result()->observations) {
            QVERIFY(!r.outlier);
        }
        QCOMPARE(m.data(m.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(Cell(m, 1, ortix::AnalysisColumn::kNote), QStringLiteral("esclusa"));
        // Its misclosure against the others is still shown: about the 50 cc of the blunder.
        QVERIFY(Cell(m, 1, ortix::AnalysisColumn::kResidual).startsWith(QStringLiteral("-4")) ||
                Cell(m, 1, ortix::AnalysisColumn::kResidual).startsWith(QStringLiteral("-5")));
        QCOMPARE(std::string(Control<TStringGrid1>(f_, "punoti")->Cells(3, 2)),
                 std::string("298.26378"));

        // Ticking the row again gives exactly the first result. The doubles are compared for
        // equality, so the rerun must repeat the first run bit for bit.
        SetUse(m, 1, true);
        QCOMPARE(d->Result()->used, 20);
        QCOMPARE(d->Result()->m0Aposteriori, m0);
    }

    // An analysis that cannot be made reports its message once, clears the result, the plot and
    // the export button, and keeps all twenty rows. Ticking a row back is therefore still
    // possible.
    void aFailureKeepsTheListSoThatItCanBeUndone() {
        AnalysisDialog* d = OpenOnBlunder();
        auto* Esporta = Control<QPushButton>(d, "Esporta");
        AnalysisObservationModel& m = d->Observations();
        // Eighteen off leave two sides for north and east.
        for (int row = 0; row < 18; ++row) {
            SetUse(m, row, false);
        }
        // Exactly one message is shown, and the status line below repeats it.
        QCOMPARE(ui_.Texts().size(), 1);
        QCOMPARE(ui_.Texts().back(),
                 QStringLiteral("Nessuna osservazione sovrabbondante: impossibile stimare gli "
                                "errori medi!!"));
        QVERIFY(!d->Result().has_value());
        QCOMPARE(d->Status->text(), ui_.Texts().back());
        QCOMPARE(m.rowCount(), 20);
        QVERIFY(!Control<PlotView>(d, "Grafico")->HasPlot());
        QVERIFY(!Esporta->isEnabled());
        // Taking one more side back leaves one redundant observation (dof 1). The run then
        // succeeds, shows no new message and empties the status line.
        SetUse(m, 17, true);
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY(d->Result().has_value());
        QCOMPARE(d->Result()->dof, 1);
        QVERIFY(d->Status->text().isEmpty());
        QVERIFY(Esporta->isEnabled());
    }

    // Analisi1 checks the page's inputs first. An empty or unreadable approximate east shows a
    // message and opens no dialog, so the last shown item is not modal.
    void whatCannotBeAnalysedOpensNothing() {
        auto* yp_ = Control<QLineEdit>(f_, "yp_");
        ui_.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        yp_->clear();
        f_->Analisi1->trigger();
        QCOMPARE(ui_.Texts(), QStringList{QStringLiteral("Inserisci i dati per il calcolo!!")});
        QVERIFY(ui_.History().back().kind != Shown::Kind::Modal);
        // A decimal comma in this page field is a conversion error, unlike in the dialog's spin
        // boxes below. The message quotes the text as typed.
        yp_->setText(QStringLiteral("3000,2"));
        f_->Analisi1->trigger();
        QCOMPARE(ui_.Texts().back(), QStringLiteral("Errore di conversione Stringa!! (Est "
                                                    "approssimato: '3000,2')"));
        QVERIFY(ui_.History().back().kind != Shown::Kind::Modal);
    }

    // The dialog opens with the defaults of 10 cc and 95 %. Values set and computed once are the
    // ones the next dialog starts from, even in newly built windows.
    void theAprioriValuesAreRemembered() {
        AnalysisDialog* d = OpenOnBlunder();
        QCOMPARE(d->SigmaDir->value(), 10.0);
        QCOMPARE(d->Confidence->value(), 95.0);
        d->SigmaDir->setValue(3);
        d->SigmaSidePpm->setValue(2);
        d->Confidence->setValue(99);
        d->Apriori->setChecked(true);
        // Calcola reruns with the new options. The confidence of 99 percent reaches the result as
        // 0.99, and the first observation's sigma is the 3 cc set for directions.
        QTest::mouseClick(d->Calcola, Qt::LeftButton);
        QVERIFY(d->Result()->aprioriM0);
        QCOMPARE(d->Result()->confidence, 0.99);
        QCOMPARE(d->Result()->observations[0].sigma, 3.0);
        // A new window, as the next run of the program.
        w_ = {};
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        AnalysisDialog* again = OpenOnBlunder();
        QCOMPARE(again->SigmaDir->value(), 3.0);
        QCOMPARE(again->SigmaSidePpm->value(), 2.0);
        QCOMPARE(again->Confidence->value(), 99.0);
        QVERIFY(again->Apriori->isChecked());
        QCOMPARE(again->Options().sigmas.directionCc, 3.0);
    }

    // A value typed the Italian way is the value meant: "15,5" is 15.5, used and remembered,
    // never 155 with the comma taken for a thousands separator.
    void aprioriValuesTakeTheDecimalComma() {
        // Each value is typed with a comma into its spin box. It must reach the options, the
        // result and the settings key under "Analisi/" as the decimal number meant.
        AnalysisDialog* d = OpenOnBlunder();
        QVERIFY(d != nullptr);
        // The dialog is shown so that the focus and the key clicks reach the spin boxes.
        d->show();
        const struct {
            const char* name;
            const char* typed;
            double value;
            const char* key;
        } rows[] = {
            {"SigmaDir", "15,5", 15.5, "SigmaDirezioniCc"},
            {"SigmaBearing", "7,5", 7.5, "SigmaAnomalieCc"},
            {"SigmaSideMm", "2,5", 2.5, "SigmaLatiMm"},
            {"SigmaSidePpm", "1,5", 1.5, "SigmaLatiPpm"},
            {"Confidence", "99,5", 99.5, "ConfidenzaPercento"},
        };
        for (const auto& row : rows) {
            auto* spin = Control<QDoubleSpinBox>(d, row.name);
            spin->setFocus();
            // Selecting all first makes the typed text replace the default value instead of being
            // added to it.
            spin->selectAll();
            QTest::keyClicks(spin, QString::fromLatin1(row.typed));
            // The comma must not stay in the spin box's text, which shows it was not kept as a
            // group separator.
            QVERIFY2(!spin->text().contains(QLatin1Char(',')), row.name);
        }
        // Calcola uses the values and stores them. The settings are read back through a new
        // QSettings object.
        QTest::mouseClick(d->Calcola, Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        const QSettings settings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
        for (const auto& row : rows) {
            QCOMPARE(Control<QDoubleSpinBox>(d, row.name)->value(), row.value);
            QCOMPARE(settings.value(QStringLiteral("Analisi/") + QString::fromLatin1(row.key))
                         .toDouble(),
                     row.value);
        }
        QCOMPARE(d->Options().sigmas.directionCc, 15.5);
        QCOMPARE(d->Result()->observations[0].sigma, 15.5);
    }

    // Takes the plot page through the fitted zoom and back, the tooltips of its rays, the SVG
    // export and the print to PDF.
    void thePlotZoomsExportsAndPrints() {
        AnalysisDialog* d = OpenOnBlunder();
        auto* Grafico = Control<PlotView>(d, "Grafico");
        // The dialog gets a fixed size and is shown with the plot page current. Events are
        // processed so the view has fitted the plot before its zoom is read.
        d->resize(900, 650);
        d->show();
        d->Pages->setCurrentIndex(1);
        QApplication::processEvents();
        const double fitted = Grafico->Zoom();
        // One press of Ingrandisci enlarges by more than 1.2 times. Adatta returns to exactly the
        // fitted zoom.
        QTest::mouseClick(Control<QPushButton>(d, "Ingrandisci"), Qt::LeftButton);
        QVERIFY(Grafico->Zoom() > fitted * 1.2);
        QTest::mouseClick(Control<QPushButton>(d, "Adatta"), Qt::LeftButton);
        QCOMPARE(Grafico->Zoom(), fitted);
        // Every ray has the texts of its observation as its hint.
        int hinted = 0;
        // The scene items whose tooltip holds "residuo" are counted: twenty, one for each
        // observation.
        for (const QGraphicsItem* item : Grafico->scene()->items()) {
            hinted += item->toolTip().contains(QStringLiteral("residuo"));
        }
        QCOMPARE(hinted, 20);

        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("grafico.svg"));
        // The queued path answers the save dialog that Esporta opens.
        ui_.QueueFile(svg);
        QTest::mouseClick(Control<QPushButton>(d, "Esporta"), Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        // The SVG holds an ellipse and the station title as a text element.
        const std::string text = platform::ReadFileBytes(platform::qt::PathFromQString(svg));
        QVERIFY(text.find("<ellipse ") != std::string::npos);
        QVERIFY(text.find(">Stazione STAZ 12</text>") != std::string::npos);

        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        // The print goes to the PDF file. The dialog shown last is titled "Stampa del grafico",
        // and the PDF's text holds the title, the outlier's point and the outlier note.
        ui_.PrintTo(pdf);
        QTest::mouseClick(Control<QPushButton>(d, "Stampa"), Qt::LeftButton);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(ui_.History().back().title, QStringLiteral("Stampa del grafico"));
        const std::string printed = PdfText(pdf);
        QVERIFY2(printed.find("Stazione STAZ 12") != std::string::npos, printed.c_str());
        QVERIFY(printed.find("CAMPANILE") != std::string::npos);
        QVERIFY(printed.find("Scarto anomalo") != std::string::npos);
    }
};

// QTEST_MAIN makes the application and runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AnalysisDialogTest)
#include "analysis_dialog_test.moc"
