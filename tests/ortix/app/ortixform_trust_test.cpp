// The window never shows or writes results that silently disagree with their inputs, and never
// silently destroys or drops data: read-only files, a backsight read at zero, reports of results
// older than the table, one linearisation from a poor provisional point. Driven through the
// scripted interface on the offscreen platform.

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/app/ortixform.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <vector>

using ortix::TForm1;
using platform::qt::FromQString;
using platform::qt::PathFromQString;
using platform::qt::ScriptedUserInterface;
using Kind = ScriptedUserInterface::Shown::Kind;
using ortix::TStringGrid1;
using testsupport::Control;

namespace {

// Joins the build-defined ORTIX_EXAMPLES_DIR string literal with a file name, so
// "stazione-100.not" becomes that directory followed by "/stazione-100.not"; the build must define
// the macro as a string literal for the adjacent literals to concatenate.
QString Example(const char* name) {
    return QStringLiteral(ORTIX_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Reads the whole file as raw bytes, so comparisons see the exact content, line ends included, as
// in "vecchio\r\n".
std::string Bytes(const QString& path) {
    return platform::ReadFileBytes(PathFromQString(path));
}

// Clears every write bit and leaves read for owner, group and others (0444); QVERIFY records a
// failure if chmod does not return 0.
void MakeReadOnly(const QString& path) {
    QVERIFY(::chmod(PathFromQString(path).c_str(), 0444) == 0);
}

// Masks with 0777 so only the nine permission bits are returned, and a read-only file compares
// equal to 0444u whatever its file-type bits.
unsigned Mode(const QString& path) {
    struct stat st {};
    ::stat(PathFromQString(path).c_str(), &st);
    return st.st_mode & 0777;
}

// Counts the shown entries of one kind in the interface's history, e.g. how many questions a
// sequence of clicks produced.
int Count(const ScriptedUserInterface& ui, Kind kind) {
    int n = 0;
    for (const auto& shown : ui.History()) {
        n += shown.kind == kind ? 1 : 0;
    }
    return n;
}

// Walks the history from its end, so the most recent question is returned; gives an empty string
// when none was shown.
QString LastQuestion(const ScriptedUserInterface& ui) {
    for (auto it = ui.History().rbegin(); it != ui.History().rend(); ++it) {
        if (it->kind == Kind::Question) {
            return it->text;
        }
    }
    return {};
}

// A station at north 1000, east 2000 and four known points; the field book is oriented on A, so
// A's horizontal reading is exactly 0.
struct Sight {
    // The label written into both the field book and the coordinate table.
    const char* name;
    // Coordinates in metres, north first, as the tables take them.
    double north, east;
};
// The four points lie in different directions from the station: their bearings are about 20.48,
// 84.40, 155.77 and 270.48 gon, at distances of about 316.228, 412.311, 390.512 and 335.410 m.
constexpr Sight kSights[] = {
    {"A", 1300, 2100}, {"B", 1100, 2400}, {"C", 700, 2250}, {"D", 850, 1700}};
// The station the readings are computed from; an adjustment of these readings must land within 1
// mm of it.
constexpr double kStationNorth = 1000, kStationEast = 2000;

// Bearing clockwise from north in gon (400 per circle), since atan2 takes the east difference
// first; negative results are moved into [0, 400). For D, atan2 gives about -129.517 gon, which
// becomes 270.483.
double BearingGon(const Sight& s) {
    const double g = std::atan2(s.east - kStationEast, s.north - kStationNorth) * 200 / M_PI;
    return g < 0 ? g + 400 : g;
}

// Formats with a decimal count chosen at run time through "%.*f"; Fixed(316.2278, 3) gives
// "316.228". The 64-byte buffer holds every value these tests format.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The readings and the coordinates of kSights in the tables of "Libretto e Coordinate".
void FillFieldBookAndCoordinates(TForm1& f) {
    auto* sdr = Control<TStringGrid1>(&f, "sdr");
    auto* coordi = Control<TStringGrid1>(&f, "coordi");
    // Five rows: the loop fills rows 1 to 4 and leaves row 0 unwritten.
    sdr->SetRowCount(5);
    coordi->SetRowCount(5);
    // A's bearing is subtracted from every bearing, which orients the field book on A.
    const double orientation = BearingGon(kSights[0]);
    for (int r = 1; r <= 4; ++r) {
        const Sight& s = kSights[r - 1];
        // D gives 270.483 − 20.483 = 250.0000 gon exactly, because the two bearings differ by a
        // right angle plus half of one.
        double reading = BearingGon(s) - orientation;
        // Keeps every reading in [0, 400) even when a bearing is smaller than A's.
        reading += reading < 0 ? 400 : 0;
        // Horizontal distance from the station, e.g. hypot(300, 100) = 316.228 m for A; it fills
        // both distance cells of the row.
        const double side = std::hypot(s.north - kStationNorth, s.east - kStationEast);
        const std::string cells[] = {s.name,         Fixed(reading, 4), "100.0000",
                                     Fixed(side, 3), Fixed(side, 3),    "caposaldo"};
        for (int c = 0; c < 6; ++c) {
            sdr->SetCells(c, r, cells[c]);
        }
        const std::string coordinates[] = {s.name, Fixed(s.north, 3), Fixed(s.east, 3), "0",
                                           "caposaldo"};
        for (int c = 0; c < 5; ++c) {
            coordi->SetCells(c, r, coordinates[c]);
        }
    }
}

// Returns the direction column of punoti from row 1 on, as the displayed text, so callers can
// check formatting such as "0.0000" as well as values.
std::vector<std::string> Directions(const TForm1& f) {
    auto* punoti = Control<TStringGrid1>(&f, "punoti");
    std::vector<std::string> out;
    for (int r = 1; r < punoti->RowCount(); ++r) {
        out.emplace_back(punoti->Cells(ortix::KnownPointColumn::kDirection, r));
    }
    return out;
}

}  // namespace

// Qt Test runs init before and cleanup after each private slot, so every case starts with a new
// interface and a new set of windows.
class OrtixTrustTest : public QObject {
    Q_OBJECT

  private:
    // Records what the windows show and answers from queued files and answers, in the order they
    // were queued.
    testsupport::PrintingUserInterface ui_;
    // Owns the windows; cleanup empties it so none survives into the next case.
    ortix::OrtixWindows w_;
    // Non-owning pointer into w_.Form1, valid only between init and cleanup.
    TForm1* f_ = nullptr;

    // Common starting state: loads the example station and runs the adjustment; no message may
    // appear, and the results must match the inputs afterwards.
    void LoadExampleAndAdjust() {
        // The queued path answers the file dialog the load shows.
        ui_.QueueFile(Example("stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QVERIFY(f_->compePag->ResultsMatchInputs());
    }

  private Q_SLOTS:
    // The interface is replaced before the windows are created, because CreateOrtixWindows
    // receives the address of ui_ and the new windows keep using it.
    void init() {
        ui_ = testsupport::PrintingUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    // Every save of the window over a read-only file asks; "Sovrascrivi" replaces the file,
    // which stays read-only, "Annulla" leaves it as it was.
    void readOnlyFilesAreReplacedOnlyWhenConfirmed() {
        auto* CBOrient = Control<QComboBox>(f_, "CBOrient");
        auto* CBorig = Control<QComboBox>(f_, "CBorig");
        LoadExampleAndAdjust();
        // The orientation and origin combos are on the APT page; the names must exist, since
        // findText returns -1 otherwise and the selection would be cleared.
        f_->PageControl1->setCurrentWidget(f_->APTPage);
        CBOrient->setCurrentIndex(CBOrient->findText(QStringLiteral("CAMPANILE")));
        CBorig->setCurrentIndex(CBorig->findText(QStringLiteral("TRIG 12")));
        // Button3 must complete without any message text, so the "apertura" and "medie" saves
        // below have content.
        Control<QPushButton>(f_, "Button3")->click();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));

        // Each entry names the file, a text the written file must contain, and the action that
        // saves it.
        const struct {
            const char* name;
            const char* expected;  // a text the saved file holds
            std::function<void()> save;
        } saves[] = {
            {"punti.not", "CAMPANILE", [this] { f_->Handle(&TForm1::SalvasuFile1Click); }},
            {"risultati.txt", "COMPENSAZIONE PLANIMETRICA",
             [this] { f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click); }},
            {"coordinate.asp", "P1,",
             [this] { f_->LibPag->Handle(&ortix::FieldBookPage::SalvaCoordinate1Click); }},
            {"apertura.txt", "CAMPANILE", [this] { Control<QPushButton>(f_, "Button5")->click(); }},
            {"medie.txt", "Medie", [this] { Control<QPushButton>(f_, "Button14")->click(); }},
        };
        // Row 1 of coordi named P1, so the saved coordinate file must contain "P1,".
        Control<TStringGrid1>(f_, "coordi")->SetCells(0, 1, "P1");
        QTemporaryDir dir;
        // Each save meets a fresh read-only file holding "vecchio\r\n": first the refusal must
        // keep it byte for byte, then the confirmation must replace it.
        for (const auto& s : saves) {
            const QString path = dir.filePath(QString::fromLatin1(s.name));
            platform::WriteFileAtomic(PathFromQString(path), "vecchio\r\n");
            MakeReadOnly(path);

            // Clearing before each attempt makes History().back() the question this save asked.
            ui_.Clear();
            ui_.QueueFile(path);
            ui_.QueueAnswer(QStringLiteral("Annulla"));
            s.save();
            // The question does not count among the texts, so any entry here would be an error
            // after it.
            QVERIFY(ui_.Texts().isEmpty());
            QCOMPARE(ui_.History().back().kind, ScriptedUserInterface::Shown::Kind::Question);
            QCOMPARE(
                ui_.History().back().text,
                QStringLiteral("Il file %1 \u00e8 di sola lettura. Sovrascriverlo?").arg(path));
            QCOMPARE(ui_.History().back().buttons,
                     (QStringList{QStringLiteral("Sovrascrivi"), QStringLiteral("Annulla")}));
            QCOMPARE(Bytes(path), std::string("vecchio\r\n"));

            ui_.Clear();
            ui_.QueueFile(path);
            ui_.QueueAnswer(QStringLiteral("Sovrascrivi"));
            s.save();
            QVERIFY(ui_.Texts().isEmpty());  // the question, and no error after it
            QVERIFY2(Bytes(path).find(s.expected) != std::string::npos, s.name);
            // Replacing the content keeps the file's 0444 mode instead of making it writable.
            QCOMPARE(Mode(path), 0444u);
        }
    }

    // The analysis export obeys the same rule: Esporta is enabled only once Calcola has run,
    // "Annulla" keeps the old bytes, "Sovrascrivi" writes an SVG.
    void theAnalysisExportAsksTooOverAReadOnlyFile() {
        LoadExampleAndAdjust();
        f_->Handle(&TForm1::Analisi1Click);
        ortix::AnalysisDialog* dialog = f_->AnalysisWindow();
        QVERIFY(dialog != nullptr);
        QPushButton* esporta = Control<QPushButton>(dialog, "Esporta");
        dialog->Calcola->click();
        QVERIFY(esporta->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grafico.svg"));
        platform::WriteFileAtomic(PathFromQString(path), "vecchio");
        MakeReadOnly(path);
        ui_.Clear();
        ui_.QueueFile(path);
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        esporta->click();
        QCOMPARE(Bytes(path), std::string("vecchio"));
        ui_.QueueFile(path);
        ui_.QueueAnswer(QStringLiteral("Sovrascrivi"));
        esporta->click();
        // One question for each of the two clicks since the Clear.
        QCOMPARE(Count(ui_, Kind::Question), 2);
        QVERIFY(Bytes(path).find("<svg") != std::string::npos);
    }

    // A backsight read at 0: the question names it and the constant; added, the table adjusts
    // to the same point (the orientation takes the constant); left, the zero stays "not
    // observed"; cancelled, or the progress cancelled, every table stays as it was.
    void aZeroBacksightIsNamedAndCanBeShifted() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        auto* ni_ = Control<QLabel>(f_, "ni_");
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* Y_ = Control<QLabel>(f_, "Y_");
        auto* z_ = Control<QLabel>(f_, "z_");
        // Station S with a provisional point 0.5 m off the true one in both coordinates.
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("S"));
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("1000.5"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("2000.5"));
        FillFieldBookAndCoordinates(*f_);
        // A sentinel cell: any transfer into punoti would overwrite "keep".
        punoti->SetCells(0, 1, "keep");

        // Cancelled progress (a coordinate list long enough to report it): no question, nothing
        // changed.
        const int coordinates = coordi->RowCount();
        // Adds 20000 rows named Q plus their row number, so the transfer is long enough to report
        // progress; the interface then cancels at the second update.
        coordi->SetRowCount(coordinates + 20000);
        for (int r = coordinates; r < coordi->RowCount(); ++r) {
            coordi->SetCells(0, r, "Q" + std::to_string(r));
        }
        ui_.CancelProgressAt(2);
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QVERIFY(ui_.ProgressUpdates() >= 2);
        QCOMPARE(Count(ui_, Kind::Question), 0);
        QCOMPARE(std::string(punoti->Cells(0, 1)), std::string("keep"));
        // The table keeps its single row as well as its content.
        QCOMPARE(punoti->RowCount(), 2);
        ui_.CancelProgressAt(0);
        // Cancellation is reset and the extra rows dropped before the next transfers.
        coordi->SetRowCount(coordinates);

        // Closing the question: no transfer. The table holds a row: its replacement is asked
        // about first.
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("La lettura azimutale di A vale 0 e nei punti noti risulterebbe "
                                "non osservata.\nAggiungere a tutte le direzioni interne della "
                                "stazione la costante 100 gon? Il punto compensato non cambia: "
                                "la costante va nel disorientamento."));
        QCOMPARE(std::string(punoti->Cells(0, 1)), std::string("keep"));
        // Even though nothing was transferred, the current page is expected to be the adjustment
        // page.
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);

        // Left as read: A is not observed.
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Lascia cos\u00ec"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        // Kept as read, A first, to compare with the shifted directions later.
        const std::vector<std::string> read = Directions(*f_);
        QCOMPARE(read.front(), std::string("0.0000"));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        // With A at 0 treated as not observed, only three directions enter the adjustment.
        QCOMPARE(ni_->text(), QStringLiteral("3"));

        // The zero read as a full circle is observed: the point and orientation to compare with.
        punoti->SetCells(ortix::KnownPointColumn::kDirection, 1, "400.0000");
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QCOMPARE(ni_->text(), QStringLiteral("4"));
        const QString north = x_->text();
        const QString east = Y_->text();
        const double orientation = z_->text().toDouble();

        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Aggiungi la costante"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        const std::vector<std::string> shifted = Directions(*f_);
        // Every other direction must move by the same 100 gon modulo 400: D, read as 250.0000,
        // becomes 350.0000.
        QCOMPARE(shifted.front(), std::string("100.0000"));
        for (size_t i = 1; i < read.size(); ++i) {
            double d = std::stod(read[i]) + 100;
            d -= d >= 400 ? 400 : 0;
            QCOMPARE(shifted[i], Fixed(d, 4));
        }
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        // The only messages are the reports of the two transfers made.
        QCOMPARE(ui_.Texts(),
                 QStringList(2, QStringLiteral("Trasferiti 4 punti noti dalla stazione S.")));
        QCOMPARE(ni_->text(), QStringLiteral("4"));
        QCOMPARE(x_->text(), north);
        QCOMPARE(Y_->text(), east);
        // The adjusted point lies within 1 mm of the station the readings were built from.
        QVERIFY(std::abs(north.toDouble() - kStationNorth) < 0.001);
        QVERIFY(std::abs(east.toDouble() - kStationEast) < 0.001);
        // The constant goes into the orientation: z is 100 gon less (mod 400).
        double dz = orientation - z_->text().toDouble();
        dz += dz < 0 ? 400 : 0;
        QVERIFY2(std::abs(dz - 100) < 1e-4, qPrintable(z_->text()));
    }

    // Saving or printing results older than the inputs asks first; results of the inputs as
    // they are go out without a question.
    void staleResultsAskBeforeTheyAreWritten() {
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* AvvisoRisultati = Control<QLabel>(f_, "AvvisoRisultati");
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("r.txt"));
        ui_.QueueFile(Example("stazione-100.not"));
        f_->Handle(&TForm1::CaricadaFile1Click);

        // Before any Calcola: "Annulla" shows no file dialog.
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("I risultati non corrispondono ai dati attuali"));
        QCOMPARE(ui_.History().back().buttons,
                 (QStringList{QStringLiteral("Ricalcola e salva"),
                              QStringLiteral("Salva cos\u00ec"), QStringLiteral("Annulla")}));
        // The only dialog is the load's file dialog.
        QCOMPARE(Count(ui_, Kind::Dialog), 1);  // the load's

        // "Salva così" writes the blank results.
        ui_.QueueAnswer(QStringLiteral("Salva cos\u00ec"));
        ui_.QueueFile(report);
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        // "Salva così" writes the empty results: the label is followed by a tab and no number.
        QVERIFY(Bytes(report).find("X/N compensata : \t") != std::string::npos);

        // "Ricalcola e salva" runs Calcola, then saves its results.
        ui_.QueueAnswer(QStringLiteral("Ricalcola e salva"));
        ui_.QueueFile(report);
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        // "Ricalcola e salva" fills the results first, and the report holds the same value as the
        // label.
        QVERIFY(!x_->text().isEmpty());
        QVERIFY(f_->compePag->ResultsMatchInputs());
        const std::string adjusted = "X/N compensata : " + FromQString(x_->text());
        QVERIFY2(Bytes(report).find(adjusted) != std::string::npos, adjusted.c_str());

        // Nothing changed since: no question. Saving the report rewrites the table's numbers
        // ("0.00" as "0.0000") but not their values; changing pages resets other pages only.
        for (QWidget* page :
             std::initializer_list<QWidget*>{f_->LibPag, f_->APTPage, f_->SnelPage, f_->compePag}) {
            f_->PageControl1->setCurrentWidget(page);
        }
        const int questions = Count(ui_, Kind::Question);
        ui_.QueueFile(report);
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        // Matching results are saved with no new question and no warning.
        QCOMPARE(Count(ui_, Kind::Question), questions);
        QVERIFY(AvvisoRisultati->isHidden());

        // Each change of the inputs makes the results stale, and says so under them; another
        // station loaded takes them away.
        const struct {
            const char* what;
            std::function<void()> change;
            bool cleared = false;
        } changes[] = {
            {"cell", [punoti] { punoti->SetCells(5, 1, "668.4480"); }},
            {"typed",
             [punoti] {
                 // Edits through the model with EditRole, the path a cell editor takes, as opposed
                 // to SetCells above.
                 punoti->model()->setData(punoti->model()->index(0, 3), QStringLiteral("310.4739"),
                                          Qt::EditRole);
             }},
            {"Inserisci", [this] { Control<QPushButton>(f_, "Button10")->click(); }},
            {"Cancella", [this] { Control<QPushButton>(f_, "Button11")->click(); }},
            {"name", [this] { Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("101")); }},
            {"north",
             [this] { Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5123.41")); }},
            {"east", [this] { Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("2345.71")); }},
            {"load",
             [this] {
                 // Loading another station first asks about known points when they were modified;
                 // "Non salvare" answers that question.
                 if (f_->KnownPointsModified()) {
                     ui_.QueueAnswer(QStringLiteral("Non salvare"));
                 }
                 ui_.QueueFile(Example("stazione-100.not"));
                 f_->Handle(&TForm1::CaricadaFile1Click);
             },
             true},
        };
        // Each change starts from matching results, recomputing when the previous change left them
        // stale.
        for (const auto& c : changes) {
            if (!f_->compePag->ResultsMatchInputs()) {
                f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
            }
            QVERIFY2(f_->compePag->ResultsMatchInputs(), c.what);
            c.change();
            QVERIFY2(!f_->compePag->ResultsMatchInputs(), c.what);
            // A new load clears the results, so there is nothing to mark and the warning stays
            // hidden.
            if (c.cleared) {
                QVERIFY2(Control<QLabel>(f_, "x_")->text().isEmpty(), c.what);
                QVERIFY2(AvvisoRisultati->isHidden(), c.what);
                continue;
            }
            QVERIFY2(!AvvisoRisultati->isHidden(), c.what);
            QVERIFY2(AvvisoRisultati->text().contains(
                         QStringLiteral("non corrispondono ai dati attuali")),
                     c.what);
        }

        // "Ricalcola e salva" with a run that fails: its error, no file.
        punoti->SetCells(1, 1, "abc");
        const QString none = dir.filePath(QStringLiteral("none.txt"));
        ui_.QueueAnswer(QStringLiteral("Ricalcola e salva"));
        ui_.QueueFile(none);
        f_->compePag->Handle(&ortix::AdjustmentPage::salva1Click);
        QVERIFY(ui_.Texts().constLast().startsWith(QStringLiteral("Errore di conversione")));
        QVERIFY(!QFile::exists(none));
        QVERIFY(!f_->compePag->ResultsMatchInputs());
    }

    void staleResultsAskBeforeTheyArePrinted() {
        auto* x_ = Control<QLabel>(f_, "x_");
        QTemporaryDir dir;
        // Print previews are sent to this PDF instead of being shown.
        ui_.PrintTo(dir.filePath(QStringLiteral("stampa.pdf")));
        LoadExampleAndAdjust();
        const QString adjustedNorth = x_->text();
        // A new provisional north makes the loaded results stale.
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5123.45"));

        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->StampaRisultati1->trigger();
        // "Annulla" prints nothing and shows no preview.
        QCOMPARE(Count(ui_, Kind::Modal), 0);
        QCOMPARE(ui_.History().back().buttons,
                 (QStringList{QStringLiteral("Ricalcola e stampa"),
                              QStringLiteral("Stampa cos\u00ec"), QStringLiteral("Annulla")}));

        ui_.QueueAnswer(QStringLiteral("Stampa cos\u00ec"));
        f_->StampaRisultati1->trigger();
        // "Stampa così" prints the stale results, which stay stale.
        QCOMPARE(Count(ui_, Kind::Modal), 1);
        QVERIFY(!f_->compePag->ResultsMatchInputs());

        ui_.QueueAnswer(QStringLiteral("Ricalcola e stampa"));
        f_->StampaRisultati1->trigger();
        QCOMPARE(Count(ui_, Kind::Modal), 2);
        QVERIFY(f_->compePag->ResultsMatchInputs());
        // The same point from another provisional one: the results are those of this run.
        QVERIFY(std::abs(x_->text().toDouble() - adjustedNorth.toDouble()) < 0.001);
        const std::string text = testsupport::PdfText(dir.filePath(QStringLiteral("stampa.pdf")));
        // The printed text must contain the provisional north of this run.
        QVERIFY2(text.find("5123.45") != std::string::npos, text.c_str());

        // Results now match, so printing again asks nothing: the third question came from
        // "Ricalcola e stampa", and this adds a third preview.
        f_->StampaRisultati1->trigger();
        QCOMPARE(Count(ui_, Kind::Question), 3);
        QCOMPARE(Count(ui_, Kind::Modal), 3);
    }

    // A provisional point 6 m off: one linearisation leaves an error above its limits, which the
    // page says under the results; repeating from the adjusted point brings it below.
    void aPoorProvisionalPointIsWarnedAndRepeated() {
        auto* RipetiCompensato = Control<QPushButton>(f_, "RipetiCompensato");
        auto* x_ = Control<QLabel>(f_, "x_");
        auto* xp_ = Control<QLineEdit>(f_, "xp_");
        auto* AvvisoRisultati = Control<QLabel>(f_, "AvvisoRisultati");
        LoadExampleAndAdjust();
        // From the example's provisional point, no warning and no repeat button.
        QVERIFY(f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(RipetiCompensato->isHidden());
        const QString close = x_->text();

        // Records each emission of the warning change, with the new text as its first argument.
        QSignalSpy spy(f_->compePag, &ortix::AdjustmentPage::LinearisationWarningChanged);
        // Provisional north 6 m off the adjusted one, written with two decimals.
        xp_->setText(QString::number(close.toDouble() + 6, 'f', 2));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        const QString warning = f_->compePag->LinearisationWarning();
        QVERIFY(warning.startsWith(QStringLiteral(
            "Attenzione: le coordinate approssimate sono lontane dal risultato; errore di "
            "linearizzazione stimato ")));
        QVERIFY(warning.endsWith(QStringLiteral(" mm. Ripeti dal punto compensato.")));
        // One emission for the run, carrying the same text the label shows.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.back().at(0).toString(), warning);
        QCOMPARE(AvvisoRisultati->text(), warning);
        QVERIFY(!AvvisoRisultati->isHidden());
        QVERIFY(!RipetiCompensato->isHidden());
        QVERIFY(AvvisoRisultati->styleSheet().contains(QStringLiteral("red")));
        // The point of one linearisation from 6 m off is not the point.
        const QString once = x_->text();
        // A single linearisation from 6 m off lands more than 0.1 mm from the adjusted point.
        QVERIFY(std::abs(once.toDouble() - close.toDouble()) > 0.0001);

        // Repeating copies the adjusted north into the provisional field and runs again, which
        // clears the warning and emits an empty text.
        RipetiCompensato->click();
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(xp_->text(), once);
        QVERIFY(f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(AvvisoRisultati->isHidden());
        QVERIFY(RipetiCompensato->isHidden());
        QVERIFY(f_->compePag->ResultsMatchInputs());
        QCOMPARE(spy.back().at(0).toString(), QString());
        // The repeated run comes within 0.2 mm of the adjustment from the close point.
        QVERIFY(std::abs(x_->text().toDouble() - close.toDouble()) < 0.0002);

        // A run that fails takes the warning away with its results.
        xp_->setText(QString::number(close.toDouble() + 6, 'f', 2));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(!f_->compePag->LinearisationWarning().isEmpty());
        // "x" in the provisional north makes the run fail; the failure removes the warning
        // together with the results.
        xp_->setText(QStringLiteral("x"));
        f_->compePag->Handle(&ortix::AdjustmentPage::Button1Click);
        QVERIFY(f_->compePag->LinearisationWarning().isEmpty());
        QVERIFY(RipetiCompensato->isHidden());
        QVERIFY(x_->text().isEmpty());
        QVERIFY(AvvisoRisultati->isHidden());
    }
};

// Generates main, which creates the application and runs each private slot; the moc include
// supplies the meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(OrtixTrustTest)
#include "ortixform_trust_test.moc"
