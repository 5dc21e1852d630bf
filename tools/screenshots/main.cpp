// Renders every page and dialog of Ortix, and Sarvo after a solved triangle, to PNG files on the
// offscreen platform, the window and the analysis at 1366 x 768 (a laptop's screen):
// screenshots OUTDIR. The main page shows a real adjustment of the example station in examples/,
// the field-book page its field book and coordinate list, then the list of set-ups of a book read
// in two faces and two rounds and the page with one of them reduced, the ground-opening page
// three ground openings of the station and their means, then one with two stations, the Snellius
// page a resection, the page "Rilievo" the survey from a station with its detail points, which
// the plot of that station then shows; Sarvo a solved triangle, then one of two.

#include "ortix/app/analysis_dialog.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/app/plot_view.h"
#include "ortix/app/setup_chooser_dialog.h"
#include "platform/qt/qtext.h"
#include "platform/qt/user_interface.h"
#include "sarvo/sarvo1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using ortix::PlotView;

// The screen the pages and the analysis are rendered for.
const QSize kScreen(1366, 768);

bool Save(QWidget& w, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The control of the window or dialog by its name; the program stops when it is missing.
template <typename T>
T* Find(const QObject* root, const char* name) {
    T* control = root->findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return control;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ortix::SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "uso: screenshots CARTELLA\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // Settings (the analysis' a priori values, Sarvo's position) kept away from the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    platform::qt::ScriptedUserInterface ui;
    ortix::OrtixWindows w = ortix::CreateOrtixWindows(&ui);
    ortix::TForm1& f = *w.Form1;
    // A laptop's screen: what the pages show must fit it.
    f.resize(kScreen);
    f.show();

    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-100.not"));
    f.Handle(&ortix::TForm1::CaricadaFile1Click);
    f.compePag->Handle(&ortix::AdjustmentPage::Button1Click);
    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-100.sdr"));
    f.LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/capisaldi.asp"));
    f.LibPag->Handle(&ortix::FieldBookPage::CaricaCoordinate2Click);
    for (const QString& text : ui.Texts()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ok = ui.Texts().isEmpty();
    ui.Clear();

    // Activating a page of provisional coordinates starts it afresh: compute once it is shown.
    auto choose = [](QComboBox* list, const char* name) {
        const int index = list->findText(QString::fromLatin1(name));
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    };
    auto groundOpenings = [&] {
        const char* pairs[][2] = {
            {"CAMPANILE", "TRIG 12"}, {"CIPPO 7", "PILASTRO 3"}, {"CAMPANILE", "SPIGOLO FABBR."}};
        for (const auto& pair : pairs) {
            choose(Find<QComboBox>(&f, "CBOrient"), pair[0]);
            choose(Find<QComboBox>(&f, "CBorig"), pair[1]);
            Find<QPushButton>(&f, "Button3")->click();
        }
    };
    auto resection = [&] {
        choose(Find<QComboBox>(&f, "CBA"), "TRIG 12");
        choose(Find<QComboBox>(&f, "CBB"), "CAMPANILE");
        choose(Find<QComboBox>(&f, "CBC"), "PILASTRO 3");
        Find<QPushButton>(&f, "Button6")->click();
    };
    const struct {
        QWidget* page;
        const char* file;
        std::function<void()> compute;
    } pages[] = {{f.compePag, "ortix-compensazione.png", {}},
                 {f.LibPag, "ortix-libretto.png", {}},
                 {f.APTPage, "ortix-apertura.png", groundOpenings},
                 {f.SnelPage, "ortix-snelius.png", resection}};
    for (const auto& p : pages) {
        f.PageControl1->setCurrentWidget(p.page);
        if (p.compute) {
            p.compute();
        }
        QApplication::processEvents();
        ok = Save(f, dir, p.file) && ok;
    }
    // A book of two set-ups of station 100, the first in two faces and two rounds: the list to
    // choose from, then the page with the first set-up reduced (CAMPANILE flagged).
    ui.QueueModal([&](QDialog& dialog) {
        auto* chooser = qobject_cast<ortix::SetupChooserDialog*>(&dialog);
        if (chooser == nullptr) {
            return static_cast<int>(QDialog::Rejected);
        }
        chooser->Choose(0);
        chooser->show();
        QApplication::processEvents();
        ok = Save(*chooser, dir, "ortix-stazionamenti.png") && ok;
        chooser->hide();
        return static_cast<int>(QDialog::Accepted);
    });
    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-100-facce.sdr"));
    f.LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
    f.PageControl1->setCurrentWidget(f.LibPag);
    QApplication::processEvents();
    ok = Save(f, dir, "ortix-libretto-facce.png") && ok;
    for (const QString& text : ui.Texts()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    ok = ok && ui.Texts().isEmpty();
    w.AboutBox->Version->setText(platform::qt::ToQString(f.VersionText()));
    ok = Save(*w.AboutBox, dir, "ortix-informazioni.png") && ok;
    ok = Save(*w.OKRightDlg, dir, "ortix-istruzioni.png") && ok;

    // The analysis of a station whose direction to CAMPANILE carries a blunder: its tables, then
    // its plot.
    f.PageControl1->setCurrentWidget(f.compePag);
    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/stazione-errore.not"));
    f.Handle(&ortix::TForm1::CaricadaFile1Click);
    f.Handle(&ortix::TForm1::Analisi1Click);
    ortix::AnalysisDialog* analysis = f.AnalysisWindow();
    if (analysis == nullptr || !analysis->Result()) {
        std::fprintf(stderr, "the analysis did not open\n");
        return 1;
    }
    analysis->resize(kScreen);
    analysis->show();
    analysis->Pages->setCurrentIndex(0);
    QApplication::processEvents();
    ok = Save(*analysis, dir, "ortix-analisi.png") && ok;
    analysis->Pages->setCurrentIndex(1);
    QApplication::processEvents();
    Find<PlotView>(analysis, "Grafico")->FitAll();
    QApplication::processEvents();
    ok = Save(*analysis, dir, "ortix-grafico.png") && ok;
    analysis->hide();

    // A ground opening whose side P-S is longer than P-O: two stations to choose from.
    f.PageControl1->setCurrentWidget(f.compePag);
    f.compePag->Handle(&ortix::AdjustmentPage::Pulisci1Click);
    f.compePag->Handle(&ortix::AdjustmentPage::Inseriscidati1Click);
    const char* twoStations[2][6] = {{"P", "0.000", "0.000", "30.0000", "0.00", "1500.0000"},
                                     {"O", "1000.000", "0.000", "0.0000", "0.00", "0.00"}};
    QAbstractItemModel* table = Find<QTableView>(&f, "punoti")->model();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            table->setData(table->index(r, c), QString::fromLatin1(twoStations[r][c]));
        }
    }
    f.PageControl1->setCurrentWidget(f.APTPage);
    choose(Find<QComboBox>(&f, "CBOrient"), "O");
    choose(Find<QComboBox>(&f, "CBorig"), "P");
    Find<QPushButton>(&f, "Button3")->click();
    QApplication::processEvents();
    ok = Save(f, dir, "ortix-apertura-due-stazioni.png") && ok;
    for (const QString& text : ui.Texts()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    ok = ok && ui.Texts().isEmpty();

    // The survey from station 200 of its field book, with the coordinates loaded at the start:
    // the page "Rilievo", then the plot of the station with the points surveyed from it.
    f.PageControl1->setCurrentWidget(f.compePag);
    Find<QLineEdit>(&f, "op_")->setText(QStringLiteral("200"));
    ui.QueueFile(QStringLiteral(ORTIX_EXAMPLES_DIR "/rilievo-200.sdr"));
    f.LibPag->Handle(&ortix::FieldBookPage::CaricaLibretto1Click);
    f.PageControl1->setCurrentWidget(f.RilPag);
    f.RilPag->Handle(&ortix::StationSurveyPage::CalcolaClick);
    QApplication::processEvents();
    ok = Save(f, dir, "ortix-rilievo.png") && ok;
    const ortix::StationSurvey* survey = f.RilPag->Result();
    if (survey == nullptr) {
        std::fprintf(stderr, "the survey from station 200 was not computed\n");
        return 1;
    }
    ui.QueueAnswer(QStringLiteral("Sostituisci"));
    f.LibPag->Handle(&ortix::FieldBookPage::Button2Click);
    Find<QLineEdit>(&f, "xp_")->setText(QString::number(survey->station.state.north, 'f', 2));
    Find<QLineEdit>(&f, "yp_")->setText(QString::number(survey->station.state.east, 'f', 2));
    ui.Clear();
    f.Handle(&ortix::TForm1::Analisi1Click);
    if (analysis->Result()) {
        analysis->show();
        analysis->Pages->setCurrentIndex(1);
        QApplication::processEvents();
        Find<PlotView>(analysis, "Grafico")->FitAll();
        QApplication::processEvents();
        ok = Save(*analysis, dir, "ortix-grafico-punti.png") && ok;
        analysis->hide();
    }
    for (const QString& text : ui.Texts()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    ok = ok && ui.Texts().isEmpty() && analysis->Result().has_value();

    // Sarvo after solving the 3-4-5 triangle.
    sarvo::Sarvo1 triangle(ui);
    const char* sides[] = {"3", "4", "5"};
    for (int i = 0; i < 3; ++i) {
        triangle.Text1[static_cast<size_t>(i)]->setText(QString::fromLatin1(sides[i]));
    }
    triangle.show();
    triangle.Command1[0]->click();
    QApplication::processEvents();
    ok = Save(triangle, dir, "sarvo.png") && ok;
    // Two sides and the angle opposite the shorter: two triangles, the first shown.
    const char* ambiguous[] = {"4", "5", "", "40", "", ""};
    for (int i = 0; i < 6; ++i) {
        triangle.Text1[static_cast<size_t>(i)]->setText(QString::fromLatin1(ambiguous[i]));
    }
    triangle.Command1[0]->click();
    QApplication::processEvents();
    ok = Save(triangle, dir, "sarvo-due-soluzioni.png") && ok;
    return ok ? 0 : 1;
}
