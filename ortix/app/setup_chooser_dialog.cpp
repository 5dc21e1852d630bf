/*
 * Lists a field book's set-ups in a read-only table, one row of eight cells per SetupSummary, and
 * reports the row the user picks. Show fills the rows and preselects one through Choose; Chosen
 * reads the selection back. The "Carica" button is enabled only while a row is selected, kept so
 * both by Choose and by the selection-change signal. Cell and RowCount give the table's text as
 * shown.
 */
#include "ortix/app/setup_chooser_dialog.h"

#include "platform/numbers.h"
#include "platform/qt/qtext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortix {
namespace {

using platform::qt::ToQString;

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not edited; numbers align
// right, texts left.
QTableWidgetItem* Item(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

// The count goes through qulonglong, so a size_t is never narrowed to int.
QString Count(size_t n) {
    return QString::number(static_cast<qulonglong>(n));
}

}  // namespace

// Built once on first use; its length sets the table's column count, so the cells array in Show
// must keep the same order and length.
const QStringList& SetupChooserDialog::Titles() {
    static const QStringList titles = {
        QStringLiteral("N."),           QStringLiteral("Stazione"), QStringLiteral("Alt. strum."),
        QStringLiteral("Letture"),      QStringLiteral("Punti"),    QStringLiteral("Primo punto"),
        QStringLiteral("Ultimo punto"), QStringLiteral("Segnalati")};
    return titles;
}

SetupChooserDialog::SetupChooserDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SceltaStazionamento"));
    setWindowTitle(QStringLiteral("Scegli lo stazionamento"));
    resize(720, 320);
    Intro = new QLabel(this);
    Intro->setObjectName(QStringLiteral("Intro"));
    Intro->setWordWrap(true);
    // The table starts with no rows; Show sets them.
    Stazionamenti = new QTableWidget(0, static_cast<int>(Titles().size()), this);
    Stazionamenti->setObjectName(QStringLiteral("Stazionamenti"));
    Stazionamenti->setHorizontalHeaderLabels(Titles());
    Stazionamenti->verticalHeader()->hide();
    Stazionamenti->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With whole rows and a single selection, any selected item gives the one row chosen, as
    // Chosen relies on.
    Stazionamenti->setSelectionMode(QAbstractItemView::SingleSelection);
    Stazionamenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Stazionamenti->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Stazionamenti->horizontalHeader()->setStretchLastSection(true);
    Stazionamenti->setToolTip(
        QStringLiteral("Gli stazionamenti del libretto nell'ordine del file: scegli quello da "
                       "caricare"));
    auto* buttons = new QDialogButtonBox(this);
    Carica = buttons->addButton(QStringLiteral("&Carica"), QDialogButtonBox::AcceptRole);
    Carica->setObjectName(QStringLiteral("Carica"));
    buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Intro);
    layout->addWidget(Stazionamenti, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts the dialog as "Carica" does; the caller then reads Chosen.
    connect(Stazionamenti, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    // Keeps "Carica" usable only while some row is selected.
    connect(Stazionamenti, &QTableWidget::itemSelectionChanged, this,
            [this] { Carica->setEnabled(Chosen() >= 0); });
}

void SetupChooserDialog::Show(const QString& bookName, std::span<const SetupSummary> setups,
                              int chosen) {
    Intro->setText(QStringLiteral("Il libretto %1 ha %2 stazionamenti: scegli quello da caricare.")
                       .arg(bookName, Count(setups.size())));
    // clearContents drops the old items and setRowCount sizes the table to the new list, so no row
    // of an earlier call remains.
    Stazionamenti->clearContents();
    Stazionamenti->setRowCount(static_cast<int>(setups.size()));
    for (int r = 0; r < static_cast<int>(setups.size()); ++r) {
        const SetupSummary& s = setups[static_cast<size_t>(r)];
        // Example: a height of 1.5 shows as "1.500" and is aligned right; a missing one shows as
        // text, aligned left.
        const QString height = s.instrumentHeight
                                   ? ToQString(platform::FormatFloat("0.000", *s.instrumentHeight))
                                   : QStringLiteral("non registrata");
        const QString station =
            s.station.empty() ? QStringLiteral("(senza nome)") : ToQString(s.station);
        const struct {
            QString text;
            bool number;
        } cells[] = {
            {QString::number(s.number), true},
            {station, false},
            {height, s.instrumentHeight.has_value()},
            {Count(s.sights), true},
            {Count(s.points), true},
            {ToQString(s.firstPoint), false},
            {ToQString(s.lastPoint), false},
            {Count(s.flagged), true},
        };
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            QTableWidgetItem* item = Item(cells[c].text, cells[c].number);
            // Every cell of a row with flagged points is drawn dark red with a tooltip giving
            // their count, so the whole row stands out.
            if (s.flagged > 0) {
                item->setForeground(QColor(0xb0, 0x00, 0x00));
                item->setToolTip(QStringLiteral("%1 punti fuori tolleranza").arg(s.flagged));
            }
            Stazionamenti->setItem(r, c, item);
        }
    }
    // An index outside the rows, such as -1, leaves nothing selected and "Carica" disabled.
    Choose(chosen);
}

int SetupChooserDialog::Chosen() const {
    const QList<QTableWidgetItem*> selected = Stazionamenti->selectedItems();
    // -1 when nothing is selected; otherwise the row of the first selected item, which under
    // whole-row selection is the row chosen.
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void SetupChooserDialog::Choose(int row) {
    if (row < 0 || row >= Stazionamenti->rowCount()) {
        Stazionamenti->clearSelection();
        Carica->setEnabled(false);
        return;
    }
    Stazionamenti->selectRow(row);
    // The current cell moves there too, so keyboard navigation starts from the chosen row.
    Stazionamenti->setCurrentCell(row, 0);
    Carica->setEnabled(true);
}

QString SetupChooserDialog::Cell(int row, int column) const {
    const QTableWidgetItem* item = Stazionamenti->item(row, column);
    // An empty text for a cell that has no item.
    return item == nullptr ? QString() : item->text();
}

int SetupChooserDialog::RowCount() const {
    return Stazionamenti->rowCount();
}

}  // namespace ortix
