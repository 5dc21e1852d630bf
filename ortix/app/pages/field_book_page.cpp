/*
 * Loads a field book, lets the user pick one of its set-ups and a station name, then reduces the
 * set-up with the saved tolerances and fills the readings table. The reduction, its summary and
 * per-point hints for out-of-tolerance rows are kept in setup_ and flaggedHints_ and redrawn by
 * ShowSetup. The coordinates table can be loaded, edited and saved, and coordinatesModified_
 * tracks unsaved edits for the save prompts. Fills from files run under an Untracked guard, so the
 * text-edit handlers tell them apart from user edits. Button2Click matches readings against
 * coordinates into a fresh known-points table, which replaces the station's table only after every
 * check and answer has passed.
 */
#include "ortix/app/pages/field_book_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/report_preview.h"
#include "ortix/app/setup_chooser_dialog.h"
#include "ortix/app/station_document.h"
#include "ortix/app/tolerances_dialog.h"
#include "ortix/fieldbook/listing.h"
#include "ortix/fieldbook/reading_table.h"
#include "ortix/fieldbook/reduction_report.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "ortix/files/transfer.h"
#include "ortix/model/errors.h"
#include "ortix/model/names.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace ortix {
namespace {

using platform::qt::PathFromQString;
using platform::qt::ToQString;

// Zero readings named in the question; the rest are counted.
constexpr size_t kNamedZeroReadings = 10;

// The core's progress hook, reported through the window's interface.
Progress Reporting(platform::qt::ProgressReport& report) {
    // The lambda keeps a reference to report, so it is used only while report lives. Every caller
    // here builds it in the same block as the progress report. It returns whatever Update returns.
    return [&report](double fraction) { return report.Update(fraction); };
}

// While it lives, the page's own changes of a table are not counted as edits.
class Untracked {
  public:
    // A counter rather than a flag, so guards can nest. The edit handlers treat any value above
    // zero as "not an edit".
    explicit Untracked(int& count) : count_(count) { ++count_; }
    ~Untracked() { --count_; }
    Untracked(const Untracked&) = delete;
    Untracked& operator=(const Untracked&) = delete;

  private:
    int& count_;
};

void SetEmptyRow(TStringGrid1* grid, int row) {
    for (int c = 0; c < grid->ColCount(); ++c) {
        // Each cell of the row is emptied, but the row stays, so the row count does not change.
        grid->SetCells(c, row, {});
    }
}

// Calls `edited` for every change of the model's texts: cells, rows inserted or removed, resets.
// A change of colours or hints alone is no edit.
template <typename Fn>
void OnTextEdits(QObject* receiver, const QAbstractItemModel* model, Fn edited) {
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver,
                     [edited](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         // Qt sends an empty role list to mean every role changed. A change of
                         // only the background or tooltip role does not call edited.
                         if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                             roles.contains(Qt::EditRole)) {
                             edited();
                         }
                     });
    // The extra signal arguments are dropped, and edited is called with none.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, edited);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, edited);
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, edited);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, receiver, edited);
}

// A mean of the reduction in cc with one decimal, as the report writes it.
QString Cc(const Recorded& value) {
    // The caller checks that the value is present before calling. For example, 12.34 gives "12.3
    // cc".
    return ToQString(platform::FormatFloat("0.0", *value)) + QStringLiteral(" cc");
}

// The name of the station as the page shows it (Windows-1252 in, Unicode out).
QString Shown(std::string_view name) {
    return ToQString(platform::EchoText(name));
}

// The text of several lines of a core (Windows-1252) for a message box.
QString Lines(const std::vector<std::string>& lines) {
    // Each line is converted alone and then joined with newlines, so a three-line report becomes a
    // three-line message.
    QStringList texts;
    for (const std::string& line : lines) {
        texts << ToQString(line);
    }
    return texts.join(QLatin1Char('\n'));
}

// The same number, whatever its text: "5123.40" and "5123.4".
bool SameNumber(const std::string& a, const std::string& b) {
    double x = 0;
    double y = 0;
    // False whenever either text does not parse, so two empty texts are never the same number.
    // "5123.40" and "5123.4" both parse to 5123.4 and match.
    return platform::TryStrToFloat(a, x) && platform::TryStrToFloat(b, y) && x == y;
}

}  // namespace

FieldBookPage::FieldBookPage(const PageContext& context, QWidget* parent)
    : OrtixPage(context, "LibPag", parent), tolerances_(LoadReductionTolerances()) {
    QWidget* p = this;
    auto* page = new QVBoxLayout(p);
    page->setContentsMargins(6, 6, 6, 6);
    Label18 = NewCaption(p, "dati letti dalla stazione");
    Label18->setObjectName(QStringLiteral("Label18"));
    sdr = NewGrid1(p, "sdr", ReadingColumn::kCount, 125, true, false,
                   "Dati rilevati dalla stazione ");
    sdr->SetRangeSelect(true);  // a range of readings to copy
    sdr->SetNumericColumns({ReadingColumn::kHorizontal, ReadingColumn::kZenith,
                            ReadingColumn::kSlopeDistance, ReadingColumn::kReducedDistance,
                            ReadingColumn::kTargetHeight});
    sdr->SetShownTitles({"Punto", "Lett. Azimut. (gon)", "Lett. Zenit. (gon)", "Distanza inc. (m)",
                         "Distanza rid. (m)", "Descrizione", "Alt. prisma (m)"});
    sdr->SetUserInterface(&Ui());
    sdr->SetNameCheck({ReadingColumn::kPoint}, &CheckPointName);

    // The set-up and its reduction, beside the readings.
    auto* setupBox = new QGroupBox(QStringLiteral("Stazionamento"), p);
    Stazionamento = NewSunkenText(setupBox, "Stazionamento",
                                  "Lo stazionamento del libretto caricato e la sua stazione");
    AltezzaStrumentale = new QLineEdit(setupBox);
    AltezzaStrumentale->setObjectName(QStringLiteral("AltezzaStrumentale"));
    // The field is only read by the user: the instrument height comes from the loaded book.
    AltezzaStrumentale->setReadOnly(true);
    // Read, not typed: it looks like the other fields the user reads.
    QPalette readOnly = AltezzaStrumentale->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    AltezzaStrumentale->setPalette(readOnly);
    AltezzaStrumentale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AltezzaStrumentale->setToolTip(
        QStringLiteral("L'altezza strumentale come la registra il libretto (m)"));
    Collimazione = NewSunkenText(setupBox, "Collimazione",
                                 "Errore di collimazione medio sulle coppie di facce");
    Indice = NewSunkenText(setupBox, "Indice", "Errore d'indice medio sulle coppie di facce");
    Segnalati = NewSunkenText(setupBox, "Segnalati",
                              "Punti fuori tolleranza, in rosso nella tabella delle letture");
    AvvisoLetture = new QLabel(setupBox);
    AvvisoLetture->setObjectName(QStringLiteral("AvvisoLetture"));
    AvvisoLetture->setWordWrap(true);
    AvvisoLetture->setStyleSheet(QStringLiteral("color: #b00000;"));
    Tolleranze = NewButton(setupBox, "Tolleranze", "Toll&eranze\x85",
                           "Le tolleranze dei controlli della riduzione");
    SalvaRiduzione = NewButton(setupBox, "SalvaRiduzione", "Salva ri&duzione",
                               "Salva il rapporto \"Riduzione del libretto\"");
    StampaRiduzione = NewButton(setupBox, "StampaRiduzione", "Stampa rid&uzione\x85",
                                "Stampa il rapporto \"Riduzione del libretto\"");
    auto* setupGrid = new QGridLayout(setupBox);
    AddCaptioned(setupGrid, 0, 0, setupBox, "Stazionamento", Stazionamento);
    AddCaptioned(setupGrid, 1, 0, setupBox, "Alt. strumentale", AltezzaStrumentale);
    AddCaptioned(setupGrid, 2, 0, setupBox, "Collimazione c", Collimazione);
    AddCaptioned(setupGrid, 3, 0, setupBox, "Errore d'indice i", Indice);
    AddCaptioned(setupGrid, 4, 0, setupBox, "Punti segnalati", Segnalati);
    setupGrid->addWidget(AvvisoLetture, 5, 0, 1, 2);
    setupGrid->setRowStretch(6, 1);
    setupGrid->addWidget(Tolleranze, 7, 0, 1, 2);
    setupGrid->addWidget(SalvaRiduzione, 8, 0, 1, 2);
    setupGrid->addWidget(StampaRiduzione, 9, 0, 1, 2);
    setupBox->setFixedWidth(230);

    Label20 = NewCaption(p, "Coordinate ");
    Label20->setObjectName(QStringLiteral("Label20"));
    coordi =
        NewGrid1(p, "coordi", 5, 150, true, true, "Inserire le coordinate dei punti noti rilevati");
    coordi->SetNumericColumns(
        {CoordinateColumn::kNorth, CoordinateColumn::kEast, CoordinateColumn::kHeight});
    coordi->SetShownTitles({"Punto", "X/N (m)", "Y/E (m)", "Q (m)", "Descrizione"});
    coordi->SetUserInterface(&Ui());
    coordi->SetNameCheck({CoordinateColumn::kPoint}, &CheckPointName);
    // Both tables start with their title row in row 0. Data rows start at 1 throughout this page.
    sdr->Change([](platform::TextGrid& g) { SetTitleRow(g, kReadingTitles); });
    coordi->Change([](platform::TextGrid& g) { SetTitleRow(g, kCoordinateTitles); });
    // The three buttons act on the coordinates only: they sit under that table, say so in their
    // hints, and light its frame while they have the mouse or the focus.
    Button8 =
        NewButton(p, "Button8", "&Inserisci", "Inserisce una riga nella tabella delle coordinate");
    Button9 = NewButton(p, "Button9", "Ca&ncella",
                        "Cancella la riga selezionata della tabella delle coordinate");
    Button13 = NewButton(p, "Button13", "&Pulisci",
                         "Cancella tutti i dati della tabella delle coordinate");
    HighlightTargetOf(coordi, {Button8, Button9, Button13});
    Button2 = NewButton(p, "Button2", "&Trasferisci", "Trasferisce i dati nell'elenco punti noti");
    auto* readings = new QHBoxLayout;
    readings->addWidget(sdr, 1);
    readings->addWidget(setupBox);
    auto* coordinateButtons = new QHBoxLayout;
    coordinateButtons->addWidget(Button8);
    coordinateButtons->addWidget(Button9);
    coordinateButtons->addWidget(Button13);
    coordinateButtons->addStretch(1);
    auto* coordinates = new QVBoxLayout;
    coordinates->setSpacing(2);
    coordinates->addWidget(Label20);
    coordinates->addWidget(coordi, 1);
    coordinates->addLayout(coordinateButtons);
    auto* transfer = new QHBoxLayout;
    transfer->addStretch(1);
    transfer->addWidget(Button2);
    page->addWidget(Label18);
    page->addLayout(readings, 1);
    page->addLayout(coordinates, 1);
    page->addSpacing(4);
    page->addLayout(transfer);

    OnClick(Button8, &FieldBookPage::InserisciDati2Click);
    OnClick(Button9, &FieldBookPage::Button9Click);
    OnClick(Button13, &FieldBookPage::Button13Click);
    OnClick(Button2, &FieldBookPage::Button2Click);
    OnClick(Tolleranze, &FieldBookPage::TolleranzeClick);
    OnClick(SalvaRiduzione, &FieldBookPage::SalvaRiduzioneClick);
    OnClick(StampaRiduzione, &FieldBookPage::StampaRiduzioneClick);
    // A change is an edit unless the page is filling the table from a file.
    OnTextEdits(this, coordi->model(), [this] {
        if (untracked_ == 0) {
            SetCoordinatesModified(true);
        }
        Q_EMIT CoordinatesChanged();
    });
    // Readings edited by hand no longer are the set-up the summary describes.
    OnTextEdits(this, sdr->model(), [this] {
        // Only the first hand edit after a load raises the flag and redraws the summary. Later
        // edits find it already set and do nothing.
        if (untracked_ == 0 && setup_ && !readingsEdited_) {
            readingsEdited_ = true;
            ShowSetup();
        }
    });
    // With no set-up yet this shows "nessuno" and disables both reduction buttons.
    ShowSetup();
}

void FieldBookPage::Activate() {
    // The caption is refreshed from the station name each time the page becomes active.
    SetText(Label18, "Dati letti dalla Stazione " + Station().Station().name);
}

const platform::TextGrid& FieldBookPage::Coordinates() const {
    return coordi->Data();
}

void FieldBookPage::SetCoordinatesModified(bool modified) {
    // The signal goes out only when the flag actually flips, so repeated calls with the same value
    // stay silent.
    const bool changed = modified != coordinatesModified_;
    coordinatesModified_ = modified;
    if (changed) {
        Q_EMIT CoordinatesModifiedChanged(modified);
    }
}

void FieldBookPage::InserisciDati2Click() {
    coordi->SetRowCount(coordi->RowCount() + 1);
}

void FieldBookPage::Button9Click() {
    // Row 0 is the title row. With two or more data rows the selected row is deleted. With exactly
    // one (a row count of 2) it is blanked, so the table always keeps one data row.
    if (coordi->RowCount() > 2) {
        coordi->CancellaRiga(coordi->Row());
    } else if (coordi->RowCount() == 2) {
        SetEmptyRow(coordi, 1);
    }
}

void FieldBookPage::Button13Click() {
    // Unsaved edits are offered for saving first. A cancel leaves the table as it is.
    if (!MayReplaceCoordinates()) {
        return;
    }
    // The table ends as the title row plus one blank data row.
    coordi->SetRowCount(2);
    SetEmptyRow(coordi, 1);
}

bool FieldBookPage::MayReplaceCoordinates() {
    // With no unsaved edits the replacement may go ahead without asking.
    if (!coordinatesModified_) {
        return true;
    }
    const int answer = Ui().Ask(
        {}, QStringLiteral("Salvare le modifiche alle coordinate?"),
        {QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")}, 0, 2);
    // Answers: 0 saves, 1 ("Non salvare") discards, and anything else, such as "Annulla" or
    // closing the box, stops the command.
    if (answer == 1) {
        return true;
    }
    if (answer != 0) {
        return false;
    }
    // The save's own dialog; a save that is cancelled or fails keeps the edits and stops the
    // command.
    platform::qt::RunHandler(Ui(), [this] { SalvaCoordinate1Click(); });
    // SalvaCoordinate1Click clears the flag only after a successful save. So a cancelled save
    // dialog, or a failed write reported by RunHandler, leaves the flag set and returns false.
    return !coordinatesModified_;
}

void FieldBookPage::CaricaLibretto1Click() {
    platform::qt::FileDialog& dialog = Context().openDialog;
    PrepareDialog(dialog, "*.sdr", OpenFilter(FileKind::FieldBook), "Carica un libretto");
    if (Ui().Execute(dialog)) {
        OpenFieldBook(dialog.fileName);
    }
}

std::optional<size_t> FieldBookPage::ChooseSetupOf(const FieldBook& book, const QString& path) {
    // A book with no set-ups at all is an error the user sees. It is not an empty selection.
    if (book.setups.empty()) {
        throw SurveyError(
            Fault::NoReadings,
            "Il libretto " + PathFromQString(QFileInfo(path).fileName()) + " non ha letture!!");
    }
    if (book.setups.size() == 1) {
        return 0;
    }
    // The station typed on the main page set up once loads as it always did. (No name typed is
    // no station: the set-ups without one are listed with the others.)
    const std::string& typed = Station().Station().name;
    // With exactly one set-up of the typed station, that set-up is used without asking. With two
    // or more, they are preselected in the chooser below.
    const std::vector<size_t> ofStation =
        typed.empty() ? std::vector<size_t>() : SetupsOfStation(book, typed);
    if (ofStation.size() == 1) {
        return ofStation.front();
    }
    const std::vector<SetupSummary> setups = SummariseSetups(book, tolerances_);
    // The first set-up of the station typed, else the first with sights.
    int preselected = ofStation.empty() ? -1 : static_cast<int>(ofStation.front());
    // The loop stops at the first set-up that has sights. For example, sight counts 0, 0, 5
    // preselect index 2. If every count is 0, preselected stays -1.
    for (size_t i = 0; i < setups.size() && preselected < 0; ++i) {
        preselected = setups[i].sights > 0 ? static_cast<int>(i) : -1;
    }
    SetupChooserDialog chooser(this);
    chooser.Show(QFileInfo(path).fileName(), setups, preselected);
    // A rejected dialog or no chosen row gives nullopt, and the caller then loads nothing.
    if (Ui().ShowModal(chooser) != QDialog::Accepted || chooser.Chosen() < 0) {
        return std::nullopt;
    }
    return static_cast<size_t>(chooser.Chosen());
}

// The set-up's own name is compared with the name typed on the main page. A missing name is taken
// from the page or asked for, and a conflict is put to the user. nullopt means the user cancelled.
std::optional<std::string> FieldBookPage::StationNameFor(const StationSetup& setup, int number) {
    const std::string typed = Station().Station().name;
    const std::string own(setup.station);
    if (own.empty()) {
        if (!typed.empty()) {
            return typed;
        }
        const std::optional<QString> given = Ui().AskText(
            {},
            QStringLiteral("Lo stazionamento %1 del libretto non d\u00e0 il nome della stazione.\n"
                           "Nome della stazione:")
                .arg(number),
            {});
        if (!given) {
            return std::nullopt;
        }
        // The answer is trimmed, then passed through RequireStationName and CheckStationName
        // before it is used.
        std::string name = platform::qt::FromQString(given->trimmed());
        RequireStationName(name);
        CheckStationName(name);
        return name;
    }
    // With no typed name, or the same name on both sides, the book's name is used without asking.
    if (typed.empty() || typed == own) {
        CheckStationName(own);
        return own;
    }
    const int answer = Ui().Ask(
        {},
        QStringLiteral("Lo stazionamento %1 del libretto \u00e8 della stazione %2, sulla pagina "
                       "principale \u00e8 scritto %3.\nQuale nome usare per la stazione?")
            .arg(number)
            .arg(Shown(own), Shown(typed)),
        {QStringLiteral("Usa il nome del libretto"), QStringLiteral("Tieni il nome scritto"),
         QStringLiteral("Annulla")},
        0, 2);
    // Answers: 0 keeps the book's name (checked first), 1 keeps the typed name, and anything else
    // cancels.
    switch (answer) {
        case 0:
            CheckStationName(own);
            return own;
        case 1:
            return typed;
        default:
            return std::nullopt;
    }
}

void FieldBookPage::OpenFieldBook(const QString& path) {
    std::optional<FieldBookFile> read;
    {
        // The progress report closes at the end of this block, before any chooser or question is
        // shown.
        const auto report = Ui().StartProgress(QStringLiteral("Lettura del libretto..."));
        read = LoadFieldBookFile(PathFromQString(path), Reporting(*report));
    }
    if (!read) {
        return;
    }
    // The book is shared so that setup_ can keep it alive, with its set-up, after this function
    // returns.
    auto book = std::make_shared<const FieldBookFile>(std::move(*read));
    const std::optional<size_t> index = ChooseSetupOf(book->Book(), path);
    if (!index) {
        return;
    }
    const StationSetup& setup = book->Book().setups[*index];
    const int number = SetupNumber(*index);
    const std::optional<std::string> name = StationNameFor(setup, number);
    if (!name) {
        return;
    }
    // The reduction comes first because FillReadingTable takes it as input.
    ReducedSetup reduced = ReduceSetup(setup, tolerances_);
    bool filled = false;
    {
        // The guard stops the readings-edit handler from treating the fill as a hand edit.
        const Untracked filling(untracked_);
        const auto report = Ui().StartProgress(QStringLiteral("Lettura del libretto..."));
        // Change passes on the lambda's result. A false result, such as a cancelled progress,
        // returns before setup_ is replaced.
        filled = sdr->Change([&](platform::TextGrid& grid) {
            return FillReadingTable(setup, reduced, grid, Reporting(*report));
        });
    }
    if (!filled) {
        return;
    }
    // setup_ is replaced only after a successful fill, so a failed fill keeps the previous set-up
    // and its summary.
    setup_ = ChosenSetup{std::move(book), path, number, std::move(reduced), *name};
    // A fresh load means the readings match the book again.
    readingsEdited_ = false;
    // The station is renamed only when the name really differs, which avoids a needless change.
    if (Station().Station().name != *name) {
        Station().SetName(*name);
    }
    SetText(Label18, "Dati letti dalla Stazione " + *name);
    ShowSetup();
    Q_EMIT SetupChanged();
    Q_EMIT FileUsed(path);
    Q_EMIT ShowRequested();
    // An empty set-up would leave an empty table and no word; flagged points are worth a word.
    QString warning;
    // An empty warning also clears the warning left by an earlier load.
    if (setup.sights.empty()) {
        warning = QStringLiteral("Lo stazionamento %1 del libretto %2 non ha letture")
                      .arg(number)
                      .arg(QFileInfo(path).fileName());
    } else if (setup_->reduced.flagged > 0) {
        warning = QStringLiteral("Punti fuori tolleranza nel libretto: %1 (in rosso)")
                      .arg(setup_->reduced.flagged);
    }
    Q_EMIT WarningReported(warning);
}

void FieldBookPage::ShowSetup() {
    // The hints are cleared first, so names from an earlier set-up do not stay marked once the
    // set-up is gone.
    flaggedHints_.clear();
    if (!setup_) {
        SetText(Stazionamento, "nessuno");
        AltezzaStrumentale->clear();
        for (QLabel* l : {Collimazione, Indice, Segnalati, AvvisoLetture}) {
            l->clear();
        }
        for (QPushButton* b : {SalvaRiduzione, StampaRiduzione}) {
            b->setEnabled(false);
        }
        MarkFlaggedRows();
        return;
    }
    const ChosenSetup& chosen = *setup_;
    const StationSetup& setup = chosen.Setup();
    const ReducedSetup& reduced = chosen.reduced;
    const QString station =
        setup.station.empty() ? QStringLiteral("(senza nome)") : Shown(setup.station);
    Stazionamento->setText(QStringLiteral("%1 di %2: %3 (riga %4)")
                               .arg(chosen.number)
                               .arg(chosen.book->Book().setups.size())
                               .arg(station)
                               .arg(setup.line));
    Stazionamento->setToolTip(chosen.path);
    AltezzaStrumentale->setText(reduced.instrumentHeight ? ToQString(platform::FormatFloat(
                                                               "0.000", *reduced.instrumentHeight))
                                                         : QStringLiteral("non registrata"));
    Collimazione->setText(
        reduced.collimationCc
            ? QStringLiteral("%1 (%2 coppie)").arg(Cc(reduced.collimationCc)).arg(reduced.pairs)
            : QStringLiteral("nessuna coppia"));
    Indice->setText(
        reduced.indexCc
            ? QStringLiteral("%1 (%2 coppie)").arg(Cc(reduced.indexCc)).arg(reduced.zenithPairs)
            : QStringLiteral("nessuna coppia"));
    Segnalati->setText(QString::number(reduced.flagged));
    Segnalati->setStyleSheet(reduced.flagged > 0 ? QStringLiteral("color: #b00000;") : QString());
    // The notice appears only after a hand edit, because the summary still describes the book and
    // not the table.
    AvvisoLetture->setText(
        readingsEdited_ ? QStringLiteral("Letture modificate dopo il caricamento: il "
                                         "riepilogo e la riduzione sono quelli del libretto.")
                        : QString());
    for (QPushButton* b : {SalvaRiduzione, StampaRiduzione}) {
        b->setEnabled(true);
    }
    // Hints are keyed by point name. If two flagged points share a name, the later one's texts
    // replace the earlier one's.
    for (const ReducedPoint& point : reduced.points) {
        if (point.flags == 0) {
            continue;
        }
        QStringList texts;
        for (const std::string& text : FlagTexts(point.flags)) {
            texts << ToQString(text);
        }
        flaggedHints_[std::string(point.point)] = texts.join(QStringLiteral("; "));
    }
    MarkFlaggedRows();
}

void FieldBookPage::MarkFlaggedRows() {
    // The rows of a flagged point are found by its name, so that they stay marked as the user
    // moves or edits rows.
    sdr->SetRowMark([this](int row) {
        // Rows past the end and tables with no flagged points get no mark.
        if (flaggedHints_.empty() || row >= sdr->RowCount()) {
            return QString();
        }
        // The lookup uses the row's current point text, so renaming a row's point also changes its
        // mark.
        const auto found = flaggedHints_.find(std::string(sdr->Cells(ReadingColumn::kPoint, row)));
        return found == flaggedHints_.end() ? QString() : found->second;
    });
}

void FieldBookPage::TolleranzeClick() {
    TolerancesDialog dialog(this);
    dialog.SetTolerances(tolerances_);
    // On cancel the old tolerances stay unchanged and nothing is saved.
    if (Ui().ShowModal(dialog) != QDialog::Accepted) {
        return;
    }
    tolerances_ = dialog.Tolerances();
    SaveReductionTolerances(tolerances_);
    if (!setup_) {
        return;
    }
    // The checks alone depend on the tolerances: the readings table stays as it is.
    setup_->reduced = ReduceSetup(setup_->Setup(), tolerances_);
    ShowSetup();
    Q_EMIT SetupChanged();
    // An empty text clears a flagged-points warning left by the earlier tolerances.
    Q_EMIT WarningReported(
        setup_->reduced.flagged > 0
            ? QStringLiteral("Punti fuori tolleranza nel libretto: %1 (in rosso)")
                  .arg(setup_->reduced.flagged)
            : QString());
}

const ChosenSetup& FieldBookPage::RequireSetup() const {
    if (!setup_) {
        // The exception is the only path when no book is loaded. The save and print commands rely
        // on it to stop before opening any dialog.
        throw platform::UserMessage("Carica prima un libretto!!");
    }
    return *setup_;
}

void FieldBookPage::SalvaRiduzioneClick() {
    const ChosenSetup& chosen = RequireSetup();
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, kReductionReportExtension, kReductionReportFilter, kReductionReportTitle);
    if (!Ui().Execute(dialog)) {
        return;
    }
    const std::string path = PathFromQString(dialog.fileName);
    const std::string bookName = PathFromQString(QFileInfo(chosen.path).fileName());
    // FileUsed goes out only when SaveWithReadOnlyPrompt reports that the file was written.
    if (platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            WriteReductionReport(path, bookName, chosen.number, chosen.Setup(), chosen.reduced,
                                 options);
        })) {
        Q_EMIT FileUsed(dialog.fileName);
    }
}

void FieldBookPage::StampaRiduzioneClick() {
    const ChosenSetup& chosen = RequireSetup();
    const std::vector<std::string> lines =
        ReductionReportLines(PathFromQString(QFileInfo(chosen.path).fileName()), chosen.number,
                             chosen.Setup(), chosen.reduced);
    // A PDF is offered under the book's name and the set-up's number.
    const QString docName = QStringLiteral("%1-stazionamento-%2")
                                .arg(QFileInfo(chosen.path).completeBaseName())
                                .arg(chosen.number);
    PreviewReport(Ui(), this, QStringLiteral("Stampa Riduzione del libretto"), docName,
                  lines.front(), lines);
}

void FieldBookPage::CaricaCoordinate2Click() {
    platform::qt::FileDialog& dialog = Context().openDialog;
    PrepareDialog(dialog, "*.asp", OpenFilter(FileKind::Coordinates),
                  "Carica un File di coordinate note");
    if (Ui().Execute(dialog)) {
        OpenCoordinates(dialog.fileName);
    }
}

void FieldBookPage::OpenCoordinates(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    // A table that holds points: the file's are added to them or replace them, as the user
    // chooses; no row of the table is ever overwritten.
    const bool held = HoldsCoordinates(coordi->Data());
    // A table that holds no text (empty rows alone) is replaced, empty rows and all.
    bool replace = !held;
    if (held) {
        const int answer = Ui().Ask(
            {},
            QStringLiteral("La tabella delle coordinate ha gi\u00e0 dei punti. Aggiungere i punti "
                           "di %1 a quelli della tabella o sostituirli?")
                .arg(fileName),
            {QStringLiteral("Aggiungi"), QStringLiteral("Sostituisci"), QStringLiteral("Annulla")},
            0, 2);
        // Answers: 0 adds, 1 replaces, and anything else cancels. Replacing a table with unsaved
        // edits first offers to save them.
        if (answer != 0 && answer != 1) {
            return;
        }
        replace = answer == 1;
        if (replace && !MayReplaceCoordinates()) {
            return;
        }
    }
    // The progress report stays open for the whole fill, because this block reaches the end of the
    // function.
    const auto report = Ui().StartProgress(QStringLiteral("Lettura delle coordinate..."));
    bool loaded = false;
    {
        // The guard keeps the fill from raising the modified flag through the edit handler.
        const Untracked filling(untracked_);
        loaded = coordi->Change([&](platform::TextGrid& grid) {
            if (!replace) {
                // When adding, LoadCoordinates writes straight into the table.
                return LoadCoordinates(PathFromQString(path), grid, Reporting(*report));
            }
            // Read aside, so that a file that fails leaves the table as it was.
            platform::TextGrid fresh = NewCoordinateTable();
            if (!LoadCoordinates(PathFromQString(path), fresh, Reporting(*report))) {
                return false;
            }
            grid = std::move(fresh);
            return true;
        });
    }
    if (!loaded) {
        return;
    }
    // Added to points of the table, the table no longer matches one file.
    SetCoordinatesModified(held && !replace);
    Q_EMIT FileUsed(path);
    Q_EMIT ShowRequested();
    const std::vector<CoordinateConflict> conflicts = FindCoordinateConflicts(coordi->Data());
    if (conflicts.empty()) {
        // With no conflicts the warning is cleared, unless the table still has no points after the
        // load.
        Q_EMIT WarningReported(HoldsCoordinates(coordi->Data())
                                   ? QString()
                                   : QStringLiteral("Nessun punto nel file %1").arg(fileName));
        return;
    }
    // The conflicting rows stay in the table. The message tells the user to correct them, and they
    // are not removed here.
    const QString message = ToQString(CoordinateConflictsMessage(conflicts));
    Q_EMIT WarningReported(message);
    Ui().ShowMessage(
        {},
        message + QStringLiteral("\nLe righe sono tutte nella tabella: correggi o cancella "
                                 "quelle sbagliate. Trasferisci non abbina un punto letto "
                                 "finch\u00e9 le sue coordinate sono diverse."),
        platform::UserMessage::Icon::Exclamation);
}

void FieldBookPage::SalvaCoordinate1Click() {
    platform::qt::FileDialog& dialog = Context().saveDialog;
    PrepareDialog(dialog, "*.asp", SaveFilter(FileKind::Coordinates), "Salva File coordinate");
    if (!Ui().Execute(dialog)) {
        return;
    }
    const std::string path = PathFromQString(dialog.fileName);
    if (platform::qt::SaveWithReadOnlyPrompt(Ui(), [&](platform::SaveOptions options) {
            SaveCoordinates(path, coordi->Data(), options);
        })) {
        // This is the flag MayReplaceCoordinates checks after its own save attempt.
        SetCoordinatesModified(false);
        Q_EMIT FileUsed(dialog.fileName);
    }
}

void FieldBookPage::Button2Click() {
    // A copy is taken, so later station changes cannot alter the values compared with the located
    // station.
    const StationInput before = Station().Station();
    const std::string& station = before.name;
    if (!HoldsCoordinates(coordi->Data())) {
        throw platform::UserMessage(
            "La tabella delle coordinate \xE8 vuota: carica o scrivi le coordinate dei punti "
            "letti, poi trasferisci!!");
    }
    // The transfer is made aside, on the title row alone: a cancelled progress, a failure, or
    // the user's answers leave the table as it was.
    const platform::TextGrid& current = Station().KnownPoints();
    // The new table starts with only the current title row, so its row count minus one is the
    // number of points transferred.
    platform::TextGrid knownPoints(current.ColCount(), 1);
    for (int c = 0; c < current.ColCount(); ++c) {
        knownPoints.SetCell(c, 0, current.Cell(c, 0));
    }
    {
        const auto report = Ui().StartProgress(QStringLiteral("Trasferimento nei punti noti..."));
        // A false result, such as a cancelled progress, returns with the station's known points
        // unchanged.
        if (!TransferToKnownPoints(coordi->Data(), sdr->Data(), knownPoints, Reporting(*report),
                                   station)) {
            return;
        }
    }
    const TransferSummary summary = SummariseTransfer(coordi->Data(), sdr->Data(), station);
    // For example, a table of 5 rows after the transfer means 4 transferred points.
    const int transferred = knownPoints.RowCount() - 1;
    if (transferred == 0) {
        // Nothing matches: the known points stay as they are, and the user is told why.
        std::vector<std::string> lines = TransferReportLines(0, station, summary);
        lines.front() =
            "Nessun punto letto ha coordinate nella tabella delle coordinate: i punti "
            "noti restano come sono.";
        const QString text = Lines(lines);
        Q_EMIT WarningReported(ToQString(lines.front()));
        Ui().ShowMessage({}, text, platform::UserMessage::Icon::Exclamation);
        return;
    }
    // A name that no file could hold (a comma) is refused, named, before the table changes.
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        // Each row is checked with its own row number before anything changes. A refused name
        // stops the transfer with the station's table untouched.
        CheckPointName(knownPoints.Cell(KnownPointColumn::kName, r), r);
    }
    // The user is asked only when the current table already holds points. For example, 3 held rows
    // and 1 incoming point read "3 righe" and "il punto trasferito".
    if (HoldsKnownPoints(current)) {
        const int rows = current.RowCount() - 1;
        const QString held =
            rows == 1 ? QStringLiteral("una riga") : QStringLiteral("%1 righe").arg(rows);
        const QString incoming = transferred == 1
                                     ? QStringLiteral("il punto trasferito")
                                     : QStringLiteral("i %1 punti trasferiti").arg(transferred);
        const int answer = Ui().Ask(
            {},
            QStringLiteral("La tabella dei punti noti ha gi\u00e0 %1: sostituire la tabella "
                           "con %2?")
                .arg(held, incoming),
            {QStringLiteral("Sostituisci"), QStringLiteral("Annulla")}, 0, 1);
        if (answer != 0) {
            return;
        }
    }
    // This may shift the directions inside knownPoints, so it runs before the table is committed.
    if (!ConfirmZeroDirections(knownPoints)) {
        return;
    }
    // The station's known points change only here, after every check and answer has passed.
    Station().ChangeKnownPoints([&](platform::TextGrid& grid) { grid = std::move(knownPoints); });
    // The station's own coordinates in the list: offered as its provisional ones.
    if (summary.StationLocated() && !(SameNumber(summary.stationNorth, before.north) &&
                                      SameNumber(summary.stationEast, before.east))) {
        const int answer = Ui().Ask(
            {},
            QStringLiteral("Le coordinate hanno la stazione %1: N %2, E %3.\nUsarle come "
                           "coordinate approssimate della stazione?")
                .arg(Shown(station), ToQString(summary.stationNorth),
                     ToQString(summary.stationEast)),
            {QStringLiteral("Usa le coordinate"), QStringLiteral("Lascia quelle scritte")}, 0, 1);
        if (answer == 0) {
            Station().SetProvisional(summary.stationNorth, summary.stationEast);
        }
    }
    const std::vector<std::string> lines = TransferReportLines(transferred, station, summary);
    QString status = ToQString(lines.front());
    // The status line adds how many read points had no coordinates.
    if (!summary.withoutCoordinates.empty()) {
        status += QStringLiteral(" Senza coordinate: %1.").arg(summary.withoutCoordinates.size());
    }
    Q_EMIT StatusReported(status);
    // The empty warning clears any earlier warning.
    Q_EMIT WarningReported({});
    Ui().ShowMessage({}, Lines(lines), platform::UserMessage::Icon::Information);
    Q_EMIT Transferred();
}

// Zero horizontal readings among the known points are listed, and the user may add a constant to
// every direction. Returning false stops the transfer.
bool FieldBookPage::ConfirmZeroDirections(platform::TextGrid& knownPoints) {
    const std::vector<int> rows = ZeroDirections(knownPoints);
    if (rows.empty()) {
        return true;
    }
    QStringList names;
    // At most kNamedZeroReadings names are listed. With 13 rows, ten are named and " e altri 3" is
    // added.
    for (size_t i = 0; i < rows.size() && i < kNamedZeroReadings; ++i) {
        names << ToQString(platform::EchoText(knownPoints.Cell(KnownPointColumn::kName, rows[i])));
    }
    QString named = names.join(QStringLiteral(", "));
    if (rows.size() > kNamedZeroReadings) {
        named += QStringLiteral(" e altri %1").arg(rows.size() - kNamedZeroReadings);
    }
    const double shift = DirectionShift(knownPoints);
    // "0.####" prints up to four decimals and drops trailing zeros, so 12.5 prints as "12.5".
    const QString constant = ToQString(platform::FormatFloat("0.####", shift));
    const QString text =
        QStringLiteral(
            "La lettura azimutale di %1 vale 0 e nei punti noti risulterebbe non "
            "osservata.\nAggiungere a tutte le direzioni interne della stazione la "
            "costante %2 gon? Il punto compensato non cambia: la costante va nel "
            "disorientamento.")
            .arg(named, constant);
    const QStringList buttons{QStringLiteral("Aggiungi la costante"),
                              QStringLiteral("Lascia cos\u00ec"), QStringLiteral("Annulla")};
    // Answers: 0 shifts and goes on, 1 goes on unchanged, and anything else stops the transfer.
    switch (Ui().Ask(QString(), text, buttons, 0, 2)) {
        case 0:
            ShiftDirections(knownPoints, shift);
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

}  // namespace ortix
