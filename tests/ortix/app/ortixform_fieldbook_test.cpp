// The guided import of "Libretto e Coordinate" driven as a user drives it, on the offscreen
// platform: the choice of a set-up, the station's name, the reduction's summary and its red rows,
// the tolerances, the report "Riduzione del libretto", coordinate lists added or replacing, and
// what "Trasferisci" tells.

#include "ortix/app/ortix_windows.h"
#include "ortix/app/ortixform.h"
#include "ortix/app/setup_chooser_dialog.h"
#include "ortix/app/tolerances_dialog.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using ortix::SetupChooserDialog;
using ortix::TForm1;
using ortix::TolerancesDialog;
using ortix::TStringGrid1;
using platform::qt::PathFromQString;
using Shown = platform::qt::ScriptedUserInterface::Shown;
using testsupport::Control;
using testsupport::PrintingUserInterface;

namespace {

// Two set-ups of S1: R, A, B in two faces and two rounds (instrument height 1.550); R, C, E in two
// faces and D in face II only (1.480), where C's collimation lies 40 cc from the mean of 15 cc.
const QString kTwoSetups = QStringLiteral(ORTIX_TEST_DATA_DIR "/sdr/faces-rounds-33.sdr");
// A set-up without a station (A100), S1 (P1, P2), S2 without sights, S3.
const QString kGsiSetups = QStringLiteral(ORTIX_TEST_DATA_DIR "/gsi/setups-gsi8.gsi");

std::vector<std::string> Column(const ortix::TStringGrid* g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g->RowCount(); ++r) {
        out.emplace_back(g->Cells(col, r));
    }
    return out;
}

QString Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    platform::WriteFileAtomic(PathFromQString(path), bytes);
    return path;
}

std::string Field16(const std::string& s) {
    return std::string(16 - s.size(), ' ') + s;
}

// An SDR33 book of station S: its set-up, then sights of (point, slope distance, zenith, Hz).
std::string Sdr33Book(const std::vector<std::vector<std::string>>& sights) {
    std::string book = "00NMSDR33 V04-04.34    11-Dic-26 09:12  221111\r\n02TP" + Field16("S") +
                       Field16("1000.000") + Field16("2000.000") + Field16("100.000") +
                       Field16("1.500") + "\r\n";
    for (const auto& s : sights) {
        book += "09F1" + Field16("S") + Field16(s[0]) + Field16(s[1]) + Field16(s[2]) +
                Field16(s[3]) + "\r\n";
    }
    return book;
}

int Count(const platform::qt::ScriptedUserInterface& ui, Shown::Kind kind) {
    int n = 0;
    for (const auto& shown : ui.History()) {
        n += shown.kind == kind ? 1 : 0;
    }
    return n;
}

QString LastQuestion(const platform::qt::ScriptedUserInterface& ui) {
    for (auto it = ui.History().rbegin(); it != ui.History().rend(); ++it) {
        if (it->kind == Shown::Kind::Question) {
            return it->text;
        }
    }
    return {};
}

// The chooser's rows as shown, cell by cell.
std::vector<QStringList> ChooserRows(const SetupChooserDialog& chooser) {
    std::vector<QStringList> rows;
    for (int r = 0; r < chooser.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < static_cast<int>(SetupChooserDialog::Titles().size()); ++c) {
            cells << chooser.Cell(r, c);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Whether a row of the readings shows in red, and its hint.
bool Red(const TStringGrid1* grid, int row) {
    const QVariant colour =
        grid->model()->data(grid->model()->index(row - 1, 0), Qt::ForegroundRole);
    return colour.isValid() && colour.value<QColor>() == QColor(0xb0, 0x00, 0x00);
}
QString Hint(const TStringGrid1* grid, int row, int col) {
    return grid->model()->data(grid->model()->index(row - 1, col), Qt::ToolTipRole).toString();
}

}  // namespace

class OrtixFieldBookTest : public QObject {
    Q_OBJECT

  private:
    PrintingUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

    // Chooses the set-up at `row` of the chooser the next load shows, after `check` looked at it.
    void ChooseNext(int row, std::function<void(SetupChooserDialog&)> check = {}) {
        ui_.QueueModal([row, check](QDialog& dialog) {
            auto* chooser = qobject_cast<SetupChooserDialog*>(&dialog);
            if (chooser == nullptr) {
                return static_cast<int>(QDialog::Rejected);
            }
            if (check) {
                check(*chooser);
            }
            chooser->Choose(row);
            return static_cast<int>(QDialog::Accepted);
        });
    }

    void Open(const QString& path) {
        ui_.QueueFile(path);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
    }

  private Q_SLOTS:
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"))
            .remove(QStringLiteral("Riduzione"));
        ui_ = PrintingUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    // A book of two set-ups of one station, no name typed: the list shows both with what a hand
    // count of the file gives; the second, chosen, fills the table reduced and names the station.
    void theChooserListsTheSetUpsAndTheChoiceFillsTheTableAndTheName() {
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        auto* op_ = Control<QLineEdit>(f_, "op_");
        QSignalSpy changed(f_->LibPag, &ortix::FieldBookPage::SetupChanged);
        int preselected = -2;
        std::vector<QStringList> rows;
        QString intro;
        ChooseNext(1, [&](SetupChooserDialog& chooser) {
            preselected = chooser.Chosen();
            rows = ChooserRows(chooser);
            intro = Control<QLabel>(&chooser, "Intro")->text();
        });
        Open(kTwoSetups);
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
        QCOMPARE(intro,
                 QStringLiteral("Il libretto faces-rounds-33.sdr ha 2 stazionamenti: scegli quello "
                                "da caricare."));
        QCOMPARE(preselected, 0);  // the first with sights
        const std::vector<QStringList> expected = {
            {"1", "S1", "1.550", "12", "3", "R", "R", "0"},
            {"2", "S1", "1.480", "7", "4", "R", "R", "1"},
        };
        QCOMPARE(rows, expected);

        QCOMPARE(op_->text(), QStringLiteral("S1"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        QCOMPARE(Control<QLabel>(f_, "Label18")->text(),
                 QStringLiteral("Dati letti dalla Stazione S1"));
        // Set-up 2 reduced: R 250, C 300, E 150 (two faces each), D in face II only:
        // 220.0010 - 200 and 400 - 298. Distances and zeniths as worked out by hand.
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"R", "C", "E", "D"}));
        QCOMPARE(Column(sdr, 1),
                 (std::vector<std::string>{"250.00000", "300.00000", "150.00000", "20.00100"}));
        QCOMPARE(Column(sdr, 2),
                 (std::vector<std::string>{"99.00000", "100.50000", "100.00000", "102.00000"}));
        QCOMPARE(Column(sdr, 4),
                 (std::vector<std::string>{"119.9852", "59.9981", "30.0000", "39.9803"}));
        QCOMPARE(Column(sdr, 6), (std::vector<std::string>{"1.300", "1.300", "1.300", "1.300"}));
        QCOMPARE(changed.count(), 1);
        const ortix::ChosenSetup* chosen = f_->LibPag->Setup();
        QVERIFY(chosen != nullptr);
        QCOMPARE(chosen->number, 2);
        QCOMPARE(chosen->reduced.points.size(), size_t{4});
        QCOMPARE(chosen->path, kTwoSetups);

        // Cancelling the list changes nothing.
        ui_.QueueModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        Open(kTwoSetups);
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"R", "C", "E", "D"}));
        QCOMPARE(f_->LibPag->Setup()->number, 2);
        QCOMPARE(changed.count(), 1);
    }

    // The station typed is set up twice: the list comes with its first set-up chosen. A name
    // typed that is not the set-up's is asked about, and "Annulla" loads nothing.
    void aTypedStationPicksItsSetUpAndADifferentNameIsAskedAbout() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        op_->setText(QStringLiteral("S1"));
        int preselected = -2;
        ChooseNext(0, [&](SetupChooserDialog& chooser) { preselected = chooser.Chosen(); });
        Open(kTwoSetups);
        QCOMPARE(preselected, 0);
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"R", "A", "B"}));
        QCOMPARE(Count(ui_, Shown::Kind::Question), 0);

        op_->setText(QStringLiteral("100"));
        ChooseNext(1);
        Open(kTwoSetups);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("Lo stazionamento 2 del libretto \u00e8 della stazione S1, sulla "
                                "pagina principale \u00e8 scritto 100.\nQuale nome usare per la "
                                "stazione?"));
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"R", "A", "B"}));
        QCOMPARE(op_->text(), QStringLiteral("100"));
        QCOMPARE(f_->LibPag->Setup()->number, 1);

        ChooseNext(1);
        ui_.QueueAnswer(QStringLiteral("Tieni il nome scritto"));
        Open(kTwoSetups);
        QCOMPARE(Column(sdr, 0), (std::vector<std::string>{"R", "C", "E", "D"}));
        QCOMPARE(op_->text(), QStringLiteral("100"));

        ChooseNext(0);
        ui_.QueueAnswer(QStringLiteral("Usa il nome del libretto"));
        Open(kTwoSetups);
        QCOMPARE(op_->text(), QStringLiteral("S1"));
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
    }

    // A set-up without a station (sights before any station block) takes the name typed, or
    // asks for one: cancelled, nothing loads; empty, the message asks for it.
    void aSetUpWithoutAStationTakesTheTypedNameOrAsksForOne() {
        auto* op_ = Control<QLineEdit>(f_, "op_");
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        ChooseNext(0);
        Open(kGsiSetups);
        // No name typed: the set-up without one is listed with the others, not taken at once.
        QCOMPARE(Count(ui_, Shown::Kind::Modal), 1);
        QCOMPARE(ui_.History().back().kind, Shown::Kind::TextQuestion);
        QCOMPARE(ui_.History().back().text,
                 QStringLiteral("Lo stazionamento 1 del libretto non d\u00e0 il nome della "
                                "stazione.\nNome della stazione:"));
        QCOMPARE(sdr->RowCount(), 2);
        QVERIFY(sdr->Cells(0, 1).empty());
        QVERIFY(f_->LibPag->Setup() == nullptr);

        ChooseNext(0);
        ui_.QueueText(QStringLiteral("  "));
        Open(kGsiSetups);
        QCOMPARE(ui_.Texts().constLast(), QStringLiteral("Inserisci il nome della Stazione!!"));
        QVERIFY(f_->LibPag->Setup() == nullptr);

        ChooseNext(0);
        ui_.QueueText(QStringLiteral("100"));
        Open(kGsiSetups);
        QCOMPARE(op_->text(), QStringLiteral("100"));
        QCOMPARE(Column(sdr, 0), std::vector<std::string>{"A100"});
        QCOMPARE(Control<QLabel>(f_, "Stazionamento")->text(),
                 QStringLiteral("1 di 4: (senza nome) (riga 1)"));
        QCOMPARE(Control<QLineEdit>(f_, "AltezzaStrumentale")->text(),
                 QStringLiteral("non registrata"));

        // A name typed is taken without a question.
        const int texts = Count(ui_, Shown::Kind::TextQuestion);
        op_->setText(QStringLiteral("T"));
        ChooseNext(0);
        Open(kGsiSetups);
        QCOMPARE(Count(ui_, Shown::Kind::TextQuestion), texts);
        QCOMPARE(op_->text(), QStringLiteral("T"));
        QCOMPARE(Column(sdr, 0), std::vector<std::string>{"A100"});
    }

    // Beside the readings: the set-up, the instrument height as the book gives it (read-only),
    // the means of c and i and the flagged points; the rows of C in red with its flag as hint.
    // Tolerances set by the user reduce again and are remembered; readings edited by hand are
    // noted.
    void theSummaryTheRedRowsAndTheTolerances() {
        auto* sdr = Control<TStringGrid1>(f_, "sdr");
        auto* AltezzaStrumentale = Control<QLineEdit>(f_, "AltezzaStrumentale");
        ChooseNext(1);
        Open(kTwoSetups);
        QCOMPARE(Control<QLabel>(f_, "Stazionamento")->text(),
                 QStringLiteral("2 di 2: S1 (riga 18)"));
        QCOMPARE(AltezzaStrumentale->text(), QStringLiteral("1.480"));
        QVERIFY(AltezzaStrumentale->isReadOnly());
        QCOMPARE(Control<QLabel>(f_, "Collimazione")->text(), QStringLiteral("15.0 cc (3 coppie)"));
        QCOMPARE(Control<QLabel>(f_, "Indice")->text(), QStringLiteral("3.0 cc (3 coppie)"));
        QCOMPARE(Control<QLabel>(f_, "Segnalati")->text(), QStringLiteral("1"));
        QCOMPARE(f_->StatusWarning->text(),
                 QStringLiteral("Punti fuori tolleranza nel libretto: 1 (in rosso)"));
        const std::vector<bool> red = {Red(sdr, 1), Red(sdr, 2), Red(sdr, 3), Red(sdr, 4)};
        QCOMPARE(red, (std::vector<bool>{false, true, false, false}));
        QCOMPARE(Hint(sdr, 2, 3), QStringLiteral("collimazione fuori tolleranza"));
        QVERIFY(Hint(sdr, 1, 0).isEmpty());

        // 45 cc clears C; the table itself stays as it was.
        const std::vector<std::string> before = Column(sdr, 1);
        QSignalSpy changed(f_->LibPag, &ortix::FieldBookPage::SetupChanged);
        double shownC = 0;
        ui_.QueueModal([&](QDialog& dialog) {
            auto& tolerances = dynamic_cast<TolerancesDialog&>(dialog);
            shownC = tolerances.TolleranzaC->value();
            tolerances.TolleranzaC->setValue(45);
            return static_cast<int>(QDialog::Accepted);
        });
        Control<QPushButton>(f_, "Tolleranze")->click();
        QCOMPARE(shownC, 30.0);
        QCOMPARE(Control<QLabel>(f_, "Segnalati")->text(), QStringLiteral("0"));
        QVERIFY(!Red(sdr, 2));
        QVERIFY(f_->StatusWarning->text().isEmpty());
        QCOMPARE(Column(sdr, 1), before);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f_->LibPag->Setup()->reduced.tolerances.collimationCc, 45.0);

        // Remembered for the next run; "Annulla" keeps them.
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        QCOMPARE(f_->LibPag->Tolerances().collimationCc, 45.0);
        ui_.QueueModal([&](QDialog& dialog) {
            auto& tolerances = dynamic_cast<TolerancesDialog&>(dialog);
            shownC = tolerances.TolleranzaC->value();
            tolerances.TolleranzaC->setValue(1);
            return static_cast<int>(QDialog::Rejected);
        });
        Control<QPushButton>(f_, "Tolleranze")->click();
        QCOMPARE(shownC, 45.0);
        QCOMPARE(f_->LibPag->Tolerances().collimationCc, 45.0);

        // Readings edited after the load are no longer the set-up the summary describes.
        sdr = Control<TStringGrid1>(f_, "sdr");
        ChooseNext(1);
        Open(kTwoSetups);
        auto* AvvisoLetture = Control<QLabel>(f_, "AvvisoLetture");
        QVERIFY(AvvisoLetture->text().isEmpty());
        sdr->model()->setData(sdr->model()->index(0, 1), QStringLiteral("250.1"), Qt::EditRole);
        QCOMPARE(AvvisoLetture->text(),
                 QStringLiteral("Letture modificate dopo il caricamento: il riepilogo e la "
                                "riduzione sono quelli del libretto."));
    }

    // The report, saved from the page and the File menu, is the one worked out by hand; printed,
    // it goes through the preview. Without a book loaded, both ask for one.
    void theReductionReportIsSavedAndPrinted() {
        QTemporaryDir dir;
        f_->LibPag->Handle(&ortix::FieldBookPage::SalvaRiduzioneClick);
        QCOMPARE(ui_.Texts(), QStringList{QStringLiteral("Carica prima un libretto!!")});
        QVERIFY(!Control<QPushButton>(f_, "SalvaRiduzione")->isEnabled());

        ChooseNext(1);
        Open(kTwoSetups);
        const QString report = dir.filePath(QStringLiteral("riduzione"));
        ui_.QueueFile(report);
        Control<QPushButton>(f_, "SalvaRiduzione")->click();
        const std::string expected =
            platform::ReadFileBytes(ORTIX_TEST_DATA_DIR "/fieldbook/riduzione-2.txt");
        QCOMPARE(platform::ReadFileBytes(PathFromQString(report + QStringLiteral(".txt"))),
                 expected);
        QCOMPARE(f_->StatusFile->text(), QStringLiteral("riduzione.txt"));

        const QString fromMenu = dir.filePath(QStringLiteral("menu.txt"));
        ui_.QueueFile(fromMenu);
        f_->SalvaRiduzione1->trigger();
        QCOMPARE(platform::ReadFileBytes(PathFromQString(fromMenu)), expected);

        const QString pdf = dir.filePath(QStringLiteral("riduzione.pdf"));
        ui_.PrintTo(pdf);
        f_->StampaRiduzione1->trigger();
        QCOMPARE(ui_.History().back().title, QStringLiteral("Stampa Riduzione del libretto"));
        const std::string text = testsupport::PdfText(pdf);
        QVERIFY2(text.find("Riduzione del libretto") != std::string::npos, text.c_str());
        QVERIFY2(
            text.find("Collimazione media c : 15.0 cc su 3 coppie di facce") != std::string::npos,
            text.c_str());
        QCOMPARE(ui_.Texts().size(), 1);
    }

    // A file that is no coordinate list is refused naming its line, the table as it was; a
    // second list is added or replaces the table as the user chooses, and no row is overwritten;
    // names with two points are named.
    void coordinatesAreAddedOrReplacedAndABadFileChangesNothing() {
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        QTemporaryDir dir;
        const QString first = Write(dir, "prima.asp", "A,1,2,3,a\r\nB,4,5,6,b\r\n");
        const QString second = Write(dir, "seconda.asp", "C,7,8,9,c\r\nA,1.000,2,,\r\n");
        const QString book =
            Write(dir, "libretto.asp", platform::ReadFileBytes(PathFromQString(kTwoSetups)));
        // Empty rows alone hold nothing: the file's points take the whole table, unasked.
        Control<QPushButton>(f_, "Button8")->click();
        Control<QPushButton>(f_, "Button8")->click();
        f_->OpenFile(first);
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B"}));
        QVERIFY(!f_->CoordinatesModified());
        QCOMPARE(Count(ui_, Shown::Kind::Question), 0);

        // The SDR book chosen as a coordinate list.
        ui_.QueueAnswer(QStringLiteral("Aggiungi"));
        f_->OpenFile(book);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Il file libretto.asp non \u00e8 un elenco di coordinate: alla "
                                "riga 1 l'est '00NMSDR33 V04-04.34    12-Mar-24 09:41  211111' "
                                "non \u00e8 un numero (ogni riga: punto, est, nord, quota, "
                                "descrizione)!!"));
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B"}));
        QVERIFY(!f_->CoordinatesModified());

        // "Annulla" loads nothing; "Aggiungi" appends, the same point written otherwise is no
        // conflict.
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->OpenFile(second);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("La tabella delle coordinate ha gi\u00e0 dei punti. Aggiungere i "
                                "punti di seconda.asp a quelli della tabella o sostituirli?"));
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B"}));
        const int messages = ui_.Texts().size();
        ui_.QueueAnswer(QStringLiteral("Aggiungi"));
        f_->OpenFile(second);
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B", "C", "A"}));
        QCOMPARE(Column(coordi, 1), (std::vector<std::string>{"2", "5", "8", "2"}));
        QCOMPARE(ui_.Texts().size(), messages);
        QVERIFY(f_->CoordinatesModified());

        // A with another north: named with its rows, every row kept.
        const QString other = Write(dir, "altra.asp", "A,1,2.5,3,\r\n");
        ui_.QueueAnswer(QStringLiteral("Aggiungi"));
        f_->OpenFile(other);
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B", "C", "A", "A"}));
        QCOMPARE(f_->StatusWarning->text(),
                 QStringLiteral("Lo stesso nome ha coordinate diverse: A (righe 1, 4 e 5)."));
        QVERIFY(ui_.Texts().constLast().startsWith(
            QStringLiteral("Lo stesso nome ha coordinate diverse: A (righe 1, 4 e 5).\nLe righe")));

        // "Sostituisci" over edits asks about them first, then the table is the file's alone.
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Non salvare"));
        f_->OpenFile(first);
        QCOMPARE(Column(coordi, 0), (std::vector<std::string>{"A", "B"}));
        QVERIFY(!f_->CoordinatesModified());
        QVERIFY(f_->StatusWarning->text().isEmpty());
    }

    // Trasferisci tells what it did, asks before it replaces known points, offers the station's
    // own coordinates, and never empties the table when nothing matches.
    void theTransferTellsWhatItDidAndNeverEmptiesTheTable() {
        auto* punoti = Control<TStringGrid1>(f_, "punoti");
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        QTemporaryDir dir;
        // S reads A, B, itself and Z, which has no coordinates.
        const QString book = Write(dir, "s.sdr",
                                   Sdr33Book({{"A", "100.000", "100.0000", "10.0000"},
                                              {"B", "120.000", "100.0000", "110.0000"},
                                              {"S", "", "100.0000", "0.0000"},
                                              {"Z", "50.000", "100.0000", "200.0000"}}));
        Open(book);
        QCOMPARE(Control<QLineEdit>(f_, "op_")->text(), QStringLiteral("S"));

        // Nothing matches: a message, and the known points as they were.
        punoti->SetCells(0, 1, "keep");
        coordi->SetCells(0, 1, "X");
        coordi->SetCells(1, 1, "1");
        coordi->SetCells(2, 1, "2");
        f_->PageControl1->setCurrentWidget(f_->LibPag);
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(Column(punoti, 0), std::vector<std::string>{"keep"});
        QCOMPARE(f_->PageControl1->currentWidget(), f_->LibPag);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Nessun punto letto ha coordinate nella tabella delle coordinate: "
                                "i punti noti restano come sono.\nPunti letti senza coordinate, "
                                "non trasferiti (3): A, B, Z.\nLetture della stazione stessa, non "
                                "trasferite: 1."));

        const QString list =
            Write(dir, "c.asp", "A,2100,1100,,\r\nB,2200,1200,,\r\nS,2000.000,1000.000,,\r\n");
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Non salvare"));  // the point X typed
        f_->OpenFile(list);
        // The known points hold "keep": "Annulla" keeps them.
        ui_.QueueAnswer(QStringLiteral("Annulla"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("La tabella dei punti noti ha gi\u00e0 una riga: sostituire la "
                                "tabella con i 2 punti trasferiti?"));
        QCOMPARE(Column(punoti, 0), std::vector<std::string>{"keep"});

        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        ui_.QueueAnswer(QStringLiteral("Usa le coordinate"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("Le coordinate hanno la stazione S: N 1000.000, E 2000.000.\n"
                                "Usarle come coordinate approssimate della stazione?"));
        QCOMPARE(Column(punoti, 0), (std::vector<std::string>{"A", "B"}));
        QCOMPARE(Control<QLineEdit>(f_, "xp_")->text(), QStringLiteral("1000.000"));
        QCOMPARE(Control<QLineEdit>(f_, "yp_")->text(), QStringLiteral("2000.000"));
        QCOMPARE(f_->PageControl1->currentWidget(), f_->compePag);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Trasferiti 2 punti noti dalla stazione S.\nPunti letti senza "
                                "coordinate, non trasferiti (1): Z.\nLetture della stazione "
                                "stessa, non trasferite: 1."));
        QCOMPARE(f_->StatusComputation->text(),
                 QStringLiteral("Trasferiti 2 punti noti dalla stazione S. Senza coordinate: 1."));

        // The provisional coordinates are the station's already: no question about them.
        const int questions = Count(ui_, Shown::Kind::Question);
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        QCOMPARE(Count(ui_, Shown::Kind::Question), questions + 1);
    }

    // Every way of opening a file takes a GSI book; a file of no known kind is told which are.
    void gsiBooksOpenByNameAndOtherFilesAreToldTheKnownKinds() {
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("S1"));
        f_->OpenFile(kGsiSetups);
        QCOMPARE(Column(Control<TStringGrid1>(f_, "sdr"), 0),
                 (std::vector<std::string>{"P1", "P2"}));
        QTemporaryDir dir;
        const QString text = Write(dir, "note.txt", "x\r\n");
        f_->OpenFile(text);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Il file note.txt non \u00e8 di un tipo che Ortix legge (.not, "
                                ".sdr, .dat, .gsi, .asp)."));
        QVERIFY(ui_.History().front().kind != Shown::Kind::Modal);  // one set-up of S1: no list
    }
};

QTEST_MAIN(OrtixFieldBookTest)
#include "ortixform_fieldbook_test.moc"
