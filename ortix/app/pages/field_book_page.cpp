#include "ortix/app/pages/field_book_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/station_document.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "ortix/files/transfer.h"
#include "ortix/model/names.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/numbers.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace ortix {
namespace {

using platform::qt::PathFromQString;

// Zero readings named in the question; the rest are counted.
constexpr size_t kNamedZeroReadings = 10;

// The core's progress hook, reported through the window's interface.
Progress Reporting(platform::qt::ProgressReport& report) {
    return [&report](double fraction) { return report.Update(fraction); };
}

// While it lives, the page's own changes of the coordinates are not counted as edits.
class Untracked {
  public:
    explicit Untracked(int& count) : count_(count) { ++count_; }
    ~Untracked() { --count_; }
    Untracked(const Untracked&) = delete;
    Untracked& operator=(const Untracked&) = delete;

  private:
    int& count_;
};

void SetEmptyRow(TStringGrid1* grid, int row) {
    for (int c = 0; c < grid->ColCount(); ++c) {
        grid->SetCells(c, row, {});
    }
}

}  // namespace

FieldBookPage::FieldBookPage(const PageContext& context, QWidget* parent)
    : OrtixPage(context, "LibPag", parent) {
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
    Label20 = NewCaption(p, "Coordinate ");
    Label20->setObjectName(QStringLiteral("Label20"));
    coordi =
        NewGrid1(p, "coordi", 5, 150, true, true, "Inserire le coordinate dei punti noti rilevati");
    coordi->SetNumericColumns(
        {CoordinateColumn::kNorth, CoordinateColumn::kEast, CoordinateColumn::kHeight});
    coordi->SetShownTitles({"Punto", "X/N (m)", "Y/E (m)", "Q (m)", "Descrizione"});
    coordi->SetUserInterface(&Ui());
    coordi->SetNameCheck({CoordinateColumn::kPoint}, &CheckPointName);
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
    page->addWidget(sdr, 1);
    page->addLayout(coordinates, 1);
    page->addSpacing(4);
    page->addLayout(transfer);

    OnClick(Button8, &FieldBookPage::InserisciDati2Click);
    OnClick(Button9, &FieldBookPage::Button9Click);
    OnClick(Button13, &FieldBookPage::Button13Click);
    OnClick(Button2, &FieldBookPage::Button2Click);
    // Every way the coordinates change reaches the model as one of these signals; a change is an
    // edit unless the page is filling the table from a file.
    const QAbstractItemModel* model = coordi->model();
    const auto edited = [this] {
        if (untracked_ == 0) {
            SetCoordinatesModified(true);
        }
    };
    connect(model, &QAbstractItemModel::dataChanged, this, edited);
    connect(model, &QAbstractItemModel::rowsInserted, this, edited);
    connect(model, &QAbstractItemModel::rowsRemoved, this, edited);
    connect(model, &QAbstractItemModel::modelReset, this, edited);
    connect(model, &QAbstractItemModel::layoutChanged, this, edited);
}

void FieldBookPage::Activate() {
    SetText(Label18, "Dati letti dalla Stazione " + Station().Station().name);
}

void FieldBookPage::SetCoordinatesModified(bool modified) {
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
    if (coordi->RowCount() > 2) {
        coordi->CancellaRiga(coordi->Row());
    } else if (coordi->RowCount() == 2) {
        SetEmptyRow(coordi, 1);
    }
}

void FieldBookPage::Button13Click() {
    if (!MayReplaceCoordinates()) {
        return;
    }
    coordi->SetRowCount(2);
    SetEmptyRow(coordi, 1);
}

bool FieldBookPage::MayReplaceCoordinates() {
    if (!coordinatesModified_) {
        return true;
    }
    const int answer = Ui().Ask(
        {}, QStringLiteral("Salvare le modifiche alle coordinate?"),
        {QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")}, 0, 2);
    if (answer == 1) {
        return true;
    }
    if (answer != 0) {
        return false;
    }
    // The save's own dialog; a save that is cancelled or fails keeps the edits and stops the
    // command.
    platform::qt::RunHandler(Ui(), [this] { SalvaCoordinate1Click(); });
    return !coordinatesModified_;
}

void FieldBookPage::CaricaLibretto1Click() {
    RequireStationName(Station().Station().name);
    platform::qt::FileDialog& dialog = Context().openDialog;
    PrepareDialog(dialog, "*.sdr", OpenFilter(FileKind::FieldBook), "Carica un libretto");
    if (Ui().Execute(dialog)) {
        OpenFieldBook(dialog.fileName);
    }
}

void FieldBookPage::OpenFieldBook(const QString& path) {
    const std::string station = Station().Station().name;
    RequireStationName(station);
    const auto report = Ui().StartProgress(QStringLiteral("Lettura del libretto..."));
    const bool loaded = sdr->Change([&](platform::TextGrid& grid) {
        return LoadFieldBook(PathFromQString(path), station, grid, Reporting(*report));
    });
    if (!loaded) {
        return;
    }
    Q_EMIT FileUsed(path);
    Q_EMIT ShowRequested();
    // A field book without a reading of the station would leave an empty table and no word.
    QString warning;
    if (sdr->RowCount() < 2 ||
        (sdr->RowCount() == 2 && sdr->Cells(ReadingColumn::kPoint, 1).empty())) {
        warning = QStringLiteral("Nessuna lettura della stazione %1 nel libretto %2")
                      .arg(platform::qt::ToQString(station), QFileInfo(path).fileName());
    }
    Q_EMIT WarningReported(warning);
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
    // The points of the file join those in the table: the table matches the file only when it
    // held nothing before.
    bool hadPoints = coordi->RowCount() > 2;
    for (int c = 0; c < coordi->ColCount() && !hadPoints; ++c) {
        hadPoints = !coordi->Cells(c, 1).empty();
    }
    const auto report = Ui().StartProgress(QStringLiteral("Lettura delle coordinate..."));
    bool loaded = false;
    {
        const Untracked filling(untracked_);
        loaded = coordi->Change([&](platform::TextGrid& grid) {
            return LoadCoordinates(PathFromQString(path), grid, Reporting(*report));
        });
    }
    if (loaded) {
        SetCoordinatesModified(hadPoints);
        Q_EMIT FileUsed(path);
        Q_EMIT ShowRequested();
    }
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
        SetCoordinatesModified(false);
        Q_EMIT FileUsed(dialog.fileName);
    }
}

void FieldBookPage::Button2Click() {
    // The transfer is made aside, on the title row alone: a cancelled progress, a failure, or
    // the user's answer about zero readings leave the table as it was.
    const platform::TextGrid& current = Station().KnownPoints();
    platform::TextGrid knownPoints(current.ColCount(), 1);
    for (int c = 0; c < current.ColCount(); ++c) {
        knownPoints.SetCell(c, 0, current.Cell(c, 0));
    }
    {
        const auto report = Ui().StartProgress(QStringLiteral("Trasferimento nei punti noti..."));
        if (!TransferToKnownPoints(coordi->Data(), sdr->Data(), knownPoints, Reporting(*report))) {
            return;
        }
    }
    // A name that no file could hold (a comma) is refused, named, before the table changes.
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        CheckPointName(knownPoints.Cell(KnownPointColumn::kName, r), r);
    }
    if (!ConfirmZeroDirections(knownPoints)) {
        return;
    }
    Station().ChangeKnownPoints([&](platform::TextGrid& grid) { grid = std::move(knownPoints); });
    Q_EMIT Transferred();
}

bool FieldBookPage::ConfirmZeroDirections(platform::TextGrid& knownPoints) {
    const std::vector<int> rows = ZeroDirections(knownPoints);
    if (rows.empty()) {
        return true;
    }
    QStringList names;
    for (size_t i = 0; i < rows.size() && i < kNamedZeroReadings; ++i) {
        names << platform::qt::ToQString(
            platform::EchoText(knownPoints.Cell(KnownPointColumn::kName, rows[i])));
    }
    QString named = names.join(QStringLiteral(", "));
    if (rows.size() > kNamedZeroReadings) {
        named += QStringLiteral(" e altri %1").arg(rows.size() - kNamedZeroReadings);
    }
    const double shift = DirectionShift(knownPoints);
    const QString constant = platform::qt::ToQString(platform::FormatFloat("0.####", shift));
    const QString text =
        QStringLiteral(
            "La lettura azimutale di %1 vale 0 e nei punti noti risulterebbe non "
            "osservata.\nAggiungere a tutte le direzioni interne della stazione la "
            "costante %2 gon? Il punto compensato non cambia: la costante va nel "
            "disorientamento.")
            .arg(named, constant);
    const QStringList buttons{QStringLiteral("Aggiungi la costante"),
                              QStringLiteral("Lascia cos\u00ec"), QStringLiteral("Annulla")};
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
