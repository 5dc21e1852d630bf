/*
 * Runs the page that surveys points from the station setup chosen on the field book page: inputs
 * on the left, then the station's summary, its heights from known points, the check and
 * direction-only tables and the notes, with the surveyed points on the right. Compute reads the
 * setup and the coordinates from FieldBookPage, builds options from the fields, calls
 * SurveyFromStation and keeps the result in survey_, which ShowResult displays and the save and
 * print buttons write. After a computation, any change to an input, to the chosen setup or to the
 * stored analysis options clears matches_. A warning then shows, and writing first asks whether to
 * recompute. The a priori sigmas and the heighting options are stored in QSettings as they change,
 * and the heights switched off are kept by point name across computations.
 */
#include "ortix/app/pages/station_survey_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/pages/field_book_page.h"
#include "ortix/app/report_preview.h"
#include "ortix/app/station_heights_model.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/station/point_exports.h"
#include "ortix/station/station_report.h"
#include "ortix/tables/stringgrid.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ortix {
namespace {

using platform::qt::ToQString;

// Used as both the organization and the application name of every QSettings this page opens, so
// LoadSettings and SaveSettings share one store.
constexpr const char* kSettingsName = "Ortix";
// The ink of AvvisoRilievo, the note saying the results are stale.
const QColor kWarningInk(0xb0, 0x00, 0x00);

// One entry of the points' save dialog: the format and, for a CSV, its style.
struct PointsEntry {
    // The core's file format written for this entry.
    PointFileFormat format;
    // True only for the added Italian CSV entry; SalvaPuntiClick reads it back through the
    // dialog's filter index to choose kItalianCsv.
    bool italian = false;
    std::string label;
    std::string_view extension;
};

// The core's formats in their order, the Italian CSV right after the plain one.
std::vector<PointsEntry> PointsEntries() {
    // The order here must stay the order of PointsFilter's parts, because the chosen filter index
    // is looked up in a vector built by this same function; the core's list order decides both.
    std::vector<PointsEntry> entries;
    for (const PointFileType& t : PointFileTypes()) {
        entries.push_back({t.format, false, std::string(t.label), t.extension});
        // The Italian entry shares the CSV format and extension and differs only in its flag and
        // label, so the file's extension alone cannot tell the two apart.
        if (t.format == PointFileFormat::Csv) {
            entries.push_back(
                {t.format, true, "CSV italiano: punto e virgola, virgola decimale", t.extension});
        }
    }
    return entries;
}

// One part per entry, "label (*ext) | *ext", with the parts joined by '|': an entry labelled "CSV"
// with extension ".csv" gives "CSV (*.csv) | *.csv". The parts keep the entries' order, which is
// what lets a filter index name an entry.
QString PointsFilter(const std::vector<PointsEntry>& entries) {
    QStringList parts;
    for (const PointsEntry& e : entries) {
        const QString ext = ToQString(std::string(e.extension));
        parts << QStringLiteral("%1 (*%2) | *%2").arg(ToQString(e.label), ext);
    }
    return parts.join(QLatin1Char('|'));
}

// A spin box for one option, with range, decimals and unit suffix as given; the hint becomes its
// tooltip through Hint.
QDoubleSpinBox* NewSpin(QWidget* parent, const char* name, double low, double high, int decimals,
                        const char* suffix, const char* hint) {
    // A typed decimal comma is the decimal point, never a thousands separator.
    auto* spin = new platform::qt::DecimalSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setDecimals(decimals);
    spin->setSuffix(QString::fromLatin1(suffix));
    spin->setToolTip(Hint(hint));
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return spin;
}

// The station's number fields are line edits rather than spin boxes because an empty field has a
// meaning: FieldNumber turns it into an absent number.
QLineEdit* NewNumberEdit(QWidget* parent, const char* name, const char* hint) {
    QLineEdit* edit = NewEdit(parent, name, hint);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::qt::TypeDecimalPoint(edit);
    return edit;
}

// A read-only table of the page's results: the core's titles, numbers on the right.
TStringGrid* NewResultGrid(QWidget* parent, const char* name,
                           std::span<const std::string_view> titles,
                           std::initializer_list<int> numeric, const char* hint) {
    // One column per title and a single row, the title row; FillGrid adds rows under it and
    // ClearGrid cuts the grid back to it.
    auto* grid = new TStringGrid(static_cast<int>(titles.size()), 1, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(20);
    grid->SetEditable(false);
    grid->SetRangeSelect(true);  // rows to copy into a spreadsheet
    grid->SetNumericColumns(numeric);
    grid->setToolTip(Hint(hint));
    grid->Change([&](platform::TextGrid& g) { SetTitleRow(g, titles); });
    return grid;
}

// A text the page writes and the user reads, selects and copies; it scrolls rather than make the
// page taller than the window.
QPlainTextEdit* NewReadOnlyText(QWidget* parent, const char* name) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Read, not typed: it looks like the other fields the user reads.
    QPalette readOnly = text->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    text->setPalette(readOnly);
    // Tab moves to the next widget instead of being typed, which keeps the tab order set in
    // BuildResults usable.
    text->setTabChangesFocus(true);
    return text;
}

QLabel* NewNote(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // Selectable so a message can be copied, but not editable.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A table's title with its count: "Punti rilevati (9)".
QString Counted(const char* title, std::size_t n) {
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(title)).arg(n);
}

// The rows of a result table, from the core's cells of each item.
template <typename Items, typename Cells>
void FillGrid(TStringGrid* grid, const Items& items, Cells cells) {
    grid->Change([&](platform::TextGrid& g) {
        // Row 0 stays the title row, so n items need n + 1 rows; three points fill rows 1 to 3
        // under the titles. cells returns one text per column, written from column 0.
        g.SetRowCount(static_cast<int>(items.size()) + 1);
        int row = 1;
        for (const auto& item : items) {
            const auto texts = cells(item);
            for (std::size_t c = 0; c < texts.size(); ++c) {
                g.SetCell(static_cast<int>(c), row, texts[c]);
            }
            ++row;
        }
    });
}

void ClearGrid(TStringGrid* grid) {
    // Back to the title row alone.
    grid->Change([](platform::TextGrid& g) { g.SetRowCount(1); });
}

// A number typed in a field, empty for an empty field. Throws SurveyError Fault::Conversion
// naming the field for a text that is not a number.
std::optional<double> FieldNumber(const QLineEdit* edit, const char* field) {
    // Spaces around the number are dropped, so a field of blanks counts as empty.
    const std::string text = platform::qt::FromQString(edit->text().trimmed());
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    // On failure the message shows the field's name next to the typed text passed through
    // EchoText, and nothing is returned.
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion, "Errore di conversione Stringa!! (" +
                                                 std::string(field) + ": '" +
                                                 platform::EchoText(text) + "')");
    }
    return value;
}

QString StaleText() {
    return QStringLiteral("I risultati non corrispondono ai dati attuali");
}

}  // namespace

// Copies what a plot needs from a survey: the station's north and east and, for each surveyed
// point in order, its name, north and east.
SurveyedPlotPoints PlotPointsOf(const StationSurvey& survey) {
    SurveyedPlotPoints plot;
    plot.stationNorth = survey.station.state.north;
    plot.stationEast = survey.station.state.east;
    plot.points.reserve(survey.points.size());
    for (const SurveyedPoint& p : survey.points) {
        plot.points.push_back({p.name, p.north, p.east});
    }
    return plot;
}

StationSurveyPage::StationSurveyPage(const PageContext& context, const FieldBookPage& fieldBook,
                                     QWidget* parent)
    : OrtixPage(context, "RilPag", parent), fieldBook_(fieldBook) {
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    // The left pane holds the inputs and the lower results; the surveyed points table is the
    // splitter's second pane, built by BuildResults and handed back through points.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("DivisoreRilievo"));
    split->setChildrenCollapsible(false);
    auto* left = new QWidget(split);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    BuildInputs(column);
    // BuildResults sets points to the pane that holds TabellaPunti, so it must run before that
    // pane is added below.
    QWidget* points = nullptr;
    BuildResults(column, points);
    split->addWidget(left);
    split->addWidget(points);
    // On a laptop's screen the points take what their eight columns need, the rest stays left.
    split->setStretchFactor(0, 1);
    // Equal stretch factors share any width beyond the starting 720 and 620 evenly between the two
    // sides.
    split->setStretchFactor(1, 1);
    split->setSizes({720, 620});
    page->addWidget(split);

    // The points' save dialog is a member, so its settings stay between saves; .asp is its default
    // extension.
    pointsDialog_.mode = platform::qt::FileDialog::Mode::Save;
    pointsDialog_.defaultExt = QStringLiteral("*.asp");
    pointsDialog_.filter = PointsFilter(PointsEntries());
    pointsDialog_.title = QStringLiteral("Salva i punti rilevati");
    pointsDialog_.overwritePrompt = true;

    // The order matters. Wire runs first, so the values LoadSettings sets already reach the slots;
    // loadingSettings_ keeps those slots from writing values back, and InputsChanged ignores them
    // while there is no survey. ClearResult runs last to show the empty result and disable the
    // write buttons.
    Wire();
    LoadSettings();
    ShowSetup();
    ClearResult();
}

StationSurveyPage::~StationSurveyPage() = default;

void StationSurveyPage::BuildInputs(QVBoxLayout* column) {
    // Widgets are parented to the widget that owns column, the left pane.
    QWidget* p = column->parentWidget();
    StazionamentoRilievo = NewNote(p, "StazionamentoRilievo");
    column->addWidget(StazionamentoRilievo);

    // The station: adjusted, or typed; orientation and height may be typed in either case.
    auto* stationBox = new QGroupBox(QStringLiteral("Stazione"), p);
    DallaCompensazione = new QRadioButton(QStringLiteral("Dalla co&mpensazione"), stationBox);
    DallaCompensazione->setObjectName(QStringLiteral("DallaCompensazione"));
    DallaCompensazione->setToolTip(
        Hint("Nord ed est compensati dalle letture ai punti noti delle coordinate (se non "
             "bastano: dalle coordinate o dal libretto)"));
    Digitata = new QRadioButton(QStringLiteral("&Digitata"), stationBox);
    Digitata->setObjectName(QStringLiteral("Digitata"));
    Digitata->setToolTip(Hint("Nord ed est della stazione scritti qui"));
    auto* source = new QButtonGroup(stationBox);
    source->addButton(DallaCompensazione);
    source->addButton(Digitata);
    // Adjusted is the default; Wire keeps north and east disabled until Digitata is checked.
    DallaCompensazione->setChecked(true);
    NordStazione = NewNumberEdit(stationBox, "NordStazione", "Il nord della stazione (m)");
    EstStazione = NewNumberEdit(stationBox, "EstStazione", "L'est della stazione (m)");
    OrientamentoStazione =
        NewNumberEdit(stationBox, "OrientamentoStazione",
                      "L'orientamento: azimut = lettura + orientamento (gon); vuoto: calcolato, "
                      "0 per letture gi\xE0 orientate dallo strumento");
    QuotaStazione = NewNumberEdit(stationBox, "QuotaStazione",
                                  "La quota della stazione (m); vuota: dai punti noti con quota");
    // An empty orientation means computed and an empty height means from the known points; the
    // placeholders say so.
    OrientamentoStazione->setPlaceholderText(QStringLiteral("calcolato"));
    QuotaStazione->setPlaceholderText(QStringLiteral("dai punti noti"));
    auto* sg = new QGridLayout(stationBox);
    sg->setVerticalSpacing(2);
    sg->addWidget(DallaCompensazione, 0, 0, 1, 2);
    sg->addWidget(Digitata, 0, 2, 1, 2);
    AddCaptioned(sg, 1, 0, stationBox, "Nord (m)", NordStazione);
    AddCaptioned(sg, 1, 2, stationBox, "Est (m)", EstStazione);
    AddCaptioned(sg, 2, 0, stationBox, "Orient. (gon)", OrientamentoStazione);
    AddCaptioned(sg, 2, 2, stationBox, "Quota (m)", QuotaStazione);

    // Heighting and the a priori standard deviations.
    auto* optionsBox = new QGroupBox(QStringLiteral("Quote e precisioni a priori"), p);
    CurvaturaRifrazione = new QCheckBox(QStringLiteral("Curvatura e &rifrazione, k"), optionsBox);
    CurvaturaRifrazione->setObjectName(QStringLiteral("CurvaturaRifrazione"));
    CurvaturaRifrazione->setToolTip(
        Hint("Il termine (1 - k) D\xB2 / 2R delle quote trigonometriche, R = 6378000 m"));
    CoefficienteK = NewSpin(optionsBox, "CoefficienteK", -1, 1, 3, "",
                            "Il coefficiente di rifrazione k (di solito 0.13)");
    // The sigmas start at 0.1 so none can be zero; only the ppm part may be 0.
    SigmaDirezioni = NewSpin(optionsBox, "SigmaDirezioni", 0.1, 10000, 1, " cc",
                             "S.q.m. a priori delle direzioni (lo stesso dell'Analisi)");
    SigmaZenit = NewSpin(optionsBox, "SigmaZenit", 0.1, 10000, 1, " cc",
                         "S.q.m. a priori degli angoli zenitali");
    SigmaDistanzeMm = NewSpin(optionsBox, "SigmaDistanzeMm", 0.1, 10000, 1, " mm",
                              "S.q.m. a priori delle distanze: parte costante (come i lati "
                              "dell'Analisi)");
    SigmaDistanzePpm = NewSpin(optionsBox, "SigmaDistanzePpm", 0, 1000, 1, " ppm",
                               "S.q.m. a priori delle distanze: parte proporzionale (mm/km)");
    OpzioniAnalisi = NewNote(optionsBox, "OpzioniAnalisi");
    auto* og = new QGridLayout(optionsBox);
    og->setVerticalSpacing(2);
    og->addWidget(CurvaturaRifrazione, 0, 0, 1, 2);
    og->addWidget(CoefficienteK, 0, 2);
    AddCaptioned(og, 1, 0, optionsBox, "Direzioni", SigmaDirezioni);
    AddCaptioned(og, 1, 2, optionsBox, "Zenit", SigmaZenit);
    AddCaptioned(og, 2, 0, optionsBox, "Distanze", SigmaDistanzeMm);
    AddCaptioned(og, 2, 2, optionsBox, "+", SigmaDistanzePpm);
    // The note on the Analisi's confidence and m0 spans all four columns; LoadSettings writes its
    // text.
    og->addWidget(OpzioniAnalisi, 3, 0, 1, 4);

    CalcolaRilievo = NewButton(p, "CalcolaRilievo", "Ca&lcola",
                               "Calcola la stazione, la sua quota e i punti rilevati");
    SalvaPunti = NewButton(p, "SalvaPunti", "Salva &punti\x85",
                           "Salva i punti rilevati: coordinate (.asp), CSV o DXF");
    SalvaRapporto = NewButton(p, "SalvaRapporto", "Salva r&apporto\x85",
                              "Salva il rapporto \"Rilievo dalla stazione\"");
    StampaRapporto = NewButton(p, "StampaRapporto", "S&tampa rapporto\x85",
                               "Stampa il rapporto \"Rilievo dalla stazione\"");
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(stationBox, 1);
    boxes->addWidget(optionsBox, 1);
    column->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CalcolaRilievo, SalvaPunti, SalvaRapporto, StampaRapporto}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
}

void StationSurveyPage::BuildResults(QVBoxLayout* column, QWidget*& points) {
    QWidget* p = column->parentWidget();
    // Shown only while the result is stale: ShowResultNote sets its text and visibility.
    AvvisoRilievo = NewNote(p, "AvvisoRilievo");
    QPalette warning = AvvisoRilievo->palette();
    warning.setColor(QPalette::WindowText, kWarningInk);
    AvvisoRilievo->setPalette(warning);
    column->addWidget(AvvisoRilievo);

    // Stacked vertically: the summary, then the heights table, then the check and direction-only
    // tables with the notes.
    auto* split = new QSplitter(Qt::Vertical, p);
    split->setChildrenCollapsible(false);
    RiepilogoStazione = NewReadOnlyText(split, "RiepilogoStazione");
    split->addWidget(RiepilogoStazione);

    auto* heightsPane = new QWidget(split);
    auto* hv = new QVBoxLayout(heightsPane);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(2);
    TitoloQuote = NewCaption(heightsPane, "Quote della stazione dai punti noti");
    TitoloQuote->setObjectName(QStringLiteral("TitoloQuote"));
    // The model belongs to the page; its Usa checkbox emits SwitchedOnOff, which Wire connects to
    // HeightSwitched.
    heights_ = new StationHeightsModel(this);
    QuoteStazione = new QTableView(heightsPane);
    QuoteStazione->setObjectName(QStringLiteral("QuoteStazione"));
    QuoteStazione->setModel(heights_);
    QuoteStazione->setSelectionBehavior(QAbstractItemView::SelectRows);
    QuoteStazione->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QuoteStazione->setTabKeyNavigation(false);
    QuoteStazione->verticalHeader()->setDefaultSectionSize(20);
    QuoteStazione->verticalHeader()->hide();
    QuoteStazione->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Only the Usa column sizes to its content; the other columns share the width.
    QuoteStazione->horizontalHeader()->setSectionResizeMode(StationHeightsModel::kUseColumn,
                                                            QHeaderView::ResizeToContents);
    QuoteStazione->setToolTip(
        Hint("Togli la spunta di \"Usa\" per escludere un punto dalla quota della stazione"));
    TestQuote = NewNote(heightsPane, "TestQuote");
    hv->addWidget(TitoloQuote);
    hv->addWidget(QuoteStazione, 1);
    hv->addWidget(TestQuote);
    split->addWidget(heightsPane);

    auto* others = new QWidget(split);
    auto* ov = new QVBoxLayout(others);
    ov->setContentsMargins(0, 0, 0, 0);
    ov->setSpacing(2);
    auto* tables = new QHBoxLayout;
    // Columns 1 to 3 of the check table hold numbers, as does column 1 of the direction-only
    // table.
    PuntiControllo = NewResultGrid(others, "PuntiControllo", kCheckTitles, {1, 2, 3},
                                   "Punti noti letti di nuovo: rilevato meno noto (mm)");
    SoloDirezione = NewResultGrid(others, "SoloDirezione", kDirectionOnlyTitles, {1},
                                  "Punti letti senza distanza: il loro azimut (gon)");
    TitoloControllo = NewCaption(others, "Punti di controllo");
    TitoloControllo->setObjectName(QStringLiteral("TitoloControllo"));
    TitoloDirezioni = NewCaption(others, "Solo direzione");
    TitoloDirezioni->setObjectName(QStringLiteral("TitoloDirezioni"));
    // The check table and the direction-only table share the width 3 to 2.
    tables->addWidget(Titled(others, TitoloControllo, PuntiControllo), 3);
    tables->addWidget(Titled(others, TitoloDirezioni, SoloDirezione), 2);
    NoteRilievo = NewReadOnlyText(others, "NoteRilievo");
    NoteRilievo->setPlaceholderText(QStringLiteral("Note del calcolo"));
    // Four lines of notes in sight; more scroll.
    NoteRilievo->setMaximumHeight(4 * NoteRilievo->fontMetrics().lineSpacing() + 12);
    ov->addLayout(tables, 1);
    ov->addWidget(NoteRilievo);
    split->addWidget(others);
    // The summary's eleven lines whole, the heights of six known points, the short lists under
    // them; what the window adds goes to the tables.
    const int line = RiepilogoStazione->fontMetrics().lineSpacing();
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    // With a line spacing of 16 px, the starting heights are 11*16+16 = 192, 7*21+4*16+8 = 219 and
    // 4*21+6*16 = 180 px, with 21 px taken for each table row.
    split->setSizes({11 * line + 16, 7 * 21 + 4 * line + 8, 4 * 21 + 6 * line});
    column->addWidget(split, 1);

    // Parented to the left widget for now; the constructor's addWidget moves it into the outer
    // splitter.
    auto* pointsPane = new QWidget(p);
    auto* pv = new QVBoxLayout(pointsPane);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(2);
    TitoloPunti = NewCaption(pointsPane, "Punti rilevati");
    TitoloPunti->setObjectName(QStringLiteral("TitoloPunti"));
    TabellaPunti = NewResultGrid(pointsPane, "TabellaPunti", kPointTitles, {1, 2, 3, 4, 5, 6},
                                 "I punti rilevati dalla stazione con i loro s.q.m.");
    // Minimum widths of the eight columns, in order.
    TabellaPunti->SetMinimumColumnWidths({70, 80, 80, 62, 48, 48, 48, 80});
    pv->addWidget(TitoloPunti);
    pv->addWidget(TabellaPunti, 1);
    points = pointsPane;

    // Tab goes from the inputs to the commands to the results.
    QWidget* const order[] = {
        DallaCompensazione,   Digitata,      NordStazione,        EstStazione,
        OrientamentoStazione, QuotaStazione, CurvaturaRifrazione, CoefficienteK,
        SigmaDirezioni,       SigmaZenit,    SigmaDistanzeMm,     SigmaDistanzePpm,
        CalcolaRilievo,       SalvaPunti,    SalvaRapporto,       StampaRapporto,
        RiepilogoStazione,    QuoteStazione, PuntiControllo,      SoloDirezione,
        NoteRilievo,          TabellaPunti};
    // Each widget is set to follow the one before it: the 22 widgets give 21 links.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
        QWidget::setTabOrder(order[k], order[k + 1]);
    }
}

void StationSurveyPage::Wire() {
    OnClick(CalcolaRilievo, &StationSurveyPage::CalcolaClick);
    OnClick(SalvaPunti, &StationSurveyPage::SalvaPuntiClick);
    OnClick(SalvaRapporto, &StationSurveyPage::SalvaRapportoClick);
    OnClick(StampaRapporto, &StationSurveyPage::StampaRapportoClick);
    // Typing in any of the four station fields marks a shown result stale.
    auto typed = [this] { InputsChanged(); };
    for (QLineEdit* edit : {NordStazione, EstStazione, OrientamentoStazione, QuotaStazione}) {
        connect(edit, &QLineEdit::textChanged, this, typed);
    }
    // North and east are enabled only for a typed station, and switching either way also marks the
    // result stale. The initial state set below matches DallaCompensazione being checked.
    connect(Digitata, &QRadioButton::toggled, this, [this](bool typedStation) {
        NordStazione->setEnabled(typedStation);
        EstStazione->setEnabled(typedStation);
        InputsChanged();
    });
    NordStazione->setEnabled(false);
    EstStazione->setEnabled(false);
    // The refraction coefficient matters only while curvature and refraction are on; the choice is
    // stored at once.
    connect(CurvaturaRifrazione, &QCheckBox::toggled, this, [this](bool on) {
        CoefficienteK->setEnabled(on);
        SaveSettings();
        InputsChanged();
    });
    for (QDoubleSpinBox* spin :
         {CoefficienteK, SigmaDirezioni, SigmaZenit, SigmaDistanzeMm, SigmaDistanzePpm}) {
        // Every option change is stored and marks the result stale; while LoadSettings runs, the
        // store is skipped.
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            SaveSettings();
            InputsChanged();
        });
    }
    connect(heights_, &StationHeightsModel::SwitchedOnOff, this,
            [this](int row, bool used) { HeightSwitched(row, used); });
}

void StationSurveyPage::LoadSettings() {
    // Reads the stored options; called at construction and on each Activate.
    const QSettings settings(QString::fromLatin1(kSettingsName),
                             QString::fromLatin1(kSettingsName));
    auto value = [&](const char* key, double fallback) {
        bool ok = false;
        const double v = settings.value(QString::fromLatin1(key)).toDouble(&ok);
        return ok ? v : fallback;
    };
    const AprioriSigmas defaults;
    // Set while the widgets take the stored values, so the SaveSettings calls their signals
    // trigger write nothing and the store is not rewritten with partly loaded values.
    loadingSettings_ = true;
    // A spin box keeps a stored value within its range.
    SigmaDirezioni->setValue(value("Analisi/SigmaDirezioniCc", defaults.directionCc));
    // When no zenith sigma is stored, it takes the direction sigma just loaded, already kept
    // within its range.
    SigmaZenit->setValue(value("Analisi/SigmaZenitCc", SigmaDirezioni->value()));
    SigmaDistanzeMm->setValue(value("Analisi/SigmaLatiMm", defaults.sideMm));
    SigmaDistanzePpm->setValue(value("Analisi/SigmaLatiPpm", defaults.sidePpm));
    CoefficienteK->setValue(value("Rilievo/Rifrazione", kDefaultRefraction));
    CurvaturaRifrazione->setChecked(
        settings.value(QStringLiteral("Rilievo/Curvatura"), true).toBool());
    CoefficienteK->setEnabled(CurvaturaRifrazione->isChecked());
    loadingSettings_ = false;
    // Stored as a percentage and used as a fraction, so 95 becomes 0.95. This page only reads this
    // value and the m0 choice; it never saves them.
    const double confidence = value("Analisi/ConfidenzaPercento", 95) / 100;
    const bool apriori = settings.value(QStringLiteral("Analisi/M0APriori"), false).toBool();
    // A change since the last load marks a shown result stale, as a changed field would.
    if (confidence != confidence_ || apriori != aprioriM0_) {
        confidence_ = confidence;
        aprioriM0_ = apriori;
        InputsChanged();
    }
    // With confidence 0.95 and a posteriori m0 the note reads "confidenza 95 %, precisioni da m0 a
    // posteriori"; "0.#" keeps one decimal only when there is one, so 99.5 stays 99.5.
    OpzioniAnalisi->setText(
        QStringLiteral("Come nell'Analisi: confidenza %1 %, precisioni da m0 %2")
            .arg(ToQString(platform::FormatFloat("0.#", confidence_ * 100)),
                 aprioriM0_ ? QStringLiteral("a priori") : QStringLiteral("a posteriori")));
}

void StationSurveyPage::SaveSettings() const {
    // Nothing is stored while LoadSettings is filling the widgets.
    if (loadingSettings_) {
        return;
    }
    QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
    settings.setValue(QStringLiteral("Analisi/SigmaDirezioniCc"), SigmaDirezioni->value());
    settings.setValue(QStringLiteral("Analisi/SigmaZenitCc"), SigmaZenit->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiMm"), SigmaDistanzeMm->value());
    settings.setValue(QStringLiteral("Analisi/SigmaLatiPpm"), SigmaDistanzePpm->value());
    settings.setValue(QStringLiteral("Rilievo/Rifrazione"), CoefficienteK->value());
    settings.setValue(QStringLiteral("Rilievo/Curvatura"), CurvaturaRifrazione->isChecked());
}

void StationSurveyPage::Activate() {
    // The setup line and the stored options are read again each time the page comes up, so changes
    // made elsewhere show here.
    ShowSetup();
    LoadSettings();
}

void StationSurveyPage::ShowSetup() {
    // Only the description line changes here; whether the result survives is SetupChanged's
    // decision.
    const ChosenSetup* chosen = fieldBook_.Setup();
    if (chosen == nullptr) {
        StazionamentoRilievo->setText(
            QStringLiteral("Nessun libretto caricato: carica un libretto e le coordinate dei "
                           "punti noti nella pagina \u201cLibretto e Coordinate\u201d."));
        return;
    }
    // A missing instrument height shows as "non registrata"; a recorded one shows with three
    // decimals and its unit.
    const QString height =
        chosen->reduced.instrumentHeight
            ? ToQString(platform::FormatFloat("0.000", *chosen->reduced.instrumentHeight)) +
                  QStringLiteral(" m")
            : QStringLiteral("non registrata");
    // For example: setup 2 of 5 of book "rilievo.lib", station S1, instrument height 1.550 m, 12
    // points read.
    StazionamentoRilievo->setText(
        QStringLiteral("Stazionamento %1 di %2 del libretto %3: stazione %4, altezza strumentale "
                       "%5, %6 punti letti")
            .arg(chosen->number)
            .arg(chosen->book->Book().setups.size())
            .arg(QFileInfo(chosen->path).fileName(),
                 chosen->station.empty() ? QStringLiteral("(senza nome)")
                                         : ToQString(platform::EchoText(chosen->station)),
                 height)
            .arg(chosen->reduced.points.size()));
    // The tooltip gives the book's full path, while the line shows only the file name.
    StazionamentoRilievo->setToolTip(chosen->path);
}

// Gathers the options for SurveyFromStation from the fields; FieldNumber and the check below may
// throw before any computation starts.
StationSurveyOptions StationSurveyPage::Options() const {
    StationSurveyOptions o;
    AprioriSigmas& s = o.analysis.sigmas;
    s.directionCc = SigmaDirezioni->value();
    s.sideMm = SigmaDistanzeMm->value();
    s.sidePpm = SigmaDistanzePpm->value();
    o.analysis.confidence = confidence_;
    o.analysis.aprioriM0 = aprioriM0_;
    o.sigmaZenithCc = SigmaZenit->value();
    o.heighting.curvature = CurvaturaRifrazione->isChecked();
    o.heighting.refraction = CoefficienteK->value();
    // North and east are read only for a typed station; with "Dalla compensazione" they stay
    // absent whatever the fields hold.
    if (Digitata->isChecked()) {
        o.north = FieldNumber(NordStazione, "Nord della stazione");
        o.east = FieldNumber(EstStazione, "Est della stazione");
        // Only both empty is refused here; if one of the two is typed, it goes on with the other
        // absent.
        if (!o.north && !o.east) {
            throw SurveyError(Fault::MissingData,
                              "Scrivi il nord e l'est della stazione, o scegli \"Dalla "
                              "compensazione\"!!");
        }
    }
    // Orientation and height are read for either source, and an empty field leaves them to be
    // computed.
    o.orientation = FieldNumber(OrientamentoStazione, "Orientamento della stazione");
    o.height = FieldNumber(QuotaStazione, "Quota della stazione");
    return o;
}

void StationSurveyPage::CalcolaClick() {
    Compute();
}

void StationSurveyPage::Compute() {
    const ChosenSetup* chosen = fieldBook_.Setup();
    if (chosen == nullptr) {
        throw platform::UserMessage(
            "Carica prima un libretto nella pagina \"Libretto e Coordinate\"!!");
    }
    StationSurveyOptions options = Options();
    const platform::TextGrid& coordinates = fieldBook_.Coordinates();
    // "Usa" is kept by name: the flags of the heights the last survey listed, and again by the
    // names of the new list when it differs (another list, another station).
    auto flagsFor = [this](const std::vector<KnownHeight>& heights) {
        std::vector<bool> off;
        off.reserve(heights.size());
        for (const KnownHeight& h : heights) {
            off.push_back(heightsOff_.contains(h.name));
        }
        return off;
    };
    // The core takes flags by position in the last survey's list, which fits this computation only
    // while the list of heights is the same.
    if (survey_) {
        options.heightOff = flagsFor(survey_->heights);
    }
    StationSurvey survey =
        SurveyFromStation(chosen->Setup(), chosen->reduced, chosen->station, coordinates, options);
    // When the new list differs, the survey is computed again with the right flags. For example,
    // if the last survey listed A, B with B off and this one lists B, C, the flags sent were
    // false, true but the wanted flags are true, false. With no point switched off there is
    // nothing to redo.
    if (const std::vector<bool> wanted = flagsFor(survey.heights);
        !heightsOff_.empty() && wanted != options.heightOff) {
        options.heightOff = wanted;
        survey = SurveyFromStation(chosen->Setup(), chosen->reduced, chosen->station, coordinates,
                                   options);
    }
    // survey_ changes only here, after the computations succeeded, so anything thrown before
    // leaves the previous result and its display untouched.
    survey_ = std::move(survey);
    // The result now matches the inputs. The book, setup number and path are kept so SetupChanged
    // can tell this setup from another and the report names the book the result came from.
    matches_ = true;
    resultBook_ = chosen->book;
    resultSetup_ = chosen->number;
    resultPath_ = chosen->path;
    ShowResult();
}

void StationSurveyPage::HeightSwitched(int row, bool used) {
    // Ignores a switch when there is no survey or the row lies outside the current list.
    if (!survey_ || row < 0 || static_cast<std::size_t>(row) >= survey_->heights.size()) {
        return;
    }
    // The name, not the row, goes into heightsOff_, so the choice survives a list in another
    // order.
    const std::string name = survey_->heights[static_cast<std::size_t>(row)].name;
    if (used) {
        heightsOff_.erase(name);
    } else {
        heightsOff_.insert(name);
    }
    // Recomputes at once, through Handle.
    Handle(&StationSurveyPage::Compute);
}

void StationSurveyPage::ShowResult() {
    const StationSurvey& s = *survey_;
    QStringList summary;
    // Each tab in a summary line becomes four spaces; the search restarts from the line's start
    // after each replacement.
    for (std::string line : StationSummaryLines(s)) {
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t')) {
            line.replace(tab, 1, "    ");
        }
        summary << ToQString(line);
    }
    RiepilogoStazione->setPlainText(summary.join(QLatin1Char('\n')));
    heights_->SetHeights(s.heights);
    TestQuote->setText(s.heights.empty() ? QStringLiteral("Nessun punto noto con quota letto.")
                                         : ToQString(HeightTestLine(s)));
    FillGrid(TabellaPunti, s.points, PointRowTexts);
    FillGrid(PuntiControllo, s.checks, CheckRowTexts);
    FillGrid(SoloDirezione, s.directionOnly, DirectionOnlyRowTexts);
    TitoloPunti->setText(Counted("Punti rilevati", s.points.size()));
    TitoloControllo->setText(Counted("Punti di controllo", s.checks.size()));
    TitoloDirezioni->setText(Counted("Solo direzione", s.directionOnly.size()));
    QStringList notes;
    for (const std::string& note : s.notes) {
        notes << QStringLiteral("- ") + ToQString(note);
    }
    NoteRilievo->setPlainText(notes.join(QLatin1Char('\n')));
    // A result exists from here on, so it can be saved and printed.
    for (QPushButton* b : {SalvaPunti, SalvaRapporto, StampaRapporto}) {
        b->setEnabled(true);
    }
    // Hides the stale warning, since Compute has just set matches_.
    ShowResultNote();

    Q_EMIT StatusReported(QStringLiteral("Rilievo della stazione %1: %2 punti, %3 di controllo, "
                                         "%4 solo direzione")
                              .arg(ToQString(platform::EchoText(s.station.name)))
                              .arg(s.points.size())
                              .arg(s.checks.size())
                              .arg(s.directionOnly.size()));
    // The outliers still in the mean: one left out has been dealt with.
    QStringList outliers;
    // Only heights flagged as outliers and still used count, so an outlier with Usa unticked
    // raises no warning.
    for (const KnownHeight& h : s.heights) {
        if (h.test.outlier && h.used) {
            outliers << ToQString(platform::EchoText(h.name));
        }
    }
    if (!outliers.isEmpty()) {
        Q_EMIT WarningReported(QStringLiteral("Quota della stazione anomala dal punto noto: %1")
                                   .arg(outliers.join(QStringLiteral(", "))));
        // warned_ records that a warning is up, so the empty warning that clears it is sent only
        // once, when no outlier remains.
        warned_ = true;
    } else if (warned_) {
        Q_EMIT WarningReported({});
        warned_ = false;
    }
}

void StationSurveyPage::ClearResult() {
    // Back to no result: the stale note hides because survey_ is empty, and the write buttons stay
    // disabled until the next computation.
    survey_.reset();
    matches_ = false;
    resultBook_.reset();
    resultSetup_ = 0;
    RiepilogoStazione->setPlainText(QStringLiteral("Nessun risultato: premi Calcola."));
    heights_->SetHeights({});
    TestQuote->clear();
    for (TStringGrid* grid : {TabellaPunti, PuntiControllo, SoloDirezione}) {
        ClearGrid(grid);
    }
    TitoloPunti->setText(QStringLiteral("Punti rilevati"));
    TitoloControllo->setText(QStringLiteral("Punti di controllo"));
    TitoloDirezioni->setText(QStringLiteral("Solo direzione"));
    NoteRilievo->clear();
    for (QPushButton* b : {SalvaPunti, SalvaRapporto, StampaRapporto}) {
        b->setEnabled(false);
    }
    ShowResultNote();
}

void StationSurveyPage::ShowResultNote() {
    // Stale means a result exists but an input has changed since; with no result there is nothing
    // to warn about.
    const bool stale = survey_.has_value() && !matches_;
    AvvisoRilievo->setText(stale ? StaleText() + QStringLiteral(": premi Calcola.") : QString());
    AvvisoRilievo->setVisible(stale);
}

void StationSurveyPage::InputsChanged() {
    // Only the first change after a computation does anything; later changes find matches_ already
    // false.
    if (!survey_ || !matches_) {
        return;
    }
    matches_ = false;
    ShowResultNote();
}

void StationSurveyPage::SetupChanged() {
    const ChosenSetup* chosen = fieldBook_.Setup();
    ShowSetup();
    // With no result, only the name-kept Usa choices are dropped, since they belonged to the
    // previous setup.
    if (!survey_) {
        heightsOff_.clear();
        return;
    }
    // The same book object and setup number: the result stays and is shown as stale, and the Usa
    // choices are kept.
    if (chosen != nullptr && chosen->book == resultBook_ && chosen->number == resultSetup_) {
        InputsChanged();
        return;
    }
    // Another setup, or none: the result, its Usa choices and any height warning are all cleared.
    heightsOff_.clear();
    ClearResult();
    if (warned_) {
        Q_EMIT WarningReported({});
        warned_ = false;
    }
}

// Decides whether a write may go ahead, and throws when there is no result at all.
bool StationSurveyPage::ResultReadyToWrite(const char* recalculate, const char* asTheyAre) {
    if (!survey_) {
        throw platform::UserMessage("Nessun rilievo calcolato: premi Calcola!!");
    }
    if (matches_) {
        return true;
    }
    const QStringList buttons{ToQString(recalculate), ToQString(asTheyAre),
                              QStringLiteral("Annulla")};
    // Three choices: recompute and then write, write the stale result as it is, or cancel. After
    // changing k, for instance, the first choice writes the recomputed survey.
    switch (Ui().Ask(QString(), StaleText(), buttons, 0, 2)) {
        case 0:
            Compute();  // a computation that fails throws: nothing is written
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

std::string StationSurveyPage::BookName() const {
    // The file name of the book the result was computed from, not of the setup chosen now.
    return platform::qt::PathFromQString(QFileInfo(resultPath_).fileName());
}

void StationSurveyPage::SalvaPuntiClick() {
    if (!ResultReadyToWrite("Ricalcola e salva", "Salva cos\xEC")) {
        return;
    }
    if (!Ui().Execute(pointsDialog_)) {
        return;
    }
    const std::string path = platform::qt::PathFromQString(pointsDialog_.fileName);
    // The format comes from the file's extension. The chosen filter only decides between the two
    // CSV styles, and only when the extension gives CSV.
    const std::optional<PointFileFormat> format = PointFileFormatOf(path);
    if (!format) {
        throw platform::UserMessage("I punti si salvano come .asp, .csv o .dxf!!");
    }
    const std::vector<PointsEntry> entries = PointsEntries();
    const int chosen = pointsDialog_.filterIndex;
    // The index is checked against the entries before use; an index out of range gives the plain
    // CSV style.
    const bool italian = *format == PointFileFormat::Csv && chosen >= 0 &&
                         static_cast<std::size_t>(chosen) < entries.size() &&
                         entries[static_cast<std::size_t>(chosen)].italian;
    const CsvStyle style = italian ? kItalianCsv : CsvStyle{};
    const std::vector<SurveyedPoint>& points = survey_->points;
    // Writes through SaveWithReadOnlyPrompt, which supplies the SaveOptions passed on to
    // WritePointsFile; a false return stops here without the status message.
    if (!platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            WritePointsFile(path, *format, points, style, kDefaultDxfTextHeight, options);
        })) {
        return;
    }
    // A coordinate list is a file the program opens again; the others are for other programs.
    if (*format == PointFileFormat::Asp) {
        Q_EMIT FileUsed(pointsDialog_.fileName);
    }
    Q_EMIT StatusReported(QStringLiteral("Salvati %1 punti in %2")
                              .arg(points.size())
                              .arg(QFileInfo(pointsDialog_.fileName).fileName()));
}

void StationSurveyPage::SalvaRapportoClick() {
    if (!ResultReadyToWrite("Ricalcola e salva", "Salva cos\xEC")) {
        return;
    }
    // The report uses the context's save dialog rather than a member, so it is prepared anew each
    // time with the report's extension, filter and title.
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, kStationReportExtension, kStationReportFilter, kStationReportTitle);
    if (!Ui().Execute(dialog)) {
        return;
    }
    const std::string path = platform::qt::PathFromQString(dialog.fileName);
    if (platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            // The report names the book and setup the result came from, through BookName and
            // resultSetup_.
            WriteStationReport(path, BookName(), resultSetup_, *survey_, options);
        })) {
        // A file is announced as used only after a successful write.
        Q_EMIT FileUsed(dialog.fileName);
    }
}

void StationSurveyPage::StampaRapportoClick() {
    if (!ResultReadyToWrite("Ricalcola e stampa", "Stampa cos\xEC")) {
        return;
    }
    // The report lines are built in memory and previewed; the first line is passed to the preview
    // on its own as well as within the whole list.
    const std::vector<std::string> lines = StationReportLines(BookName(), resultSetup_, *survey_);
    PreviewReport(Ui(), this, QStringLiteral("Stampa Rilievo dalla stazione"),
                  PrintDocumentName(QStringLiteral("rilievo-") + ToQString(survey_->station.name)),
                  lines.front(), lines);
}

}  // namespace ortix
