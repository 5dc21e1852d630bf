// What the window shows says what it is: a computation that cannot run says what is missing, a
// print suggests a name of the station's, results of earlier data leave as soon as new data
// arrive, and the title names what is not saved. Driven through the scripted interface on the
// offscreen platform.

#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <string>
#include <vector>

using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::ScriptedUserInterface;
using platform::qt::ToQString;
using testsupport::Control;

namespace {

const QString kExample = QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not");

// Fills punoti with the rows (name, north, east, direction, bearing, side), as typed.
void TypeTable(TForm1& f, const std::vector<std::vector<std::string>>& rows) {
    auto* punoti = Control<TStringGrid1>(&f, "punoti");
    if (f.KnownPointsModified()) {
        dynamic_cast<ScriptedUserInterface&>(f.Ui()).QueueAnswer(QStringLiteral("Non salvare"));
    }
    f.compePag->Pulisci1Click();
    for (size_t i = 1; i < rows.size(); ++i) {
        f.compePag->Inseriscidati1Click();
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            const QModelIndex index = punoti->model()->index(static_cast<int>(r), c);
            punoti->model()->setData(index, ToQString(rows[r][static_cast<size_t>(c)]),
                                     Qt::EditRole);
        }
    }
}

// A drop of these local files on the window, as the desktop delivers it.
bool Drop(TForm1& f, const QStringList& files) {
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

// Remembers the document name of the last print preview shown.
class PreviewNames : public ScriptedUserInterface {
  public:
    int ShowModal(QDialog& dialog) override {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
            docNames << preview->printer()->docName();
        }
        return ScriptedUserInterface::ShowModal(dialog);
    }
    QStringList docNames;
};

}  // namespace

class OrtixResultsTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;
    PreviewNames ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

  private Q_SLOTS:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        ui_ = PreviewNames();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    // One known point, or one observed: "Calcola" says that two are needed and which one there
    // is; directions alone to two points: how many observations there are for how many unknowns.
    void tooLittleToAdjustSaysWhatIsMissing() {
        const struct {
            const char* name;
            std::vector<std::vector<std::string>> rows;
            QString message;
        } rows[] = {
            {"one known point",
             {{"TRIG 12", "5612.734", "2801.115", "310.4738", "0.00", "668.4478"}},
             QStringLiteral("Inserisci i dati per il calcolo!! Servono almeno tre punti noti: la "
                            "tabella ne ha uno solo.")},
            {"one observed",
             {{"TRIG 12", "5612.734", "2801.115", "310.4738", "0.00", "668.4478"},
              {"CAMPANILE", "5980.218", "1710.442", "0.00", "0.00", "0.00"},
              {"PILASTRO 3", "4788.903", "2905.337", "0.00", "0.00", "0.00"}},
             QStringLiteral("Servono almeno due punti noti con le loro osservazioni: solo TRIG "
                            "12 ne ha!!")},
            {"two directions",
             {{"TRIG 12", "5612.734", "2801.115", "310.4738", "0.00", "0.00"},
              {"CAMPANILE", "5980.218", "1710.442", "222.1362", "0.00", "0.00"},
              {"PILASTRO 3", "4788.903", "2905.337", "0.00", "0.00", "0.00"}},
             QStringLiteral("Osservazioni insufficienti: 2 osservazioni per 3 incognite (nord, "
                            "est e disorientamento); ne servono almeno 4!!")},
        };
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5123.40"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("2345.70"));
        for (const auto& row : rows) {
            TypeTable(*f_, row.rows);
            ui_.Clear();
            f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
            QVERIFY2(ui_.Texts() == QStringList{row.message},
                     qPrintable(row.name + QStringLiteral(": ") + ui_.Texts().join('|')));
            QVERIFY(Control<QLabel>(f_, "x_")->text().isEmpty());
        }
        // Two observed known points with a direction and a side each are enough.
        TypeTable(*f_, {{"TRIG 12", "5612.734", "2801.115", "310.4738", "0.00", "668.4478"},
                        {"PILASTRO 3", "4788.903", "2905.337", "397.0531", "0.00", "652.0296"},
                        {"CAMPANILE", "5980.218", "1710.442", "0.00", "0.00", "0.00"}});
        ui_.Clear();
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QVERIFY(!Control<QLabel>(f_, "x_")->text().isEmpty());
    }

    // A report printed to a PDF is offered under the station's name, else under the name of its
    // known-points file; never "Untitled".
    void aPrintIsNamedAfterTheStation() {
        QTemporaryDir dir;
        const QString unnamed = dir.filePath(QStringLiteral("rilievo nord.not"));
        QVERIFY(QFile::copy(kExample, unnamed));
        const struct {
            const char* name;
            QString file;
            QString station;  // typed over the loaded one, when not null
            QString docName;
        } rows[] = {
            {"the station's name", kExample, QString(), QStringLiteral("100")},
            {"no station name: the file's", unnamed, QStringLiteral(""),
             QStringLiteral("rilievo nord")},
            {"a name with a point keeps it", kExample, QStringLiteral("12.5"),
             QStringLiteral("12.5.pdf")},
            {"a slash cannot make a folder", kExample, QStringLiteral("A/B"),
             QStringLiteral("A-B")},
        };
        for (const auto& row : rows) {
            f_->OpenFile(row.file);
            if (!row.station.isNull()) {
                Control<QLineEdit>(f_, "op_")->setText(row.station);
            }
            f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
            ui_.docNames.clear();
            f_->compePag->Handle(&ortix::AdjustmentPage::StampaRisultati1Click);
            QVERIFY2(ui_.docNames == QStringList{row.docName},
                     qPrintable(row.name + QStringLiteral(": ") + ui_.docNames.join('|')));
            if (f_->KnownPointsModified()) {
                ui_.QueueAnswer(QStringLiteral("Non salvare"));
            }
        }
    }

    // A file dropped on the window (or loaded) brings another station: the results, the notes
    // under them and the status bar's report of the earlier one go at once, before any
    // "Calcola".
    void aNewStationTakesTheEarlierResultsAway() {
        f_->OpenFile(kExample);
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5129.40"));  // 6 m off: a warning
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(!Control<QLabel>(f_, "x_")->text().isEmpty());
        QVERIFY(!f_->StatusWarning->text().isEmpty());
        QVERIFY(!f_->StatusComputation->text().isEmpty());

        ui_.QueueAnswer(QStringLiteral("Non salvare"));  // the provisional north was typed
        QVERIFY(Drop(*f_, {QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not")}));
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QCOMPARE(Control<TStringGrid1>(f_, "punoti")->RowCount(), 9);
        for (const char* field : {"x_", "Y_", "emx_", "EMY_", "ema_", "z_", "_men", "_teta",
                                  "_semag", "_semin", "n_", "ni_", "ne_", "nl_"}) {
            QVERIFY2(Control<QLabel>(f_, field)->text().isEmpty(), field);
        }
        for (const char* grid : {"Matrice", "Risultati"}) {
            auto* g = Control<TStringGrid>(f_, grid);
            QVERIFY2(g->RowCount() == 2 &&
                         g->Cells(0, 1).find_first_not_of(' ') == std::string_view::npos,
                     grid);
        }
        QVERIFY(Control<QLabel>(f_, "AvvisoRisultati")->isHidden());
        QVERIFY(Control<QPushButton>(f_, "RipetiCompensato")->isHidden());
        QVERIFY(f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(f_->StatusWarning->text().isEmpty());
        QVERIFY(f_->StatusComputation->text().isEmpty());
    }

    // Coming back to "Ap. a Terra" starts it afresh: the results of the last computation go with
    // the inputs they came from.
    void theGroundOpeningPageStartsAfreshWithoutOldResults() {
        f_->OpenFile(kExample);
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        auto choose = [](QComboBox* list, const char* name) {
            const int index = list->findText(QString::fromLatin1(name));
            list->setCurrentIndex(index);
            Q_EMIT list->activated(index);
        };
        choose(Control<QComboBox>(f_, "CBOrient"), "CAMPANILE");
        choose(Control<QComboBox>(f_, "CBorig"), "TRIG 12");
        Control<QPushButton>(f_, "Button3")->click();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QVERIFY(!Control<QLabel>(f_, "XSTAZLABEL")->text().isEmpty());
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        QVERIFY(Drop(*f_, {QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not")}));
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        for (const char* field : {"VALALFA", "EPSILONLABEL", "BETALABEL", "AZCALCLABEL",
                                  "XSTAZLABEL", "YSTAZLABEL", "AVVISOLABEL", "_xmed"}) {
            QVERIFY2(Control<QLabel>(f_, field)->text().isEmpty(), field);
        }
    }

    // The title names what has edits to save, the known points (with the asterisk of their file)
    // or the coordinates; saving either clears its own mark only.
    void theTitleNamesWhatIsNotSaved() {
        QTemporaryDir dir;
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        f_->OpenFile(kExample);
        f_->OpenFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/capisaldi.asp"));
        QVERIFY(!f_->windowTitle().contains(QStringLiteral("da salvare")));
        QVERIFY(!f_->isWindowModified());

        coordi->model()->setData(coordi->model()->index(0, 1), QStringLiteral("5612.735"));
        QVERIFY(f_->windowTitle().endsWith(QStringLiteral(" - da salvare: coordinate")));
        QVERIFY(!f_->isWindowModified());  // the known-points file's asterisk stays off

        punoti->model()->setData(punoti->model()->index(0, 1), QStringLiteral("5612.8"));
        QVERIFY(f_->windowTitle().startsWith(QStringLiteral("stazione-100.not[*] - ")));
        QVERIFY(
            f_->windowTitle().endsWith(QStringLiteral(" - da salvare: punti noti, coordinate")));
        QVERIFY(f_->isWindowModified());

        // Ctrl+S saves the known points: their mark goes, the coordinates' stays.
        ui_.QueueFile(dir.filePath(QStringLiteral("salvata.not")));
        f_->salvapuntinoti1->trigger();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QVERIFY(f_->windowTitle().startsWith(QStringLiteral("salvata.not[*] - ")));
        QVERIFY(f_->windowTitle().endsWith(QStringLiteral(" - da salvare: coordinate")));
        QVERIFY(!f_->isWindowModified());

        ui_.QueueFile(dir.filePath(QStringLiteral("salvate.asp")));
        f_->SalvaCoordinate1->trigger();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QVERIFY(!f_->windowTitle().contains(QStringLiteral("da salvare")));

        // A station never saved: its edits are named too.
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("101"));
        QVERIFY(f_->windowTitle().endsWith(QStringLiteral(" - da salvare: punti noti")));
    }

    // On a laptop's screen of 1366 x 768 the results of the example station show whole, without
    // scrolling: every equation, every adjusted observation, every result field, each with its
    // unit; and the analysis shows its summary beside all its observations.
    void theResultsFitALaptopsScreenWithTheirUnits() {
        f_->resize(1366, 768);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
        f_->OpenFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not"));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QApplication::processEvents();
        auto shownWhole = [](const QWidget* w) {
            const QWidget* window = w->window();
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            return w->isVisible() && window->rect().contains(r);
        };
        for (const char* name : {"punoti", "Matrice", "Risultati"}) {
            auto* grid = Control<TStringGrid>(f_, name);
            QVERIFY2(shownWhole(grid), name);
            QVERIFY2(grid->viewport()->height() >= grid->verticalHeader()->length(), name);
            QVERIFY2(grid->viewport()->width() >= grid->horizontalHeader()->length(), name);
        }
        QCOMPARE(Control<TStringGrid>(f_, "Matrice")->RowCount(), 21);  // 20 equations
        const struct {
            const char* grid;
            int column;
            const char* unit;
        } units[] = {{"punoti", 1, "(m)"},    {"punoti", 3, "(gon)"}, {"Matrice", 2, "(gon/m)"},
                     {"Matrice", 4, "(gon)"}, {"Matrice", 6, "(m)"},  {"Risultati", 1, "(gon)"},
                     {"Risultati", 5, "(m)"}, {"Risultati", 6, "(m)"}};
        for (const auto& u : units) {
            const QString title = Control<TStringGrid>(f_, u.grid)
                                      ->model()
                                      ->headerData(u.column, Qt::Horizontal)
                                      .toString();
            QVERIFY2(title.endsWith(QString::fromLatin1(u.unit)), qPrintable(title));
        }
        for (const char* field :
             {"x_", "emx_", "Y_", "EMY_", "ema_", "z_", "_men", "_teta", "_semag", "_semin"}) {
            auto* label = Control<QLabel>(f_, field);
            QVERIFY2(shownWhole(label), field);
            // The caption beside the field names the unit.
            bool captioned = false;
            for (const QLabel* caption : label->parentWidget()->findChildren<QLabel*>()) {
                captioned =
                    captioned || (caption->buddy() == nullptr &&
                                  caption->geometry().right() < label->geometry().left() &&
                                  std::abs(caption->geometry().center().y() -
                                           label->geometry().center().y()) < 4 &&
                                  label->geometry().left() - caption->geometry().right() < 12 &&
                                  caption->text().contains(QLatin1Char('(')));
            }
            QVERIFY2(captioned, field);
        }

        f_->Analisi1->trigger();
        QDialog* d = f_->AnalysisWindow();
        QVERIFY(d != nullptr);
        d->resize(1366, 768);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QApplication::processEvents();
        for (const char* name : {"Summary", "ObservationTable"}) {
            auto* table = Control<QTableView>(d, name);
            QVERIFY2(shownWhole(table), name);
            QVERIFY2(table->viewport()->height() >= table->verticalHeader()->length(), name);
            QVERIFY2(table->horizontalScrollBar()->maximum() == 0, name);
        }
        QCOMPARE(Control<QTableView>(d, "ObservationTable")->model()->rowCount(), 20);
        d->hide();
    }

    // From a provisional point kilometres off one run leaves a warning; "Itera fino a
    // convergenza" repeats until the point stays, shows the last run and says how many there
    // were: the point two plain runs give from the station's own provisional point.
    void iteratingFromFarOffSettlesOnThePoint() {
        f_->OpenFile(kExample);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        f_->compePag->Handle(&ortix::AdjustmentPage::RipetiCompensatoClick);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        const double north = Control<QLabel>(f_, "x_")->text().toDouble();
        const double east = Control<QLabel>(f_, "Y_")->text().toDouble();

        auto* itera = Control<QPushButton>(f_, "IteraConvergenza");
        QVERIFY(itera->isHidden());
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("6123.40"));  // 1 km off
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("3345.70"));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(!f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(!itera->isHidden());
        itera->click();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        QVERIFY(std::abs(Control<QLabel>(f_, "x_")->text().toDouble() - north) < 2e-4);
        QVERIFY(std::abs(Control<QLabel>(f_, "Y_")->text().toDouble() - east) < 2e-4);
        // The provisional point of the last run, as the report names it; the results are its.
        QVERIFY(std::abs(Control<QLineEdit>(f_, "xp_")->text().toDouble() - north) < 2e-4);
        QVERIFY(f_->compePag->ResultsMatchInputs());
        QVERIFY(f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(itera->isHidden());
        const QRegularExpression runs(QStringLiteral("convergenza in (\\d+) calcoli"));
        const auto said = runs.match(f_->StatusComputation->text());
        QVERIFY2(said.hasMatch(), qPrintable(f_->StatusComputation->text()));
        QVERIFY(said.captured(1).toInt() >= 2 && said.captured(1).toInt() <= 20);
    }

    // Readings that no point fits: the iteration stops as the core says, and the page keeps
    // what it showed, its warning included.
    void anIterationThatDoesNotSettleSaysSoAndKeepsThePage() {
        QTemporaryDir dir;
        const QString square = dir.filePath(QStringLiteral("quadrato.not"));
        QFile file(square);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "S,50,50\r\nA,0,0,10,0,0\r\nB,100,0,10,0,0\r\nC,100,100,10,0,0\r\n"
            "D,0,100,10,0,0\r\n");
        file.close();
        f_->OpenFile(square);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join('|')));
        const QString north = Control<QLabel>(f_, "x_")->text();
        const QString warning = f_->compePag->LinearisationWarning();
        QVERIFY(!warning.isEmpty());
        Control<QPushButton>(f_, "IteraConvergenza")->click();
        QCOMPARE(ui_.Texts().size(), 1);
        QVERIFY2(ui_.Texts()[0].startsWith(QStringLiteral("La compensazione non converge")),
                 qPrintable(ui_.Texts()[0]));
        QCOMPARE(Control<QLabel>(f_, "x_")->text(), north);
        QCOMPARE(Control<QLineEdit>(f_, "xp_")->text(), QStringLiteral("50"));
        QCOMPARE(f_->compePag->LinearisationWarning(), warning);
        QVERIFY(f_->compePag->ResultsMatchInputs());
    }
};

QTEST_MAIN(OrtixResultsTest)
#include "ortixform_results_test.moc"
