// The page "Rilievo" driven as a surveyor drives it, on the offscreen platform: a field book and
// a coordinate list loaded on "Libretto e Coordinate", then the station, its height and the
// points surveyed from it; "Usa" of a known height, a station typed, the points saved in every
// format, the listing saved and printed, results that no longer match their inputs, and the
// plot of the station with the points.

#include "ortix/analysis/station_plot.h"
#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/app/plot_view.h"
#include "ortix/app/tolerances_dialog.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/model/tables.h"
#include "ortix/station/point_exports.h"
#include "ortix/station/station_report.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/numbers.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "platform/textfile.h"
#include "tests/ortix/app/find_control.h"
#include "tests/ortix/app/printing_ui.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

using ortix::StationSurvey;
using ortix::StationSurveyPage;
using ortix::TForm1;
using ortix::TStringGrid;
using ortix::TStringGrid1;
using platform::qt::PathFromQString;
using Shown = platform::qt::ScriptedUserInterface::Shown;
using testsupport::Control;
using testsupport::PrintingUserInterface;

namespace {

const QString kBook = QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-200.sdr");
const QString kCoordinates = QStringLiteral(ORTIX_EXAMPLES_DIR "/capisaldi.asp");
// Two set-ups of station 100: the known points in two faces and two rounds, then the detail
// points.
const QString kTwoSetups = QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-100-facce.sdr");

constexpr double kPi = 3.14159265358979323846;
constexpr double kGonToRad = kPi / 200;
constexpr double kMetreTol = 1e-9;    // m, the page against the core on the same inputs
constexpr double kShownTol = 5.1e-5;  // m, a number shown with four decimals

double Number(std::string_view text) {
    return platform::StrToFloat(text);
}

// The survey of the example computed here, as the command line computes it.
StationSurvey CoreSurvey(const ortix::StationSurveyOptions& options) {
    const std::optional<ortix::FieldBookFile> file =
        ortix::LoadFieldBookFile(PathFromQString(kBook));
    const ortix::StationSetup& setup = file->Book().setups[0];
    platform::TextGrid coordinates = ortix::NewTable(ortix::kCoordinateTitles, 0);
    ortix::LoadCoordinates(PathFromQString(kCoordinates), coordinates);
    return ortix::SurveyFromStation(setup, ortix::ReduceSetup(setup), "", coordinates, options);
}

QString Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    platform::WriteFileAtomic(PathFromQString(path), bytes);
    return path;
}

QString LastQuestion(const platform::qt::ScriptedUserInterface& ui) {
    for (auto it = ui.History().rbegin(); it != ui.History().rend(); ++it) {
        if (it->kind == Shown::Kind::Question) {
            return it->text;
        }
    }
    return {};
}

}  // namespace

class OrtixSurveyTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;
    PrintingUserInterface ui_;
    ortix::OrtixWindows w_;
    TForm1* f_ = nullptr;

    StationSurveyPage* Page() const { return f_->RilPag; }

    // The example book and list loaded, the page "Rilievo" shown.
    void LoadExample(const QString& coordinates = kCoordinates) {
        ui_.QueueFile(kBook);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        ui_.QueueFile(coordinates);
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
        f_->PageControl1->setCurrentWidget(Page());
    }

    void Calcola() {
        QTest::mouseClick(Control<QPushButton>(f_, "CalcolaRilievo"), Qt::LeftButton);
    }

    QAbstractItemModel* Heights() const {
        return Control<QTableView>(f_, "QuoteStazione")->model();
    }

    void NoMessages() {
        QVERIFY2(ui_.Texts().isEmpty(), qPrintable(ui_.Texts().join(QLatin1Char('|'))));
    }

  private Q_SLOTS:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void init() {
        QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix")).clear();
        ui_ = PrintingUserInterface();
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
    }
    void cleanup() { w_ = {}; }

    // Without a book the page says where to load one, and "Calcola" asks for it.
    void withoutABookThePageAsksForOne() {
        f_->PageControl1->setCurrentWidget(Page());
        QVERIFY(Control<QLabel>(f_, "StazionamentoRilievo")
                    ->text()
                    .startsWith(QStringLiteral("Nessun libretto caricato")));
        Calcola();
        QCOMPARE(ui_.Texts(),
                 QStringList{QStringLiteral("Carica prima un libretto nella pagina \"Libretto e "
                                            "Coordinate\"!!")});
        QVERIFY(Page()->Result() == nullptr);
        QVERIFY(!Control<QPushButton>(f_, "SalvaPunti")->isEnabled());
    }

    // The station, its height and every point as the core gives them for the same inputs, cell
    // by cell as the listing writes them; the summary is the listing's.
    void calcolaShowsTheCoresSurvey() {
        LoadExample();
        QCOMPARE(Control<QLabel>(f_, "StazionamentoRilievo")->text(),
                 QStringLiteral("Stazionamento 1 di 1 del libretto rilievo-200.sdr: stazione "
                                "200, altezza strumentale 1.580 m, 15 punti letti"));
        Calcola();
        NoMessages();
        const StationSurvey* shown = Page()->Result();
        QVERIFY(shown != nullptr);
        QVERIFY(Page()->ResultsMatchInputs());
        const StationSurvey core = CoreSurvey({});
        QCOMPARE(shown->station.source, ortix::StationSource::Adjusted);
        QVERIFY(std::fabs(shown->station.state.north - core.station.state.north) < kMetreTol);
        QVERIFY(std::fabs(shown->station.state.east - core.station.state.east) < kMetreTol);
        QVERIFY(std::fabs(*shown->station.state.height - *core.station.state.height) < kMetreTol);

        auto* points = Control<TStringGrid>(f_, "TabellaPunti");
        QCOMPARE(points->RowCount() - 1, static_cast<int>(core.points.size()));
        QCOMPARE(core.points.size(), size_t{9});
        for (size_t i = 0; i < core.points.size(); ++i) {
            const auto cells = ortix::PointRowTexts(core.points[i]);
            for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
                QCOMPARE(std::string(points->Cells(c, static_cast<int>(i) + 1)),
                         cells[static_cast<size_t>(c)]);
            }
        }
        QCOMPARE(Control<QLabel>(f_, "TitoloPunti")->text(), QStringLiteral("Punti rilevati (9)"));
        auto* directions = Control<TStringGrid>(f_, "SoloDirezione");
        QCOMPARE(directions->RowCount(), 2);
        QCOMPARE(std::string(directions->Cells(0, 1)), std::string("310"));
        QCOMPARE(Control<TStringGrid>(f_, "PuntiControllo")->RowCount(), 1);

        // Five known heights, in field-book order, all used.
        QAbstractItemModel* heights = Heights();
        QCOMPARE(heights->rowCount(), 5);
        const QStringList names = {"TRIG 12", "PILASTRO 3", "CIPPO 7", "VERTICE 21", "CAMPANILE"};
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(heights->index(r, 1).data().toString(), names[r]);
            QCOMPARE(heights->index(r, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                     Qt::Checked);
            QCOMPARE(heights->index(r, 2).data().toString(),
                     platform::qt::ToQString(
                         platform::FormatFloat("0.000", core.heights[size_t(r)].stationHeight)));
        }
        // TRIG 12 by hand from the book: Hz, V and S of both faces reduced (V 97.70553 gon,
        // S 592.39505 m), hi 1.580, ht 1.500, Q 171.40: D = S sin V, dh = S cos V + 0.87 D^2/2R
        // + hi - ht.
        const double v = 97.70553 * kGonToRad;
        const double s = (592.3941 + 592.3960) / 2;
        const double d = s * std::sin(v);
        const double dh = s * std::cos(v) + 0.87 * d * d / (2 * 6378000) + 1.580 - 1.500;
        QVERIFY(std::fabs(Number(PathFromQString(heights->index(0, 2).data().toString())) -
                          (171.40 - dh)) < 6e-4);

        const QString summary = Control<QPlainTextEdit>(f_, "RiepilogoStazione")->toPlainText();
        for (const std::string& line : ortix::StationSummaryLines(core)) {
            std::string spaced = line;
            if (const auto tab = spaced.find('\t'); tab != std::string::npos) {
                spaced.replace(tab, 1, "    ");
            }
            QVERIFY2(summary.contains(platform::qt::ToQString(spaced)), spaced.c_str());
        }
        QCOMPARE(Control<QLabel>(f_, "TestQuote")->text(),
                 platform::qt::ToQString(ortix::HeightTestLine(core)));
        QVERIFY(!Control<QLabel>(f_, "AvvisoRilievo")->isVisibleTo(Page()));
        QCOMPARE(f_->StatusComputation->text(),
                 QStringLiteral("Rilievo della stazione 200: 9 punti, 0 di controllo, 1 solo "
                                "direzione"));
    }

    // A list without heights: the points have none, and the notes of the computation say so.
    void theNotesSayWhatTheComputationAssumed() {
        QTemporaryDir dir;
        std::string list;
        for (const char* line : {"TRIG 12,2801.115,5612.734", "PILASTRO 3,2905.337,4788.903",
                                 "CIPPO 7,3411.290,5350.077", "VERTICE 21,2889.964,4402.518",
                                 "CAMPANILE,1710.442,5980.218"}) {
            list += std::string(line) + "\r\n";
        }
        LoadExample(Write(dir, "senza-quote.asp", list));
        Calcola();
        NoMessages();
        QCOMPARE(Heights()->rowCount(), 0);
        QCOMPARE(Control<QLabel>(f_, "TestQuote")->text(),
                 QStringLiteral("Nessun punto noto con quota letto."));
        auto* points = Control<TStringGrid>(f_, "TabellaPunti");
        QCOMPARE(points->RowCount() - 1, 9);
        QVERIFY(points->Cells(3, 1).empty());
        const QString notes = Control<QPlainTextEdit>(f_, "NoteRilievo")->toPlainText();
        QVERIFY2(notes.startsWith(QStringLiteral("- Nessuna quota della stazione")),
                 qPrintable(notes));
        QCOMPARE(notes.count(QStringLiteral("\n- ")) + 1,
                 static_cast<qsizetype>(Page()->Result()->notes.size()));
    }

    // A known height 0.3 m off is an outlier, in red; "Usa" off leaves it out at once: the
    // station's height becomes the weighted mean of the other four, and the residuals change.
    // Ticked again, it is back; the choice stays through another "Calcola".
    void usaOffLeavesAKnownHeightOutAtOnce() {
        QTemporaryDir dir;
        std::string list = platform::ReadFileBytes(PathFromQString(kCoordinates));
        const std::string right = "VERTICE 21,2889.964,4402.518,148.12,";
        list.replace(list.find(right), right.size(), "VERTICE 21,2889.964,4402.518,148.42,");
        LoadExample(Write(dir, "capisaldi-errore.asp", list));
        Calcola();
        NoMessages();
        QAbstractItemModel* heights = Heights();
        QCOMPARE(heights->index(3, 1).data().toString(), QStringLiteral("VERTICE 21"));
        QCOMPARE(heights->index(3, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(170, 0, 0));
        QVERIFY(heights->index(3, 2).data(Qt::ToolTipRole).toString().startsWith("ANOMALO"));
        QVERIFY(f_->StatusWarning->text().contains(QStringLiteral("VERTICE 21")));
        const StationSurvey all = *Page()->Result();
        const std::vector<ortix::KnownHeight>& before = all.heights;

        heights->setData(heights->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
        NoMessages();
        const StationSurvey& off = *Page()->Result();
        QVERIFY(!off.heights[3].used);
        QVERIFY(Page()->ResultsMatchInputs());
        // The weighted mean of the four left, weights 1/sigma^2.
        double sum = 0;
        double weights = 0;
        for (size_t i = 0; i < 3; ++i) {
            const double w = 1 / (before[i].sigmaMm * before[i].sigmaMm);
            sum += w * before[i].stationHeight;
            weights += w;
        }
        const double w4 = 1 / (before[4].sigmaMm * before[4].sigmaMm);
        const double mean = (sum + w4 * before[4].stationHeight) / (weights + w4);
        QVERIFY(std::fabs(*off.station.state.height - mean) < 1e-9);
        for (size_t i : {0, 1, 2, 4}) {
            QVERIFY(std::fabs(*off.heights[i].test.residualMm -
                              (mean - before[i].stationHeight) * 1000) < 1e-6);
            QVERIFY(*off.heights[i].test.residualMm != *before[i].test.residualMm);
        }
        QCOMPARE(heights->index(3, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Unchecked);
        // The blunder pulled the mean away from the others too; without it they agree, and it is
        // still tested against the mean of the others, an outlier.
        for (int r : {0, 1, 2, 4}) {
            QVERIFY(!off.heights[size_t(r)].test.outlier);
            QVERIFY(!heights->index(r, 1).data(Qt::ForegroundRole).isValid());
        }
        QVERIFY(off.heights[3].test.outlier);
        QCOMPARE(heights->index(3, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(170, 0, 0));
        QVERIFY(f_->StatusWarning->text().isEmpty());
        // The points move with the station's height.
        const double shift = *off.station.state.height - *all.station.state.height;
        QVERIFY(std::fabs(shift) > 0.001);
        QVERIFY(std::fabs(*off.points[0].height - *all.points[0].height - shift) < 1e-9);

        Calcola();
        QVERIFY(!Page()->Result()->heights[3].used);
        heights->setData(heights->index(3, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(Page()->Result()->heights[3].used);
        QVERIFY(std::fabs(*Page()->Result()->heights[0].test.residualMm -
                          *before[0].test.residualMm) < 1e-9);
    }

    // "Digitata": the station typed (a decimal comma as typed on an Italian keyboard) with its
    // orientation and height; point 301 by hand from its reading, and the typed values in the
    // summary as given. Without north and east the page asks for them.
    void theTypedStationIsUsed() {
        LoadExample();
        f_->show();
        QTest::mouseClick(Control<QRadioButton>(f_, "Digitata"), Qt::LeftButton);
        QVERIFY(Control<QRadioButton>(f_, "Digitata")->isChecked());
        Calcola();
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Scrivi il nord e l'est della stazione, o scegli \"Dalla "
                                "compensazione\"!!"));
        const struct {
            const char* name;
            const char* typed;
        } fields[] = {{"NordStazione", "5040,2"},
                      {"EstStazione", "2650,5"},
                      {"OrientamentoStazione", "212,3"},
                      {"QuotaStazione", "150"}};
        for (const auto& field : fields) {
            auto* edit = Control<QLineEdit>(f_, field.name);
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(field.typed));
        }
        ui_.Clear();
        Calcola();
        NoMessages();
        const StationSurvey& s = *Page()->Result();
        QCOMPARE(s.station.source, ortix::StationSource::Typed);
        QCOMPARE(s.station.orientationSource, ortix::OrientationSource::Typed);
        QCOMPARE(s.station.heightSource, ortix::HeightSource::Typed);
        QCOMPARE(s.station.state.north, 5040.2);
        // 301: Hz 236.09738, V 99.61713, S 30.2486, hi 1.580, ht 1.300.
        const double v = 99.61713 * kGonToRad;
        const double d = 30.2486 * std::sin(v);
        const double t = (236.09738 + 212.3) * kGonToRad;
        const double north = 5040.2 + d * std::cos(t);
        const double east = 2650.5 + d * std::sin(t);
        const double height =
            150 + 30.2486 * std::cos(v) + 0.87 * d * d / (2 * 6378000) + 1.580 - 1.300;
        auto* points = Control<TStringGrid>(f_, "TabellaPunti");
        QCOMPARE(std::string(points->Cells(0, 1)), std::string("301"));
        QVERIFY(std::fabs(Number(points->Cells(1, 1)) - north) < kShownTol);
        QVERIFY(std::fabs(Number(points->Cells(2, 1)) - east) < kShownTol);
        QVERIFY(std::fabs(Number(points->Cells(3, 1)) - height) < 5.1e-4);
        QVERIFY(std::fabs(s.points[0].north - north) < 1e-9);
        const QString summary = Control<QPlainTextEdit>(f_, "RiepilogoStazione")->toPlainText();
        QVERIFY(summary.contains(QStringLiteral("Coordinate : date")));
        QVERIFY(summary.contains(QStringLiteral("Orientamento : dato")));
        QVERIFY(summary.contains(QStringLiteral("Quota : data")));
        // The known points, no longer used to fix it, are check points.
        QCOMPARE(Control<TStringGrid>(f_, "PuntiControllo")->RowCount() - 1, 4);

        // Back to the adjustment: the typed north and east stay in their fields, unused.
        QTest::mouseClick(Control<QRadioButton>(f_, "DallaCompensazione"), Qt::LeftButton);
        QVERIFY(!Control<QLineEdit>(f_, "NordStazione")->isEnabled());
        Control<QLineEdit>(f_, "OrientamentoStazione")->clear();
        Control<QLineEdit>(f_, "QuotaStazione")->clear();
        Calcola();
        QCOMPARE(Page()->Result()->station.source, ortix::StationSource::Adjusted);

        // A field that is no number is named; the results stay as they were.
        Control<QLineEdit>(f_, "QuotaStazione")->setText(QStringLiteral("150 m"));
        Calcola();
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("Errore di conversione Stringa!! (Quota della stazione: '150 m')"));
        QCOMPARE(Page()->Result()->station.source, ortix::StationSource::Adjusted);
        QVERIFY(!Page()->ResultsMatchInputs());
    }

    // One save dialog, four entries: the coordinate list (loaded back), CSV, CSV in the Italian
    // style and DXF, each the bytes the core's writer writes; a name without extension takes the
    // entry's; an extension of none of them is refused; a read-only file is asked about.
    void thePointsAreSavedInEveryFormat() {
        QTemporaryDir dir;
        LoadExample();
        Calcola();
        const StationSurvey& s = *Page()->Result();
        const struct {
            const char* name;
            int entry;
            const char* file;  // as typed
            const char* saved;
            ortix::PointFileFormat format;
            ortix::CsvStyle csv;
        } rows[] = {
            {"coordinate list", 0, "punti", "punti.asp", ortix::PointFileFormat::Asp, {}},
            {"CSV", 1, "punti", "punti.csv", ortix::PointFileFormat::Csv, {}},
            {"Italian CSV", 2, "italiano", "italiano.csv", ortix::PointFileFormat::Csv,
             ortix::kItalianCsv},
            {"DXF", 3, "punti", "punti.dxf", ortix::PointFileFormat::Dxf, {}},
            {"extension typed wins", 0, "cad.DXF", "cad.DXF", ortix::PointFileFormat::Dxf, {}},
        };
        for (const auto& row : rows) {
            ui_.QueueFile(dir.filePath(QString::fromLatin1(row.file)), row.entry);
            QTest::mouseClick(Control<QPushButton>(f_, "SalvaPunti"), Qt::LeftButton);
            const QString saved = dir.filePath(QString::fromLatin1(row.saved));
            QVERIFY2(QFile::exists(saved), row.name);
            QVERIFY2(platform::ReadFileBytes(PathFromQString(saved)) ==
                         ortix::PointsFileText(row.format, s.points, row.csv),
                     row.name);
        }
        NoMessages();
        QCOMPARE(ui_.History().back().dialog.title, QStringLiteral("Salva i punti rilevati"));
        QCOMPARE(ui_.History().back().dialog.filter.count(QLatin1Char('|')), 7);

        // The coordinate list loads back with the points' names and coordinates.
        platform::TextGrid back = ortix::NewTable(ortix::kCoordinateTitles, 0);
        ortix::LoadCoordinates(PathFromQString(dir.filePath("punti.asp")), back);
        QCOMPARE(back.RowCount() - 1, 9);
        for (int r = 1; r < back.RowCount(); ++r) {
            const ortix::SurveyedPoint& p = s.points[static_cast<size_t>(r - 1)];
            QCOMPARE(std::string(back.Cell(ortix::CoordinateColumn::kPoint, r)), p.name);
            QVERIFY(std::fabs(Number(back.Cell(ortix::CoordinateColumn::kNorth, r)) - p.north) <
                    kShownTol);
            QVERIFY(std::fabs(Number(back.Cell(ortix::CoordinateColumn::kEast, r)) - p.east) <
                    kShownTol);
        }
        // The Italian CSV: semicolons and decimal commas.
        const std::string italian =
            platform::ReadFileBytes(PathFromQString(dir.filePath("italiano.csv")));
        QVERIFY(italian.starts_with("Punto;Nord;Est;Quota;Codice\r\n301;"));
        QVERIFY(
            italian.find(platform::FormatFloat("0.0000", s.points[0].north).replace(4, 1, ",")) !=
            std::string::npos);

        // Another extension: refused, nothing written.
        ui_.QueueFile(dir.filePath("punti.txt"), 1);
        QTest::mouseClick(Control<QPushButton>(f_, "SalvaPunti"), Qt::LeftButton);
        QCOMPARE(ui_.Texts().constLast(),
                 QStringLiteral("I punti si salvano come .asp, .csv o .dxf!!"));
        QVERIFY(!QFile::exists(dir.filePath("punti.txt")));

        // A read-only file: asked about, kept when the answer is no.
        const QString locked = dir.filePath("bloccato.csv");
        platform::WriteFileAtomic(PathFromQString(locked), "vecchio");
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        ui_.QueueFile(locked, 1);
        QTest::mouseClick(Control<QPushButton>(f_, "SalvaPunti"), Qt::LeftButton);
        QVERIFY(LastQuestion(ui_).contains(QStringLiteral("sola lettura")));
        QCOMPARE(platform::ReadFileBytes(PathFromQString(locked)), std::string("vecchio"));
    }

    // The listing "Rilievo dalla stazione" saved is the core's; printed, it goes through the
    // preview under the station's name.
    void theReportIsSavedAndPrinted() {
        QTemporaryDir dir;
        LoadExample();
        Calcola();
        const QString report = dir.filePath(QStringLiteral("rilievo"));
        ui_.QueueFile(report);
        QTest::mouseClick(Control<QPushButton>(f_, "SalvaRapporto"), Qt::LeftButton);
        NoMessages();
        QCOMPARE(platform::ReadFileBytes(PathFromQString(report + QStringLiteral(".txt"))),
                 ortix::StationReport("rilievo-200.sdr", 1, CoreSurvey({})));
        QCOMPARE(f_->StatusFile->text(), QStringLiteral("rilievo.txt"));

        const QString pdf = dir.filePath(QStringLiteral("rilievo.pdf"));
        ui_.PrintTo(pdf);
        QTest::mouseClick(Control<QPushButton>(f_, "StampaRapporto"), Qt::LeftButton);
        NoMessages();
        QCOMPARE(ui_.History().back().title, QStringLiteral("Stampa Rilievo dalla stazione"));
        const std::string text = testsupport::PdfText(pdf);
        QVERIFY2(text.find("Rilievo dalla stazione") != std::string::npos, text.c_str());
        QVERIFY2(text.find("Punti rilevati (9)") != std::string::npos, text.c_str());
    }

    // Results of other inputs say so at once and are asked about before they are written;
    // another set-up loaded takes them away, the same one reduced again only marks them.
    void resultsThatNoLongerMatchTheirInputs() {
        QTemporaryDir dir;
        LoadExample();
        Calcola();
        auto* AvvisoRilievo = Control<QLabel>(f_, "AvvisoRilievo");
        QVERIFY(Page()->ResultsMatchInputs());

        // The coordinates edited.
        auto* coordi = Control<TStringGrid1>(f_, "coordi");
        coordi->model()->setData(coordi->model()->index(0, 3), QStringLiteral("148.20"),
                                 Qt::EditRole);
        QVERIFY(!Page()->ResultsMatchInputs());
        QVERIFY(AvvisoRilievo->isVisibleTo(Page()));
        QCOMPARE(AvvisoRilievo->text(),
                 QStringLiteral("I risultati non corrispondono ai dati attuali: premi Calcola."));
        // Asked before a save: "Annulla" writes nothing, "Ricalcola e salva" computes first.
        const QString file = dir.filePath(QStringLiteral("punti.asp"));
        ui_.QueueFile(file);
        QTest::mouseClick(Control<QPushButton>(f_, "SalvaPunti"), Qt::LeftButton);
        QCOMPARE(LastQuestion(ui_),
                 QStringLiteral("I risultati non corrispondono ai dati attuali"));
        QCOMPARE(ui_.History().back().buttons,
                 (QStringList{"Ricalcola e salva", "Salva cos\u00ec", "Annulla"}));
        QVERIFY(!QFile::exists(file));
        ui_.Clear();
        ui_.QueueAnswer(QStringLiteral("Ricalcola e salva"));
        QTest::mouseClick(Control<QPushButton>(f_, "SalvaPunti"), Qt::LeftButton);
        QVERIFY(QFile::exists(file));
        QVERIFY(Page()->ResultsMatchInputs());
        QVERIFY(!AvvisoRilievo->isVisibleTo(Page()));

        // Each option and field marks them too.
        const std::vector<std::function<void()>> changes = {
            [&] { Control<QDoubleSpinBox>(f_, "CoefficienteK")->setValue(0.2); },
            [&] { Control<QCheckBox>(f_, "CurvaturaRifrazione")->setChecked(false); },
            [&] { Control<QDoubleSpinBox>(f_, "SigmaZenit")->setValue(20); },
            [&] { Control<QDoubleSpinBox>(f_, "SigmaDistanzeMm")->setValue(2); },
            [&] { Control<QLineEdit>(f_, "QuotaStazione")->setText(QStringLiteral("150")); },
            [&] { Control<QRadioButton>(f_, "Digitata")->setChecked(true); },
        };
        for (size_t i = 0; i < changes.size(); ++i) {
            Control<QRadioButton>(f_, "DallaCompensazione")->setChecked(true);
            Control<QLineEdit>(f_, "QuotaStazione")->clear();
            Calcola();
            QVERIFY(Page()->ResultsMatchInputs());
            changes[i]();
            QVERIFY2(!Page()->ResultsMatchInputs(), qPrintable(QString::number(i)));
        }
        // Printing asks too; "Annulla" shows no preview.
        const int shown = static_cast<int>(ui_.History().size());
        QTest::mouseClick(Control<QPushButton>(f_, "StampaRapporto"), Qt::LeftButton);
        QCOMPARE(ui_.History().back().buttons,
                 (QStringList{"Ricalcola e stampa", "Stampa cos\u00ec", "Annulla"}));
        QCOMPARE(static_cast<int>(ui_.History().size()), shown + 1);

        // The same set-up reduced again with other tolerances: marked, not taken away.
        Control<QRadioButton>(f_, "DallaCompensazione")->setChecked(true);
        Control<QLineEdit>(f_, "QuotaStazione")->clear();
        Calcola();
        ui_.QueueModal([](QDialog& dialog) {
            dynamic_cast<ortix::TolerancesDialog&>(dialog).TolleranzaC->setValue(45);
            return static_cast<int>(QDialog::Accepted);
        });
        f_->LibPag->Handle(&ortix::FieldBookPage::TolleranzeClick);
        QVERIFY(Page()->Result() != nullptr);
        QVERIFY(!Page()->ResultsMatchInputs());

        // Another set-up: the results go, with their tables.
        Calcola();
        ui_.QueueModal([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
        ui_.QueueFile(kTwoSetups);
        ui_.QueueAnswer(QStringLiteral("Usa il nome del libretto"));
        f_->LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
        QVERIFY(f_->LibPag->Setup() != nullptr);
        QCOMPARE(f_->LibPag->Setup()->number, 1);
        QVERIFY(Page()->Result() == nullptr);
        QCOMPARE(Control<TStringGrid>(f_, "TabellaPunti")->RowCount(), 1);
        QCOMPARE(Heights()->rowCount(), 0);
        QVERIFY(!AvvisoRilievo->isVisibleTo(Page()));
        QVERIFY(!Control<QPushButton>(f_, "SalvaRapporto")->isEnabled());
        QVERIFY(Control<QLabel>(f_, "StazionamentoRilievo")
                    ->text()
                    .startsWith(QStringLiteral("Stazionamento 1 di 2 del libretto "
                                               "rilievo-100-facce.sdr: stazione 100")));
    }

    // The a priori values are the analysis': what the dialog keeps the page shows, what the page
    // sets the dialog finds; k and the curvature switch are remembered for the next run.
    void theAprioriValuesAreSharedWithTheAnalysis() {
        {
            QSettings settings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
            settings.setValue(QStringLiteral("Analisi/SigmaDirezioniCc"), 3.0);
            settings.setValue(QStringLiteral("Analisi/SigmaLatiPpm"), 2.0);
        }
        f_->PageControl1->setCurrentWidget(Page());
        QCOMPARE(Control<QDoubleSpinBox>(f_, "SigmaDirezioni")->value(), 3.0);
        QCOMPARE(Control<QDoubleSpinBox>(f_, "SigmaDistanzePpm")->value(), 2.0);
        QCOMPARE(Control<QDoubleSpinBox>(f_, "SigmaZenit")->value(), 3.0);
        LoadExample();
        Calcola();
        QCOMPARE(Page()->Result()->sigmas.directionCc, 3.0);
        QCOMPARE(Page()->Result()->sigmas.distancePpm, 2.0);

        Control<QDoubleSpinBox>(f_, "SigmaDistanzeMm")->setValue(1.5);
        Control<QDoubleSpinBox>(f_, "CoefficienteK")->setValue(0.2);
        const QSettings settings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
        QCOMPARE(settings.value(QStringLiteral("Analisi/SigmaLatiMm")).toDouble(), 1.5);
        w_ = ortix::CreateOrtixWindows(&ui_);
        f_ = w_.Form1.get();
        QCOMPARE(Control<QDoubleSpinBox>(f_, "CoefficienteK")->value(), 0.2);
        QCOMPARE(Control<QDoubleSpinBox>(f_, "SigmaDistanzeMm")->value(), 1.5);
    }

    // The plot of the analysis shows the points of "Rilievo" for the station of the same name,
    // while they match their inputs; "Punti rilevati" hides them and is remembered.
    void theAnalysisPlotShowsTheSurveyedPoints() {
        LoadExample();
        Calcola();
        const StationSurvey survey = *Page()->Result();
        ui_.QueueAnswer(QStringLiteral("Sostituisci"));
        f_->LibPag->Handle(&ortix::FieldBookPage::Button2Click);
        Control<QLineEdit>(f_, "xp_")->setText(QStringLiteral("5040.2"));
        Control<QLineEdit>(f_, "yp_")->setText(QStringLiteral("2650.5"));
        ui_.Clear();
        f_->Analisi1->trigger();
        NoMessages();
        ortix::AnalysisDialog* d = f_->AnalysisWindow();
        auto count = [&](ortix::PlotRole role) {
            int n = 0;
            for (const ortix::PlotItem& item :
                 Control<ortix::PlotView>(d, "Grafico")->Plot().items) {
                n += item.role == role ? 1 : 0;
            }
            return n;
        };
        auto* show = Control<QCheckBox>(d, "MostraPuntiRilevati");
        QVERIFY(show->isVisibleTo(d->Pages->widget(1)));
        QVERIFY(show->isChecked());
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 9);
        std::vector<std::string> labels;
        for (const ortix::PlotItem& item : Control<ortix::PlotView>(d, "Grafico")->Plot().items) {
            if (item.role == ortix::PlotRole::SurveyedLabel) {
                labels.push_back(item.text);
            }
        }
        QCOMPARE(labels.front(), survey.points.front().name);
        QCOMPARE(labels.back(), survey.points.back().name);

        show->setChecked(false);
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 0);
        QVERIFY(!QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"))
                     .value(QStringLiteral("Analisi/PuntiRilevati"))
                     .toBool());
        show->setChecked(true);
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 9);

        // Results that no longer match, or another station's: no points.
        Control<QDoubleSpinBox>(f_, "CoefficienteK")->setValue(0.2);
        f_->Analisi1->trigger();
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 0);
        QVERIFY(!show->isVisibleTo(d->Pages->widget(1)));
        Calcola();
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("201"));
        f_->Analisi1->trigger();
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 0);
        Control<QLineEdit>(f_, "op_")->setText(QStringLiteral("200"));
        f_->Analisi1->trigger();
        QCOMPARE(count(ortix::PlotRole::SurveyedPoint), 9);
    }
};

QTEST_MAIN(OrtixSurveyTest)
#include "ortixform_survey_test.moc"
