/*
 * Shows one station analysis as a zoomable plot that can be exported to a file or printed. The
 * constructor builds the toolbar, wires the zoom buttons straight to the PlotView and makes the
 * "Punti rilevati" box store its state in the settings and redraw. Show keeps its own copies of
 * the analysis, station name, ray hints and surveyed points, and Replot draws only from those
 * copies. Clear drops them and disables export and print. EsportaClick and StampaClick do nothing
 * while the view holds no plot, and their buttons run them inside RunHandler, so a failure shows
 * as a message.
 */
#include "ortix/app/pages/analysis_plot_page.h"

#include "ortix/analysis/analysis_texts.h"
#include "ortix/analysis/qt/plot_painter.h"
#include "ortix/analysis/station_plot.h"
#include "ortix/app/plot_view.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <vector>

namespace ortix {
namespace {

// The same key is read once in the constructor and written each time the box is toggled, so the
// choice persists between sessions.
const QString kShowSurveyedKey = QStringLiteral("Analisi/PuntiRilevati");

QSettings Settings() {
    return QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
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

AnalysisPlotPage::AnalysisPlotPage(platform::qt::UserInterface& ui, QWidget* parent)
    : QWidget(parent), ui_(ui) {
    setObjectName(QStringLiteral("AnalisiGrafico"));
    Grafico = new PlotView(this);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Adatta = NewButton(this, "Adatta", QStringLiteral("&Adatta"));
    Ingrandisci = NewButton(this, "Ingrandisci", QStringLiteral("&Ingrandisci"));
    Riduci = NewButton(this, "Riduci", QStringLiteral("&Riduci"));
    Esporta = NewButton(this, "Esporta", QStringLiteral("&Esporta\u2026"));
    Stampa = NewButton(this, "Stampa", QStringLiteral("&Stampa\u2026"));
    MostraPuntiRilevati = new QCheckBox(QStringLiteral("&Punti rilevati"), this);
    MostraPuntiRilevati->setObjectName(QStringLiteral("MostraPuntiRilevati"));
    MostraPuntiRilevati->setToolTip(QStringLiteral(
        "I punti rilevati dalla stazione nella pagina \u201cRilievo\u201d, con i loro nomi"));
    // With no stored value the surveyed points start shown.
    MostraPuntiRilevati->setChecked(Settings().value(kShowSurveyedKey, true).toBool());
    // Hidden until Show receives a non-empty set of surveyed points.
    MostraPuntiRilevati->setVisible(false);
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {Adatta, Ingrandisci, Riduci}) {
        tools->addWidget(b);
    }
    tools->addSpacing(12);
    tools->addWidget(MostraPuntiRilevati);
    tools->addStretch(1);
    tools->addWidget(Esporta);
    tools->addWidget(Stampa);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(Grafico, 1);

    // Set up once here and reused, so the dialog keeps its last folder and file name between
    // exports.
    exportDialog_.mode = platform::qt::FileDialog::Mode::Save;
    exportDialog_.defaultExt = QStringLiteral("*.png");
    exportDialog_.filter = QStringLiteral(
        "Immagine PNG (*.png)|*.png|Disegno SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf");
    exportDialog_.title = QStringLiteral("Esporta il grafico");
    exportDialog_.overwritePrompt = true;

    connect(Adatta, &QPushButton::clicked, Grafico, &PlotView::FitAll);
    connect(Ingrandisci, &QPushButton::clicked, Grafico, &PlotView::ZoomIn);
    connect(Riduci, &QPushButton::clicked, Grafico, &PlotView::ZoomOut);
    // Saving comes before Replot, so the stored choice and the drawn plot always agree.
    connect(MostraPuntiRilevati, &QCheckBox::toggled, this, [this](bool shown) {
        Settings().setValue(kShowSurveyedKey, shown);
        Replot();
    });
    connect(Esporta, &QPushButton::clicked, this,
            [this] { platform::qt::RunHandler(ui_, [this] { EsportaClick(); }); });
    connect(Stampa, &QPushButton::clicked, this,
            [this] { platform::qt::RunHandler(ui_, [this] { StampaClick(); }); });
}

void AnalysisPlotPage::Show(const Analysis& analysis, const std::string& stationName,
                            const SurveyedPlotPoints* surveyed) {
    stationName_ = stationName;
    analysis_ = analysis;
    rayHints_ = RayHints(analysis);
    // Reset first, so a call with null or with no points does not keep the previous station's
    // points.
    surveyed_.reset();
    if (surveyed != nullptr && !surveyed->points.empty()) {
        surveyed_ = *surveyed;
    }
    // The box appears only when there are points for it to hide.
    MostraPuntiRilevati->setVisible(surveyed_.has_value());
    Replot();
    for (QPushButton* b : {Esporta, Stampa}) {
        b->setEnabled(true);
    }
}

void AnalysisPlotPage::Replot() {
    if (!analysis_) {
        return;
    }
    // With no surveyed points the plot is drawn without them, and the check box is not read.
    if (!surveyed_) {
        Grafico->SetPlot(PlotStation(*analysis_, stationName_), rayHints_);
        return;
    }
    // Copied into the stored points before each redraw, so toggling the box only needs to call
    // Replot.
    surveyed_->shown = MostraPuntiRilevati->isChecked();
    Grafico->SetPlot(PlotStation(*analysis_, stationName_, *surveyed_), rayHints_);
}

void AnalysisPlotPage::Clear() {
    analysis_.reset();
    surveyed_.reset();
    MostraPuntiRilevati->setVisible(false);
    Grafico->Clear();
    for (QPushButton* b : {Esporta, Stampa}) {
        b->setEnabled(false);
    }
}

void AnalysisPlotPage::EsportaClick() {
    // The plot check comes first, so no save dialog opens when there is nothing to export.
    if (!Grafico->HasPlot() || !ui_.Execute(exportDialog_)) {
        return;
    }
    const std::string path = platform::qt::PathFromQString(exportDialog_.fileName);
    // The write runs inside SaveWithReadOnlyPrompt, which hands it the save options.
    platform::qt::SaveWithReadOnlyPrompt(ui_, [&](platform::SaveOptions options) {
        WriteStationPlot(path, Grafico->Plot(), options);
    });
}

void AnalysisPlotPage::StampaClick() {
    if (!Grafico->HasPlot()) {
        return;
    }
    // The same text names the printed document and titles the printed plot.
    const std::string title = "Grafico della stazione " + stationName_;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(platform::qt::ToQString(title));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("AnteprimaGrafico"));
    preview.setWindowTitle(QStringLiteral("Stampa del grafico"));
    // The handler captures the local printer and title by reference. This holds because the
    // preview is also local and is destroyed before they are, which ends the connection.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* device) {
        // A printer that fails shows its message; the preview stays open.
        platform::qt::RunHandler(ui_, [&] { PrintStationPlot(*device, Grafico->Plot(), title); });
    });
    ui_.ShowModal(preview);
}

}  // namespace ortix
