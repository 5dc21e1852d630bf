#pragma once

// The page "Libretto e Coordinate" (LibPag): the readings of the station from a field book (sdr),
// the coordinates of the points it sighted (coordi) with their buttons, and "Trasferisci", which
// pairs them by name into the station's known points.
//
// The coordinates are a document of their own: they are tracked for edits that no file holds,
// and asked about before a command would drop them.

#include "ortix/app/pages/ortix_page.h"

#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class TextGrid;
}

namespace ortix {

class TStringGrid1;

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
    // "Trasferisci": readings and coordinates paired by name into the station's known points,
    // after the question about readings of exactly 0; a cancelled progress, a failure or the
    // user's "Annulla" leave the known points as they were.
    void Button2Click();
    // "Carica Libretto": needs the station's name; the readings of that station from an SDR or
    // Pregeo field book chosen in the open dialog.
    void CaricaLibretto1Click();
    // "Carica Coordinate": the points of a coordinate list join those in the table.
    void CaricaCoordinate2Click();
    // "Salva Coordinate": the table into a coordinate list chosen in the save dialog.
    void SalvaCoordinate1Click();

    // The loads of the two commands, once the file is chosen (also for a file opened by name).
    // Example: OpenFieldBook("/home/rilievi/rilievo-100.sdr").
    void OpenFieldBook(const QString& path);
    void OpenCoordinates(const QString& path);

    // Whether the coordinates have edits that no file holds.
    bool CoordinatesModified() const { return coordinatesModified_; }
    // Before a command drops coordinates with such edits: asks "Salvare le modifiche alle
    // coordinate?" (Salva / Non salvare / Annulla) and saves on "Salva". False when the command
    // must not go on.
    bool MayReplaceCoordinates();

  Q_SIGNALS:
    void CoordinatesModifiedChanged(bool modified);

  private:
    void SetCoordinatesModified(bool modified);
    // After a transfer into knownPoints (aside): readings of exactly 0 are named and the user
    // chooses to add the constant to every interior direction, leave them, or drop the
    // transfer (false).
    bool ConfirmZeroDirections(platform::TextGrid& knownPoints);

    QLabel* Label18 = nullptr;  // the title of the readings
    TStringGrid1* sdr = nullptr;
    QLabel* Label20 = nullptr;  // the title of the coordinates
    TStringGrid1* coordi = nullptr;
    QPushButton* Button8 = nullptr;   // "Inserisci"
    QPushButton* Button9 = nullptr;   // "Cancella"
    QPushButton* Button13 = nullptr;  // "Pulisci"
    QPushButton* Button2 = nullptr;   // "Trasferisci"

    bool coordinatesModified_ = false;
    // Above 0 while the page itself fills the coordinates from a file.
    int untracked_ = 0;
};

}  // namespace ortix
