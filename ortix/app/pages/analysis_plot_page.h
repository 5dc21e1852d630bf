#pragma once

// The page "Grafico" of the dialog "Analisi": the plot of the station, zoomed with the wheel or
// the buttons and dragged to pan, exported to PNG, SVG or PDF ("Esporta...") or printed
// ("Stampa..."). The points surveyed from the station, when there are any, are drawn with their
// names; "Punti rilevati" hides them (remembered in the settings' group "Analisi").

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/station_plot.h"
#include "platform/qt/user_interface.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;

namespace ortix {

class PlotView;

class AnalysisPlotPage : public QWidget {
    Q_OBJECT

  public:
    // The export's dialogs and messages, and the print preview, go through ui.
    explicit AnalysisPlotPage(platform::qt::UserInterface& ui, QWidget* parent = nullptr);

    // The plot of an analysis of the station named stationName, with the points surveyed from it
    // (none: null); each ray has its observation's texts as its hint. Export and print become
    // possible; "Punti rilevati" shows while there are points.
    void Show(const Analysis& analysis, const std::string& stationName,
              const SurveyedPlotPoints* surveyed = nullptr);
    // No analysis: an empty view, nothing to export or print.
    void Clear();

    // "Esporta...": the plot into a PNG, SVG or PDF file chosen in a save dialog; a read-only file
    // is asked about.
    void EsportaClick();
    // "Stampa...": the plot in a print preview, from which it prints.
    void StampaClick();

  private:
    // The plot of the analysis shown, the surveyed points as the switch says.
    void Replot();

    platform::qt::UserInterface& ui_;
    PlotView* Grafico = nullptr;
    QPushButton* Adatta = nullptr;
    QPushButton* Ingrandisci = nullptr;
    QPushButton* Riduci = nullptr;
    QPushButton* Esporta = nullptr;
    QPushButton* Stampa = nullptr;
    QCheckBox* MostraPuntiRilevati = nullptr;
    std::optional<Analysis> analysis_;
    std::vector<QString> rayHints_;
    std::optional<SurveyedPlotPoints> surveyed_;
    std::string stationName_;
    platform::qt::FileDialog exportDialog_;
};

}  // namespace ortix
