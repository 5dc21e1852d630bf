#pragma once

// The page "Rilievo" (RilPag): the survey from the station of the set-up loaded on "Libretto e
// Coordinate", with that page's coordinates as its known points. "Calcola" fixes the station
// (by the analysis of its sights to the known points, or as typed), its orientation and its
// height, and computes every point read from it with its precision (SurveyFromStation, as
// `ortix-cli points` does). The page shows the station's summary, the station's heights from the
// known points with "Usa", the points surveyed, the check points, the directions only and the
// notes of the computation; "Salva punti..." writes the points as a coordinate list, CSV (two
// styles) or DXF, "Salva rapporto..." and "Stampa rapporto..." the listing "Rilievo dalla
// stazione".
//
// The a priori standard deviations of directions and distances are the analysis' own (settings
// group "Analisi", shared with the dialog Analisi, whose confidence level and m0 choice the
// page takes as well); the zenith's is kept beside them, k and the curvature switch in the group
// "Rilievo".
//
// The results shown are the inputs' own or say they are not: another set-up loaded takes them
// away; a change of the coordinates, of a field or of an option marks them at once, and saving
// or printing them asks first.

#include "ortix/analysis/station_plot.h"
#include "ortix/app/pages/ortix_page.h"
#include "ortix/station/station_survey.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace ortix {

class FieldBookPage;
class StationHeightsModel;
class TStringGrid;
struct FieldBookFile;

class StationSurveyPage : public OrtixPage {
    Q_OBJECT

  public:
    // The set-up and the coordinates come from fieldBook, which outlives the page.
    StationSurveyPage(const PageContext& context, const FieldBookPage& fieldBook,
                      QWidget* parent = nullptr);
    ~StationSurveyPage() override;

    // Shows the set-up loaded and the a priori values as the settings now hold them (the dialog
    // Analisi may have changed them).
    void Activate() override;

    // "Calcola": the survey of the set-up loaded with the page's inputs. A field that is not a
    // number, a set-up missing or a computation that fails shows its message and leaves the
    // results as they were.
    void CalcolaClick();
    // "Salva punti...": the points into a file chosen in the save dialog, in the format of its
    // extension (.asp, .csv, .dxf); the CSV in the Italian style (semicolon and decimal comma)
    // when that entry of the filter is chosen. A read-only file is asked about.
    void SalvaPuntiClick();
    // "Salva rapporto...", "Stampa rapporto...": the listing "Rilievo dalla stazione" into a
    // text file, or in the print preview (the PDF offered as "rilievo-" and the station).
    void SalvaRapportoClick();
    void StampaRapportoClick();

    // The field-book page loaded another set-up (the results go) or reduced the one loaded
    // again (the results no longer match).
    void SetupChanged();
    // The coordinates, or one of the page's inputs, changed: the results no longer match.
    void InputsChanged();

    // The survey shown, whether or not it matches the inputs; null when none is shown.
    const StationSurvey* Result() const { return survey_ ? &*survey_ : nullptr; }
    // Whether the survey shown is what the inputs now give.
    bool ResultsMatchInputs() const { return survey_.has_value() && matches_; }

  private:
    void BuildInputs(QVBoxLayout* column);
    void BuildResults(QVBoxLayout* column, QWidget*& points);
    void Wire();
    // The a priori values, k and the curvature switch from the settings, and back.
    void LoadSettings();
    void SaveSettings() const;
    // The set-up loaded, as the first line of the page says it.
    void ShowSetup();
    StationSurveyOptions Options() const;
    // Computes with the heights named in heightsOff_ left out.
    void Compute();
    void ShowResult();
    void ClearResult();
    void ShowResultNote();
    // "Usa" of a height: computed again at once.
    void HeightSwitched(int row, bool used);
    // Before the results are written: true when they match the inputs, or when the user chose
    // to compute again (recalculate) or to write them as they are.
    bool ResultReadyToWrite(const char* recalculate, const char* asTheyAre);
    std::string BookName() const;

    const FieldBookPage& fieldBook_;

    QLabel* StazionamentoRilievo = nullptr;
    QRadioButton* DallaCompensazione = nullptr;
    QRadioButton* Digitata = nullptr;
    QLineEdit* NordStazione = nullptr;
    QLineEdit* EstStazione = nullptr;
    QLineEdit* OrientamentoStazione = nullptr;
    QLineEdit* QuotaStazione = nullptr;
    QCheckBox* CurvaturaRifrazione = nullptr;
    QDoubleSpinBox* CoefficienteK = nullptr;
    QDoubleSpinBox* SigmaDirezioni = nullptr;    // cc
    QDoubleSpinBox* SigmaZenit = nullptr;        // cc
    QDoubleSpinBox* SigmaDistanzeMm = nullptr;   // mm
    QDoubleSpinBox* SigmaDistanzePpm = nullptr;  // ppm
    QLabel* OpzioniAnalisi = nullptr;            // the confidence level and m0, from Analisi
    QPushButton* CalcolaRilievo = nullptr;
    QPushButton* SalvaPunti = nullptr;
    QPushButton* SalvaRapporto = nullptr;
    QPushButton* StampaRapporto = nullptr;
    QLabel* AvvisoRilievo = nullptr;              // results that no longer match the inputs
    QPlainTextEdit* RiepilogoStazione = nullptr;  // StationSummaryLines
    QLabel* TitoloQuote = nullptr;
    QTableView* QuoteStazione = nullptr;
    QLabel* TestQuote = nullptr;  // HeightTestLine
    QLabel* TitoloPunti = nullptr;
    TStringGrid* TabellaPunti = nullptr;
    QLabel* TitoloControllo = nullptr;
    TStringGrid* PuntiControllo = nullptr;
    QLabel* TitoloDirezioni = nullptr;
    TStringGrid* SoloDirezione = nullptr;
    QPlainTextEdit* NoteRilievo = nullptr;

    StationHeightsModel* heights_ = nullptr;
    platform::qt::FileDialog pointsDialog_;

    std::optional<StationSurvey> survey_;
    bool matches_ = false;
    // The set-up the survey shown was computed from.
    std::shared_ptr<const FieldBookFile> resultBook_;
    int resultSetup_ = 0;
    QString resultPath_;
    // The known points left out of the station's height, by name.
    std::set<std::string> heightsOff_;
    // The confidence level and the m0 choice of the analysis, from the settings.
    double confidence_ = 0.95;
    bool aprioriM0_ = false;
    bool loadingSettings_ = false;
    bool warned_ = false;
};

// The points of a survey as the plot of its station draws them.
SurveyedPlotPoints PlotPointsOf(const StationSurvey& survey);

}  // namespace ortix
