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

#include <QFileInfo>
#include <QLabel>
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
    if (!MayReplace(Document::KnownPoints)) {
        return;
    }
    Prepare(ApriFile, "*.not", OpenFilter(FileKind::KnownPoints), "Carica un File di punti noti");
    if (ui_->Execute(ApriFile)) {
        OpenKnownPoints(ApriFile.fileName);
    }
    PageControl1->setCurrentWidget(compePag);
}

void TForm1::OpenKnownPoints(const QString& path) {
    // A load that fails leaves the table and the three edits as they were, and so the edits to
    // save; the results of the page no longer match in any case.
    const bool wasModified = KnownPointsModified();
    try {
        StationInput station = Station();
        punoti->Change([&](platform::TextGrid& grid) {
            LoadKnownPoints(PathFromQString(path), station, grid);
        });
        SetStation(station);
    } catch (...) {
        SetModified(Document::KnownPoints, wasModified);
        throw;
    }
    KnownPointsFileIs(path);
}

void TForm1::SalvasuFile1Click() {
    Prepare(SalvaFile, "*.not", SaveFilter(FileKind::KnownPoints), "Salva File punti noti");
    SalvaFile.fileName = KnownPointsFile();
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        // A read-only file the user chose to keep holds nothing of this table.
        if (Save([&](platform::SaveOptions options) {
                SaveKnownPoints(path, Station(), punoti->Data(), options);
            })) {
            KnownPointsFileIs(SalvaFile.fileName);
        }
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
    // values, so the results still match them, and no edit of the user's.
    Untracked([&] {
        Save([&](platform::SaveOptions options) {
            punoti->Change([&](platform::TextGrid& grid) {
                NormaliseKnownPoints(grid);
                WriteAdjustmentReportFile(fileName, titleText_, versionText_, station, grid,
                                          adjustment_, options);
            });
        });
    });
}

void TForm1::CaricaLibretto1Click() {
    RequireStationName(Text(op_));
    Prepare(ApriFile, "*.sdr", OpenFilter(FileKind::FieldBook), "Carica un libretto");
    if (ui_->Execute(ApriFile)) {
        OpenFieldBook(ApriFile.fileName);
    }
}

void TForm1::OpenFieldBook(const QString& path) {
    const std::string station = Text(op_);
    RequireStationName(station);
    const auto report = ui_->StartProgress(QStringLiteral("Lettura del libretto..."));
    const bool loaded = sdr->Change([&](platform::TextGrid& grid) {
        return LoadFieldBook(PathFromQString(path), station, grid, Reporting(*report));
    });
    if (loaded) {
        OtherFileIs(path);
        PageControl1->setCurrentWidget(LibPag);
        // A field book without a reading of the station would leave an empty table and no word.
        StatusWarning->clear();
        if (sdr->RowCount() < 2 ||
            (sdr->RowCount() == 2 && sdr->Cells(ReadingColumn::kPoint, 1).empty())) {
            StatusWarning->setText(
                QStringLiteral("Nessuna lettura della stazione %1 nel libretto %2")
                    .arg(platform::qt::ToQString(station), QFileInfo(path).fileName()));
        }
    }
}

void TForm1::CaricaCoordinate2Click() {
    Prepare(ApriFile, "*.asp", OpenFilter(FileKind::Coordinates),
            "Carica un File di coordinate note");
    if (ui_->Execute(ApriFile)) {
        OpenCoordinates(ApriFile.fileName);
    }
}

void TForm1::OpenCoordinates(const QString& path) {
    // The points of the file join those in the table: the table matches the file only when it
    // held nothing before.
    bool hadPoints = coordi->RowCount() > 2;
    for (int c = 0; c < coordi->ColCount() && !hadPoints; ++c) {
        hadPoints = !coordi->Cells(c, 1).empty();
    }
    const auto report = ui_->StartProgress(QStringLiteral("Lettura delle coordinate..."));
    bool loaded = false;
    Untracked([&] {
        loaded = coordi->Change([&](platform::TextGrid& grid) {
            return LoadCoordinates(PathFromQString(path), grid, Reporting(*report));
        });
    });
    if (loaded) {
        SetModified(Document::Coordinates, hadPoints);
        OtherFileIs(path);
        PageControl1->setCurrentWidget(LibPag);
    }
}

void TForm1::SalvaCoordinate1Click() {
    Prepare(SalvaFile, "*.asp", SaveFilter(FileKind::Coordinates), "Salva File coordinate");
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        if (Save([&](platform::SaveOptions options) {
                SaveCoordinates(path, coordi->Data(), options);
            })) {
            SetModified(Document::Coordinates, false);
            OtherFileIs(SalvaFile.fileName);
        }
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
