#pragma once

// The station's own file, the known-points file (.not): loaded, saved, and asked about before
// its edits would be lost. The window's menu commands and the main page's "Pulisci" share these.

#include "ortix/app/pages/ortix_page.h"

#include <QString>

namespace ortix {

// Loads the known-points file at path into the station: its table, then its name, north and
// east; the station then matches the file. Throws the load's errors (a file that cannot be read,
// a bad line) with the table and the texts as they were and their edits still to save.
// Example: OpenStationFile(context, "/home/rilievi/stazione-100.not").
void OpenStationFile(const PageContext& context, const QString& path);

// "Salva punti noti": the shared save dialog (starting at the station's file), then the file; a
// read-only file is asked about. True when the file now holds the station; false when the user
// cancelled or kept a read-only file. Throws the save's errors.
bool SaveStationFile(const PageContext& context);

// Before a command replaces the station while it holds edits that no file holds: asks "Salvare
// le modifiche?" (Salva / Non salvare / Annulla) and saves on "Salva" (a failed save shows its
// message). False when the command must not go on: Annulla, or a save that was cancelled or
// failed. True at once when there are no edits.
bool MayReplaceStation(const PageContext& context);

}  // namespace ortix
