#include "ortix/app/station_files.h"

#include "ortix/app/controls.h"
#include "ortix/app/station_document.h"
#include "ortix/files/formats.h"
#include "ortix/files/known_points_file.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"
#include "platform/qt/save_prompt.h"

namespace ortix {

using platform::qt::PathFromQString;

void OpenStationFile(const PageContext& context, const QString& path) {
    StationDocument& document = context.station;
    // A load that fails leaves the table and the three texts as they were, and so the edits to
    // save; results computed before no longer match in any case.
    const bool wasModified = document.Modified();
    try {
        StationInput station = document.Station();
        document.ChangeKnownPoints([&](platform::TextGrid& grid) {
            LoadKnownPoints(PathFromQString(path), station, grid);
        });
        document.SetStation(station);
    } catch (...) {
        document.SetModified(wasModified);
        throw;
    }
    document.SetLoadedFrom(path);
}

bool SaveStationFile(const PageContext& context) {
    platform::qt::FileDialog& dialog = context.saveDialog;
    StationDocument& document = context.station;
    PrepareDialog(dialog, "*.not", SaveFilter(FileKind::KnownPoints), "Salva File punti noti");
    dialog.fileName = document.FileName();
    if (!context.ui.Execute(dialog)) {
        return false;
    }
    const std::string path = PathFromQString(dialog.fileName);
    // A read-only file the user chose to keep holds nothing of this table.
    if (!platform::qt::SaveWithReadOnlyPrompt(context.ui, [&](platform::SaveOptions options) {
            SaveKnownPoints(path, document.Station(), document.KnownPoints(), options);
        })) {
        return false;
    }
    document.SetFile(dialog.fileName);
    return true;
}

bool MayReplaceStation(const PageContext& context) {
    if (!context.station.Modified()) {
        return true;
    }
    const int answer = context.ui.Ask(
        {}, QStringLiteral("Salvare le modifiche?"),
        {QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")}, 0, 2);
    if (answer == 1) {
        return true;
    }
    if (answer != 0) {
        return false;
    }
    // The save's own dialog; a save that is cancelled or fails keeps the edits and stops the
    // command.
    platform::qt::RunHandler(context.ui, [&] { SaveStationFile(context); });
    return !context.station.Modified();
}

}  // namespace ortix
