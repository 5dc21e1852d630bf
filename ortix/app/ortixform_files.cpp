// The File menu: known points, results report, field books, coordinates; and the transfer of
// readings to known points.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"
#include "ortix/files/adjustment_report.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "ortix/files/known_points_file.h"
#include "ortix/files/transfer.h"
#include "platform/qt/qtext.h"

#include <QLineEdit>
#include <QTabWidget>

#include <utility>

namespace ortix {
namespace {

using platform::qt::FileDialog;
using platform::qt::PathFromQString;

void Prepare(FileDialog& dialog, const char* defaultExt, const std::string& filter,
             const char* title) {
    dialog.defaultExt = QString::fromLatin1(defaultExt);
    dialog.filter = platform::qt::ToQString(filter);
    dialog.title = QString::fromLatin1(title);
}

// The core's progress hook, reported through the window's interface.
Progress Reporting(platform::qt::ProgressReport& report) {
    return [&report](double fraction) { return report.Update(fraction); };
}

}  // namespace

void TForm1::CaricadaFile1Click() {
    Prepare(ApriFile, "*.not", OpenFilter(FileKind::KnownPoints), "Carica un File di punti noti");
    if (ui_->Execute(ApriFile)) {
        // A load that fails leaves the table and the three edits as they were.
        StationInput station = Station();
        punoti->Change([&](platform::TextGrid& grid) {
            LoadKnownPoints(PathFromQString(ApriFile.fileName), station, grid);
        });
        SetStation(station);
    }
    PageControl1->setCurrentWidget(compePag);
}

void TForm1::SalvasuFile1Click() {
    Prepare(SalvaFile, "*.not", SaveFilter(FileKind::KnownPoints), "Salva File punti noti");
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        Save([&](platform::SaveOptions options) {
            SaveKnownPoints(path, Station(), punoti->Data(), options);
        });
    }
}

void TForm1::salva1Click() {
    if (!ResultsReadyToWrite("Ricalcola e salva", "Salva cos\xEC")) {
        return;
    }
    Prepare(SalvaFile, "*.txt", "File di testo (*.txt) | *.txt", "Salva Risultato dei Calcoli");
    if (ui_->Execute(SalvaFile)) {
        WriteAdjustmentReport(PathFromQString(SalvaFile.fileName));
    }
}

void TForm1::WriteAdjustmentReport(const std::string& fileName) {
    const StationInput station = Station();
    // The report writes the known points as it prints them ("0.00" becomes "0.0000"): the same
    // values, so the results still match them.
    struct Quiet {
        int& count;
        ~Quiet() { --count; }
    } quiet{++quietInputs_};
    Save([&](platform::SaveOptions options) {
        punoti->Change([&](platform::TextGrid& grid) {
            WriteAdjustmentReportFile(fileName, titleText_, versionText_, station, grid,
                                      adjustment_, options);
        });
    });
}

void TForm1::CaricaLibretto1Click() {
    const std::string station = Text(op_);
    RequireStationName(station);
    Prepare(ApriFile, "*.sdr", OpenFilter(FileKind::FieldBook), "Carica un libretto");
    if (!ui_->Execute(ApriFile)) {
        return;
    }
    const auto report = ui_->StartProgress(QStringLiteral("Lettura del libretto..."));
    const bool loaded = sdr->Change([&](platform::TextGrid& grid) {
        return LoadFieldBook(PathFromQString(ApriFile.fileName), station, grid, Reporting(*report));
    });
    if (loaded) {
        PageControl1->setCurrentWidget(LibPag);
    }
}

void TForm1::CaricaCoordinate2Click() {
    Prepare(ApriFile, "*.asp", OpenFilter(FileKind::Coordinates),
            "Carica un File di coordinate note");
    if (!ui_->Execute(ApriFile)) {
        return;
    }
    const auto report = ui_->StartProgress(QStringLiteral("Lettura delle coordinate..."));
    const bool loaded = coordi->Change([&](platform::TextGrid& grid) {
        return LoadCoordinates(PathFromQString(ApriFile.fileName), grid, Reporting(*report));
    });
    if (loaded) {
        PageControl1->setCurrentWidget(LibPag);
    }
}

void TForm1::SalvaCoordinate1Click() {
    Prepare(SalvaFile, "*.asp", SaveFilter(FileKind::Coordinates), "Salva File coordinate");
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        Save(
            [&](platform::SaveOptions options) { SaveCoordinates(path, coordi->Data(), options); });
    }
}

void TForm1::Button2Click() {
    // The transfer is made aside, on the title row alone: a cancelled progress, a failure, or
    // the user's answer about zero readings leave the table as it was.
    platform::TextGrid knownPoints(punoti->ColCount(), 1);
    for (int c = 0; c < punoti->ColCount(); ++c) {
        knownPoints.SetCell(c, 0, punoti->Cells(c, 0));
    }
    {
        const auto report = ui_->StartProgress(QStringLiteral("Trasferimento nei punti noti..."));
        if (!TransferToKnownPoints(coordi->Data(), sdr->Data(), knownPoints, Reporting(*report))) {
            return;
        }
    }
    if (!ConfirmZeroDirections(knownPoints)) {
        return;
    }
    punoti->Change([&](platform::TextGrid& grid) { grid = std::move(knownPoints); });
    PageControl1->setCurrentWidget(compePag);
}

}  // namespace ortix
