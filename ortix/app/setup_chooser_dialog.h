#pragma once

// The dialog "Scegli lo stazionamento": the set-ups of a field book listed to choose the one to
// load, so that the station's name need not be typed first. One row per set-up, in file order:
// its number, station ("(senza nome)" when the book names none), instrument height ("non
// registrata" when absent), sights read, points after the reduction of faces and rounds, first
// and last point, and the points the reduction flags. A double click or "Carica" loads the row
// chosen; "Annulla" loads nothing.

#include "ortix/fieldbook/listing.h"

#include <QDialog>
#include <QString>

#include <span>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ortix {

class SetupChooserDialog : public QDialog {
    Q_OBJECT

  public:
    explicit SetupChooserDialog(QWidget* parent = nullptr);

    // Fills the list with the set-ups of the book `bookName` (a file name, for the caption)
    // and chooses the row `chosen` (an index of `setups`; -1 none).
    // Example: Show("rilievo.sdr", SummariseSetups(book), 0).
    void Show(const QString& bookName, std::span<const SetupSummary> setups, int chosen);

    // The index of the row chosen, in the order of the set-ups given; -1 when none is.
    int Chosen() const;
    // Chooses a row, as a click on it does.
    void Choose(int row);

    // The list's text of a cell, as shown: Cell(1, 1) is the station of the second set-up.
    QString Cell(int row, int column) const;
    int RowCount() const;

    // Column titles, in order.
    static const QStringList& Titles();

  private:
    QLabel* Intro = nullptr;
    QTableWidget* Stazionamenti = nullptr;
    QPushButton* Carica = nullptr;
};

}  // namespace ortix
