/*
 * Shows the summary of an analysis above the dialog's table of observations. The page owns the
 * summary model and fills it through Show and Clear. The observation model belongs to the dialog
 * and only its view lives here, so changes to it come from outside. Both tables are read-only,
 * select whole rows and sit in a vertical splitter that SideBySideWhenWide may lay out side by
 * side on wide screens.
 */
#include "ortix/app/pages/analysis_results_page.h"

#include "ortix/app/analysis_model.h"
#include "ortix/app/controls.h"
#include "platform/qt/qtext.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace ortix {
namespace {

QTableView* NewTable(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* t = new QTableView(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(model);
    // Whole rows are selected and no cell can be edited here. The "Usa" check boxes are handled by
    // the observation model itself.
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows walk the cells; Tab goes on to the next control, never round the table.
    t->setTabKeyNavigation(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace

AnalysisResultsPage::AnalysisResultsPage(AnalysisObservationModel& observations, QWidget* parent)
    : QWidget(parent), summary_(new AnalysisSummaryModel(this)) {
    setObjectName(QStringLiteral("AnalisiRisultati"));
    Summary = NewTable(this, "Summary", summary_);
    Summary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Summary->verticalHeader()->hide();
    // A long value wraps in its row rather than hide its end.
    Summary->setWordWrap(true);
    Summary->setTextElideMode(Qt::ElideNone);
    Summary->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ObservationTable = NewTable(this, "ObservationTable", &observations);
    auto* hint = new QLabel(
        platform::qt::ToQString("Togli la spunta di \"Usa\" per escludere un'osservazione: "
                                "l'analisi si ripete subito senza di essa."),
        this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(Summary);
    split->addWidget(ObservationTable);
    // In the vertical layout the observations get 3 parts of the height to the summary's 2.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    // On a laptop's screen the summary stands beside the observations, both whole.
    SideBySideWhenWide(split, 1200, {3, 7}, {2, 3});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(hint);
}

void AnalysisResultsPage::Show(std::vector<SummaryLine> summary) {
    summary_->SetLines(std::move(summary));
    // The observation model has changed its texts for the new analysis, so its columns are
    // refitted here.
    ObservationTable->resizeColumnsToContents();
}

void AnalysisResultsPage::Clear() {
    // Only the summary is emptied. The observations belong to the dialog's model and stay listed.
    summary_->SetLines({});
}

}  // namespace ortix
