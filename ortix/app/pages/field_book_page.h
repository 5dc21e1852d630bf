#pragma once

// The page "Libretto e Coordinate" (LibPag): the readings of one set-up of a field book (sdr),
// beside them the set-up chosen, its instrument height and the summary of the reduction of its
// faces and rounds, the coordinates of the points it sighted (coordi) with their buttons, and
// "Trasferisci", which pairs them by name into the station's known points.
//
// "Carica Libretto" reads the whole book (SDR, Pregeo, GSI) and, when it holds more than one
// set-up, lets the user choose one (SetupChooserDialog), so that the station's name need not be
// typed first; the readings table shows that set-up reduced to one row per point, the rows of
// flagged points in red with the flags as their hint. The tolerances of the checks are the
// user's (TolerancesDialog); changing them reduces the set-up again. The report "Riduzione del
// libretto" is saved and printed from the page and the File menu.
//
// The coordinates are a document of their own: they are tracked for edits that no file holds,
// and asked about before a command would drop them.

#include "ortix/app/pages/ortix_page.h"
#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class TextGrid;
}

namespace ortix {

class TStringGrid1;

// The set-up the page loaded last, for the pages that work on it: the whole book with its bytes,
// where it came from, which set-up, and its reduction with the page's tolerances.
struct ChosenSetup {
    std::shared_ptr<const FieldBookFile> book;
    QString path;          // the file, as opened
    int number = 0;        // 1-based, as the listings number set-ups
    ReducedSetup reduced;  // its texts point into book's bytes
    // The station's name as the load settled it: the set-up's, the one typed on the main page or
    // the one the user gave (Windows-1252).
    std::string station;

    const StationSetup& Setup() const {
        return book->Book().setups[static_cast<size_t>(number - 1)];
    }
};

class FieldBookPage : public OrtixPage {
    Q_OBJECT

  public:
    explicit FieldBookPage(const PageContext& context, QWidget* parent = nullptr);

    // The title of the readings names the station typed on the main page.
    void Activate() override;

    // The coordinates table: "Inserisci" adds an empty row, "Cancella" deletes the current row
    // (the last one is emptied instead), "Pulisci" asks about unsaved edits, then leaves one
    // empty row.
    void InserisciDati2Click();
    void Button9Click();
    void Button13Click();
    // "Trasferisci": readings and coordinates paired by name into the station's known points.
    // Asks before it replaces known points the table holds, and about readings of exactly 0;
    // offers the station's own coordinates, when the list has them, as its provisional north and
    // east; tells what it transferred and left out (the status bar and a message). A table
    // without a pair, a cancelled progress, a failure or the user's "Annulla" leave the known
    // points as they were.
    void Button2Click();
    // "Carica Libretto": the set-up of a field book chosen in the open dialog (see OpenFieldBook).
    void CaricaLibretto1Click();
    // "Carica Coordinate": the points of a coordinate list, added to the table or replacing it.
    void CaricaCoordinate2Click();
    // "Salva Coordinate": the table into a coordinate list chosen in the save dialog.
    void SalvaCoordinate1Click();
    // "Tolleranze...": the tolerances of the reduction's checks, remembered; the set-up loaded
    // is reduced again with them.
    void TolleranzeClick();
    // "Salva riduzione", "Stampa riduzione...": the report "Riduzione del libretto" of the
    // set-up loaded, saved as a file or shown in the print preview.
    void SalvaRiduzioneClick();
    void StampaRiduzioneClick();

    // The loads of the two commands, once the file is chosen (also for a file opened by name).
    // A field book: its set-up is the only one, the only one of the station typed on the main
    // page, or the one the user chooses from the list; a station name left empty is filled from
    // the set-up, one that differs is asked about, a set-up without a name takes the one typed
    // or asks for one. Nothing changes when the user cancels or the book cannot be read.
    // Example: OpenFieldBook("/home/rilievi/rilievo-100.sdr").
    void OpenFieldBook(const QString& path);
    // A coordinate list: into an empty table, or added to the points it holds or replacing them
    // as the user chooses; a file that is no coordinate list changes nothing; names with two
    // different points are named.
    void OpenCoordinates(const QString& path);

    // The set-up loaded last; null before a load.
    const ChosenSetup* Setup() const { return setup_ ? &*setup_ : nullptr; }
    const ReductionTolerances& Tolerances() const { return tolerances_; }

    // The coordinates table (CoordinateColumn), as the page shows it.
    const platform::TextGrid& Coordinates() const;

    // Whether the coordinates have edits that no file holds.
    bool CoordinatesModified() const { return coordinatesModified_; }
    // Before a command drops coordinates with such edits: asks "Salvare le modifiche alle
    // coordinate?" (Salva / Non salvare / Annulla) and saves on "Salva". False when the command
    // must not go on.
    bool MayReplaceCoordinates();

  Q_SIGNALS:
    void CoordinatesModifiedChanged(bool modified);
    // The coordinates' texts changed: typed, pasted, rows added or deleted, a file loaded.
    void CoordinatesChanged();
    // Another set-up was loaded, or the one loaded was reduced again (Setup()).
    void SetupChanged();

  private:
    void SetCoordinatesModified(bool modified);
    // After a transfer into knownPoints (aside): readings of exactly 0 are named and the user
    // chooses to add the constant to every interior direction, leave them, or drop the
    // transfer (false).
    bool ConfirmZeroDirections(platform::TextGrid& knownPoints);
    // The set-up to load of a book read: its index, or nullopt when the user cancelled.
    std::optional<size_t> ChooseSetupOf(const FieldBook& book, const QString& path);
    // The station's name for the set-up: the one typed, the set-up's, or one the user gives;
    // nullopt when the user cancelled.
    std::optional<std::string> StationNameFor(const StationSetup& setup, int number);
    // The reduction's summary beside the readings, the marks of the flagged rows.
    void ShowSetup();
    void MarkFlaggedRows();
    // The set-up loaded must be there for its report.
    const ChosenSetup& RequireSetup() const;

    QLabel* Label18 = nullptr;  // the title of the readings
    TStringGrid1* sdr = nullptr;
    QLabel* Stazionamento = nullptr;          // "2 di 3: S1 (riga 18)"
    QLineEdit* AltezzaStrumentale = nullptr;  // read-only: what the book says
    QLabel* Collimazione = nullptr;           // mean c, cc
    QLabel* Indice = nullptr;                 // mean i, cc
    QLabel* Segnalati = nullptr;              // flagged points
    QLabel* AvvisoLetture = nullptr;          // the readings edited since the load
    QPushButton* Tolleranze = nullptr;
    QPushButton* SalvaRiduzione = nullptr;
    QPushButton* StampaRiduzione = nullptr;
    QLabel* Label20 = nullptr;  // the title of the coordinates
    TStringGrid1* coordi = nullptr;
    QPushButton* Button8 = nullptr;   // "Inserisci"
    QPushButton* Button9 = nullptr;   // "Cancella"
    QPushButton* Button13 = nullptr;  // "Pulisci"
    QPushButton* Button2 = nullptr;   // "Trasferisci"

    std::optional<ChosenSetup> setup_;
    ReductionTolerances tolerances_;
    // The hint of each flagged point's rows, by name.
    std::unordered_map<std::string, QString> flaggedHints_;
    bool readingsEdited_ = false;
    bool coordinatesModified_ = false;
    // Above 0 while the page itself fills a table.
    int untracked_ = 0;
};

}  // namespace ortix
