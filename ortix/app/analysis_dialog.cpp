/*
 * Runs the dialog's flow from loading a station to showing an analysis. The constructor builds the
 * a priori row, the two tab pages and the status line. It wires the Calcola button and the model's
 * SwitchedOnOff signal to RecomputeShowingErrors, and every control change to SaveSettings. Load
 * reads the input, reloads the settings and hands the survey to the observation model. Recompute
 * runs Analyse on the model's survey with Options(), stores the outcome back in the model, and
 * then either fills both pages through ShowResult or empties them through ClearResult with the
 * error message. loadingSettings_ stops LoadSettings from writing back the values it is setting.
 */
#include "ortix/app/analysis_dialog.h"

#include "ortix/analysis/analysis_texts.h"
#include "ortix/app/analysis_model.h"
#include "ortix/app/pages/analysis_plot_page.h"
#include "ortix/app/pages/analysis_results_page.h"
#include "platform/qt/handler.h"
#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ortix {
namespace {

// Used as both the organisation and the application name of QSettings.
constexpr const char* kSettingsName = "Ortix";

// Every a priori field and the confidence get one decimal place; the object name is the given
// name, the suffix follows the value and the hint becomes the tooltip.
QDoubleSpinBox* NewSpin(QWidget* parent, const char* name, double low, double high,
                        const char* suffix, const char* hint) {
    // A typed decimal comma is the decimal point, never a thousands separator.
    auto* spin = new platform::qt::DecimalSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setDecimals(1);
    spin->setSuffix(QString::fromLatin1(suffix));
    spin->setToolTip(platform::qt::ToQString(hint));
    return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

AnalysisDialog::AnalysisDialog(platform::qt::UserInterface& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    setObjectName(QStringLiteral("Analisi"));
    setWindowTitle(QStringLiteral("Analisi"));
    resize(1000, 700);

    // Created before the pages because the results page takes it by reference.
    observations_ = new AnalysisObservationModel(this);

    auto* apriori = new QGroupBox(QStringLiteral("Scarti quadratici medi a priori"), this);
    SigmaDir = NewSpin(apriori, "SigmaDir", 0.1, 10000, " cc", "Direzioni interne");
    SigmaBearing = NewSpin(apriori, "SigmaBearing", 0.1, 10000, " cc", "Anomalie esterne");
    SigmaSideMm = NewSpin(apriori, "SigmaSideMm", 0.1, 10000, " mm", "Lati: parte costante");
    SigmaSidePpm =
        NewSpin(apriori, "SigmaSidePpm", 0, 1000, " ppm", "Lati: parte proporzionale (mm/km)");
    // The upper limit of 99.9 keeps the fraction from Options, the value divided by 100, below 1.
    Confidence = NewSpin(apriori, "Confidence", 50, 99.9, " %",
                         "Livello di confidenza del test globale e dell'ellisse");
    Apriori = new QCheckBox(QStringLiteral("m0 a priori"), apriori);
    Apriori->setObjectName(QStringLiteral("Apriori"));
    Apriori->setToolTip(platform::qt::ToQString(
        "Precisioni, ellissi e test dei residui da m0 a priori (distribuzione normale)"));
    Calcola = NewButton(apriori, "Calcola", QStringLiteral("&Calcola"));
    auto* row = new QHBoxLayout(apriori);
    // Each caption becomes a label just before its field, in this order; "+" joins the constant
    // and proportional parts of the sides.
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
    results_ = new AnalysisResultsPage(*observations_, Pages);
    Pages->addTab(results_, QStringLiteral("Risultati"));
    plot_ = new AnalysisPlotPage(ui_, Pages);
    Pages->addTab(plot_, QStringLiteral("Grafico"));

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setStyleSheet(QStringLiteral("color: #aa0000"));
    Status->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("C&hiudi"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(apriori);
    layout->addWidget(Pages, 1);
    layout->addWidget(Status);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both the button and the model's check boxes go through the handler guard, so a failed
    // analysis shows its message instead of throwing out of a Qt slot.
    connect(Calcola, &QPushButton::clicked, this, [this] { RecomputeShowingErrors(); });
    connect(observations_, &AnalysisObservationModel::SwitchedOnOff, this,
            [this] { RecomputeShowingErrors(); });
    // Kept as they change, so that the page "Rilievo", which shares them, finds them.
    for (QDoubleSpinBox* spin : {SigmaDir, SigmaBearing, SigmaSideMm, SigmaSidePpm, Confidence}) {
        // These signals also fire while LoadSettings fills the boxes; SaveSettings ignores them
        // while loadingSettings_ is set.
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { SaveSettings(); });
    }
    connect(Apriori, &QCheckBox::toggled, this, [this] { SaveSettings(); });

    // Loading the settings needs the controls built above; ClearResult({}) then starts with empty
    // pages and an empty status.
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
    // Without this flag, each setValue would save every control, so the fields not yet loaded
    // would overwrite their stored values with what they show now.
    loadingSettings_ = true;
    // A spin box keeps a stored value within its range.
    SigmaDir->setValue(value("SigmaDirezioniCc", defaults.directionCc));
    SigmaBearing->setValue(value("SigmaAnomalieCc", defaults.bearingCc));
    SigmaSideMm->setValue(value("SigmaLatiMm", defaults.sideMm));
    SigmaSidePpm->setValue(value("SigmaLatiPpm", defaults.sidePpm));
    Confidence->setValue(value("ConfidenzaPercento", options.confidence * 100));
    // Off unless stored otherwise.
    Apriori->setChecked(settings.value(QStringLiteral("Analisi/M0APriori"), false).toBool());
    loadingSettings_ = false;
}

void AnalysisDialog::SaveSettings() const {
    if (loadingSettings_) {
        return;
    }
    QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
    settings.setValue(QStringLiteral("Analisi/SigmaDirezioniCc"), SigmaDir->value());
    settings.setValue(QStringLiteral("Analisi/SigmaAnomalieCc"), SigmaBearing->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiMm"), SigmaSideMm->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiPpm"), SigmaSidePpm->value());
    settings.setValue(QStringLiteral("Analisi/ConfidenzaPercento"), Confidence->value());
    settings.setValue(QStringLiteral("Analisi/M0APriori"), Apriori->isChecked());
}

// Starts from the default options and overrides the sigmas (directions, bearings, side mm, side
// ppm), the confidence as a fraction (95 % gives 0.95), the a priori switch and the off flags of
// the model.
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
    // Read first: if this throws, nothing below has run and the dialog keeps its previous survey.
    AnalysisInput input = ReadAnalysisInput(knownPoints, station);
    // Read again because the page "Rilievo" may have changed the shared values since the last
    // load.
    LoadSettings();
    north0_ = input.north0;
    east0_ = input.east0;
    stationName_ = station.name;
    // SetSurvey switches every observation on and drops the old result, and ClearResult then
    // empties the pages and the status.
    observations_->SetSurvey(std::move(input.survey));
    ClearResult({});
}

// Only stored; the plot uses them at the next ShowResult, and only if the station name matches.
void AnalysisDialog::SetSurveyedPoints(std::string station, SurveyedPlotPoints points) {
    surveyedStation_ = std::move(station);
    surveyed_ = std::move(points);
}

void AnalysisDialog::ClearSurveyedPoints() {
    surveyedStation_.clear();
    surveyed_.reset();
}

void AnalysisDialog::Recompute() {
    // Saved before the analysis, so the values are kept even when it fails.
    SaveSettings();
    try {
        observations_->SetAnalysis(
            Analyse(observations_->SurveyData(), north0_, east0_, Options()));
    } catch (const std::exception& e) {
        ClearResult(platform::qt::ErrorText(e));
        // Rethrown after the pages are cleared, so that the caller, such as RunHandler, reports
        // the failure.
        throw;
    }
    ShowResult();
}

bool AnalysisDialog::RecomputeShowingErrors() {
    return platform::qt::RunHandler(ui_, [this] { Recompute(); });
}

void AnalysisDialog::ShowResult() {
    // Not empty here: Recompute has just stored a successful analysis.
    const Analysis& an = *observations_->Result();
    results_->Show(SummaryOf(an, Options().sigmas));
    // The points of another station are not drawn: the plot page then receives nullptr.
    const bool surveyed = surveyed_.has_value() && surveyedStation_ == stationName_;
    plot_->Show(an, stationName_, surveyed ? &*surveyed_ : nullptr);
    Status->clear();
}

void AnalysisDialog::ClearResult(const QString& why) {
    // With no analysis, the observation table goes back to showing the raw observed values.
    observations_->SetAnalysis(std::nullopt);
    results_->Clear();
    plot_->Clear();
    Status->setText(why);
}

}  // namespace ortix
