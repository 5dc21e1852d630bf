#include "ortix/app/analysis_dialog.h"

#include "ortix/analysis/analysis_texts.h"
#include "ortix/analysis/qt/plot_painter.h"
#include "ortix/analysis/station_plot.h"
#include "ortix/app/analysis_model.h"
#include "ortix/app/plot_view.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ortix {
namespace {

constexpr const char* kSettingsName = "Ortix";

QDoubleSpinBox* NewSpin(QWidget* parent, const char* name, double low, double high,
                        const char* suffix, const char* hint) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setDecimals(1);
    spin->setSuffix(QString::fromLatin1(suffix));
    spin->setToolTip(platform::qt::ToQString(hint));
    spin->setLocale(QLocale::c());
    return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QTableView* NewTable(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* t = new QTableView(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The texts a ray shows as its hint: its row of the table.
std::vector<QString> RayHints(const Analysis& an) {
    std::vector<QString> hints;
    hints.reserve(an.survey.observations.size());
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        const ObservationCells cells = CellsOf(an, i);
        std::string text = cells[AnalysisColumn::kKind] + " " + cells[AnalysisColumn::kPoint] +
                           ": residuo " + cells[AnalysisColumn::kResidual];
        if (!cells[AnalysisColumn::kStudentized].empty()) {
            text += ", w " + cells[AnalysisColumn::kStudentized];
        }
        if (!cells[AnalysisColumn::kNote].empty()) {
            text += " (" + cells[AnalysisColumn::kNote] + ")";
        }
        hints.push_back(platform::qt::ToQString(text));
    }
    return hints;
}

}  // namespace

AnalysisDialog::AnalysisDialog(platform::qt::UserInterface& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    setObjectName(QStringLiteral("Analisi"));
    setWindowTitle(QStringLiteral("Analisi"));
    resize(1000, 700);

    observations_ = new AnalysisObservationModel(this);
    summary_ = new AnalysisSummaryModel(this);

    auto* apriori = new QGroupBox(QStringLiteral("Scarti quadratici medi a priori"), this);
    SigmaDir = NewSpin(apriori, "SigmaDir", 0.1, 10000, " cc", "Direzioni interne");
    SigmaBearing = NewSpin(apriori, "SigmaBearing", 0.1, 10000, " cc", "Anomalie esterne");
    SigmaSideMm = NewSpin(apriori, "SigmaSideMm", 0.1, 10000, " mm", "Lati: parte costante");
    SigmaSidePpm =
        NewSpin(apriori, "SigmaSidePpm", 0, 1000, " ppm", "Lati: parte proporzionale (mm/km)");
    Confidence = NewSpin(apriori, "Confidence", 50, 99.9, " %",
                         "Livello di confidenza del test globale e dell'ellisse");
    Apriori = new QCheckBox(QStringLiteral("m0 a priori"), apriori);
    Apriori->setObjectName(QStringLiteral("Apriori"));
    Apriori->setToolTip(platform::qt::ToQString(
        "Precisioni, ellissi e test dei residui da m0 a priori (distribuzione normale)"));
    Calcola = NewButton(apriori, "Calcola", QStringLiteral("Calcola"));
    auto* row = new QHBoxLayout(apriori);
    const struct {
        const char* caption;
        QWidget* field;
    } fields[] = {{"Direzioni", SigmaDir},
                  {"Anomalie", SigmaBearing},
                  {"Lati", SigmaSideMm},
                  {"+", SigmaSidePpm},
                  {"Confidenza", Confidence}};
    for (const auto& f : fields) {
        row->addWidget(new QLabel(QString::fromLatin1(f.caption), apriori));
        row->addWidget(f.field);
    }
    row->addWidget(Apriori);
    row->addStretch(1);
    row->addWidget(Calcola);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* results = new QWidget(Pages);
    Summary = NewTable(results, "Summary", summary_);
    Summary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Summary->verticalHeader()->hide();
    ObservationTable = NewTable(results, "ObservationTable", observations_);
    auto* hint = new QLabel(
        platform::qt::ToQString("Togli la spunta di \"Usa\" per escludere un'osservazione: "
                                "l'analisi si ripete subito senza di essa."),
        results);
    auto* split = new QSplitter(Qt::Vertical, results);
    split->addWidget(Summary);
    split->addWidget(ObservationTable);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(split, 1);
    resultsLayout->addWidget(hint);
    Pages->addTab(results, QStringLiteral("Risultati"));

    auto* plotPage = new QWidget(Pages);
    Grafico = new PlotView(plotPage);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Adatta = NewButton(plotPage, "Adatta", QStringLiteral("Adatta"));
    Ingrandisci = NewButton(plotPage, "Ingrandisci", QStringLiteral("Ingrandisci"));
    Riduci = NewButton(plotPage, "Riduci", QStringLiteral("Riduci"));
    Esporta = NewButton(plotPage, "Esporta", QStringLiteral("Esporta\u2026"));
    Stampa = NewButton(plotPage, "Stampa", QStringLiteral("Stampa\u2026"));
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {Adatta, Ingrandisci, Riduci}) {
        tools->addWidget(b);
    }
    tools->addStretch(1);
    tools->addWidget(Esporta);
    tools->addWidget(Stampa);
    auto* plotLayout = new QVBoxLayout(plotPage);
    plotLayout->addLayout(tools);
    plotLayout->addWidget(Grafico, 1);
    Pages->addTab(plotPage, QStringLiteral("Grafico"));

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setStyleSheet(QStringLiteral("color: #aa0000"));
    Status->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(apriori);
    layout->addWidget(Pages, 1);
    layout->addWidget(Status);
    layout->addWidget(buttons);

    exportDialog_.mode = platform::qt::FileDialog::Mode::Save;
    exportDialog_.defaultExt = QStringLiteral("*.png");
    exportDialog_.filter = QStringLiteral(
        "Immagine PNG (*.png)|*.png|Disegno SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf");
    exportDialog_.title = QStringLiteral("Esporta il grafico");
    exportDialog_.overwritePrompt = true;

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Calcola, &QPushButton::clicked, this, [this] { RecomputeShowingErrors(); });
    connect(observations_, &AnalysisObservationModel::SwitchedOnOff, this,
            [this] { RecomputeShowingErrors(); });
    connect(Adatta, &QPushButton::clicked, Grafico, &PlotView::FitAll);
    connect(Ingrandisci, &QPushButton::clicked, Grafico, &PlotView::ZoomIn);
    connect(Riduci, &QPushButton::clicked, Grafico, &PlotView::ZoomOut);
    connect(Esporta, &QPushButton::clicked, this,
            [this] { platform::qt::RunHandler(ui_, [this] { EsportaClick(); }); });
    connect(Stampa, &QPushButton::clicked, this,
            [this] { platform::qt::RunHandler(ui_, [this] { StampaClick(); }); });

    LoadSettings();
    ClearResult({});
}

AnalysisDialog::~AnalysisDialog() = default;

void AnalysisDialog::LoadSettings() {
    const QSettings settings(QString::fromLatin1(kSettingsName),
                             QString::fromLatin1(kSettingsName));
    const AprioriSigmas defaults;
    const AnalysisOptions options;
    auto value = [&](const char* key, double fallback) {
        bool ok = false;
        const double v =
            settings.value(QStringLiteral("Analisi/") + QString::fromLatin1(key)).toDouble(&ok);
        return ok ? v : fallback;
    };
    // A spin box keeps a stored value within its range.
    SigmaDir->setValue(value("SigmaDirezioniCc", defaults.directionCc));
    SigmaBearing->setValue(value("SigmaAnomalieCc", defaults.bearingCc));
    SigmaSideMm->setValue(value("SigmaLatiMm", defaults.sideMm));
    SigmaSidePpm->setValue(value("SigmaLatiPpm", defaults.sidePpm));
    Confidence->setValue(value("ConfidenzaPercento", options.confidence * 100));
    Apriori->setChecked(settings.value(QStringLiteral("Analisi/M0APriori"), false).toBool());
}

void AnalysisDialog::SaveSettings() const {
    QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
    settings.setValue(QStringLiteral("Analisi/SigmaDirezioniCc"), SigmaDir->value());
    settings.setValue(QStringLiteral("Analisi/SigmaAnomalieCc"), SigmaBearing->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiMm"), SigmaSideMm->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiPpm"), SigmaSidePpm->value());
    settings.setValue(QStringLiteral("Analisi/ConfidenzaPercento"), Confidence->value());
    settings.setValue(QStringLiteral("Analisi/M0APriori"), Apriori->isChecked());
}

AnalysisOptions AnalysisDialog::Options() const {
    AnalysisOptions options;
    options.sigmas = {SigmaDir->value(), SigmaBearing->value(), SigmaSideMm->value(),
                      SigmaSidePpm->value()};
    options.confidence = Confidence->value() / 100;
    options.aprioriM0 = Apriori->isChecked();
    options.off = observations_->Off();
    return options;
}

const std::optional<Analysis>& AnalysisDialog::Result() const {
    return observations_->Result();
}

void AnalysisDialog::Load(const platform::TextGrid& knownPoints, const StationInput& station) {
    AnalysisInput input = ReadAnalysisInput(knownPoints, station);
    north0_ = input.north0;
    east0_ = input.east0;
    stationName_ = station.name;
    observations_->SetSurvey(std::move(input.survey));
    ClearResult({});
}

void AnalysisDialog::Recompute() {
    SaveSettings();
    try {
        observations_->SetAnalysis(
            Analyse(observations_->SurveyData(), north0_, east0_, Options()));
    } catch (const std::exception& e) {
        ClearResult(platform::qt::ErrorText(e));
        throw;
    }
    ShowResult();
}

bool AnalysisDialog::RecomputeShowingErrors() {
    return platform::qt::RunHandler(ui_, [this] { Recompute(); });
}

void AnalysisDialog::ShowResult() {
    const Analysis& an = *observations_->Result();
    summary_->SetLines(SummaryOf(an, Options().sigmas));
    Grafico->SetPlot(PlotStation(an, stationName_), RayHints(an));
    Status->clear();
    for (QPushButton* b : {Esporta, Stampa}) {
        b->setEnabled(true);
    }
    ObservationTable->resizeColumnsToContents();
}

void AnalysisDialog::ClearResult(const QString& why) {
    observations_->SetAnalysis(std::nullopt);
    summary_->SetLines({});
    Grafico->Clear();
    Status->setText(why);
    for (QPushButton* b : {Esporta, Stampa}) {
        b->setEnabled(false);
    }
}

void AnalysisDialog::EsportaClick() {
    if (!Grafico->HasPlot() || !ui_.Execute(exportDialog_)) {
        return;
    }
    const std::string path = platform::qt::PathFromQString(exportDialog_.fileName);
    platform::qt::SaveWithReadOnlyPrompt(ui_, [&](platform::SaveOptions options) {
        WriteStationPlot(path, Grafico->Plot(), options);
    });
}

void AnalysisDialog::StampaClick() {
    if (!Grafico->HasPlot()) {
        return;
    }
    const std::string title = "Grafico della stazione " + stationName_;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(platform::qt::ToQString(title));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("AnteprimaGrafico"));
    preview.setWindowTitle(QStringLiteral("Stampa del grafico"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* device) {
        // A printer that fails shows its message; the preview stays open.
        platform::qt::RunHandler(ui_, [&] { PrintStationPlot(*device, Grafico->Plot(), title); });
    });
    ui_.ShowModal(preview);
}

}  // namespace ortix
