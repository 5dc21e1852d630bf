// What a desktop program is expected to do around the pages: files opened by name (recent
// files, a drop, the command line), edits not saved yet, the remembered layout, the status bar.
// Nothing of the survey: the loads are the station's and the pages' own.

#include "ortix/app/ortixform.h"
#include "ortix/app/station_document.h"
#include "ortix/app/station_files.h"
#include "ortix/files/formats.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

namespace ortix {
namespace {

// Keys in the user's settings: the recent files at the top level and the layout under one group,
// so that SaveLayout and RestoreLayout read and write the same entries.
constexpr const char* kRecentFilesKey = "FileRecenti";
constexpr const char* kGeometryKey = "Finestra/Geometria";
constexpr const char* kStateKey = "Finestra/Stato";
constexpr const char* kSplittersKey = "Finestra/Divisori";
constexpr const char* kPageKey = "Finestra/Pagina";

// The user's settings of Ortix, shared with the dialog "Analisi".
QSettings Settings() {
    // Each call makes a new QSettings on the same store, so a value written through one call is
    // read by the next.
    return QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
}

// The kind of a file by its extension; false for a name no format has.
bool KindOfFile(const QString& path, FileKind& kind) {
    // The name goes through the platform path so that the extension is read as the core reads file
    // names; per OpenFile, "stazione-100.not" is known points.
    const std::string name = platform::qt::PathFromQString(path);
    return KindOfExtension(FileExtension(name), kind);
}

// The local files among the dropped URLs whose kind the program reads.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    // No data or no URLs gives an empty list, which both drag handlers take as a refusal.
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        FileKind kind{};
        // Remote URLs and unknown extensions are left out here; whether the file exists is not
        // checked, and OpenFile reports a missing one.
        if (url.isLocalFile() && KindOfFile(url.toLocalFile(), kind)) {
            files << url.toLocalFile();
        }
    }
    return files;
}

}  // namespace

void TForm1::BuildStatusBar() {
    // The labels are children of the window. StatusFile is added as permanent, so it stays at the
    // right edge and temporary status messages do not cover it. StatusWarning gets stretch 1 and
    // takes the spare width.
    StatusComputation = new QLabel(this);
    StatusComputation->setObjectName(QStringLiteral("StatusComputation"));
    StatusWarning = new QLabel(this);
    StatusWarning->setObjectName(QStringLiteral("StatusWarning"));
    StatusWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    StatusFile = new QLabel(this);
    StatusFile->setObjectName(QStringLiteral("StatusFile"));
    statusBar()->addWidget(StatusComputation);
    statusBar()->addWidget(StatusWarning, 1);
    statusBar()->addPermanentWidget(StatusFile);
}

bool TForm1::KnownPointsModified() const {
    return station_->Modified();
}

bool TForm1::CoordinatesModified() const {
    return LibPag->CoordinatesModified();
}

const QString& TForm1::KnownPointsFile() const {
    return station_->FileName();
}

void TForm1::UpdateModified() {
    // Only the known points set the window's modified mark; the coordinates are named in the title
    // by UpdateTitle.
    setWindowModified(KnownPointsModified());
    UpdateTitle();
}

void TForm1::OtherFileIs(const QString& path) {
    const QFileInfo info(path);
    // The name is shown and the full path is the tooltip. The recent list is keyed by the absolute
    // path, so one file reached by two relative paths is listed once.
    StatusFile->setText(info.fileName());
    StatusFile->setToolTip(info.absoluteFilePath());
    AddRecentFile(info.absoluteFilePath());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Either question may be refused, and then the window stays open and the layout is not saved.
    // Because of the short-circuit, the coordinates are not asked about once the station is
    // refused.
    if (!MayReplaceStation(context_) || !LibPag->MayReplaceCoordinates()) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

void TForm1::OpenFile(const QString& path) {
    FileKind kind{};
    // The extension is checked before existence, so an unknown type gets the type message even
    // when the file is missing.
    if (!KindOfFile(path, kind)) {
        ui_->ShowMessage(
            {},
            QStringLiteral("Il file %1 non è di un tipo che Ortix legge (%2).")
                .arg(QFileInfo(path).fileName(), platform::qt::ToQString(KnownExtensions())),
            platform::UserMessage::Icon::Exclamation);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        ui_->ShowMessage({}, QStringLiteral("Il file %1 non esiste.").arg(path),
                         platform::UserMessage::Icon::Exclamation);
        return;
    }
    // Errors show in the RunHandler box as they do for menu handlers. A known-points file whose
    // station question is refused loads nothing and leaves the current page. OpenFile itself asks
    // nothing before a field book or coordinates.
    platform::qt::RunHandler(*ui_, [&] {
        switch (kind) {
            case FileKind::KnownPoints:
                if (MayReplaceStation(context_)) {
                    OpenStationFile(context_, path);
                    PageControl1->setCurrentWidget(compePag);
                }
                break;
            case FileKind::FieldBook:
                LibPag->OpenFieldBook(path);
                break;
            case FileKind::Coordinates:
                LibPag->OpenCoordinates(path);
                break;
        }
    });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // The drop is accepted only when at least one file is readable, so the cursor shows a refusal
    // otherwise.
    if (!DroppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Files open in turn. A message or error for one does not stop the rest, because OpenFile
    // returns after its messages and RunHandler catches errors. Each .not file asks again, and the
    // last one loaded stays.
    for (const QString& file : files) {
        OpenFile(file);
    }
}

QStringList TForm1::RecentFiles() const {
    // A missing key gives an empty list.
    return Settings().value(QString::fromLatin1(kRecentFilesKey)).toStringList();
}

void TForm1::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    // The path moves to the front, so [a, b, c] plus b gives [b, a, c]. A ninth distinct path
    // drops the oldest entry.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxRecentFiles) {
        files.removeLast();
    }
    Settings().setValue(QString::fromLatin1(kRecentFilesKey), files);
    RefillRecentFiles();
}

void TForm1::RefillRecentFiles() {
    FileRecenti1->clear();
    const QStringList files = RecentFiles();
    FileRecenti1->setEnabled(!files.isEmpty());
    // Items are numbered from 1, with the digit as their mnemonic.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* item = FileRecenti1->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        item->setStatusTip(path);
        // The path is captured by value, so each action opens its own file even after the list
        // changes.
        connect(item, &QAction::triggered, this, [this, path] {
            // A vanished file is removed from the settings directly, not through AddRecentFile, so
            // it is not put back at the front.
            if (!QFileInfo(path).isFile()) {
                QStringList kept = RecentFiles();
                kept.removeAll(path);
                Settings().setValue(QString::fromLatin1(kRecentFilesKey), kept);
                ui_->ShowMessage({},
                                 QStringLiteral("Il file %1 non esiste più: è tolto dai file "
                                                "recenti.")
                                     .arg(path),
                                 platform::UserMessage::Icon::Exclamation);
                // Not from inside the menu's own signal: the action is about to go.
                QMetaObject::invokeMethod(
                    this, [this] { RefillRecentFiles(); }, Qt::QueuedConnection);
                return;
            }
            OpenFile(path);
        });
    }
}

void TForm1::SaveLayout() const {
    QSettings settings = Settings();
    settings.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    settings.setValue(QString::fromLatin1(kStateKey), saveState());
    QVariantList splitters;
    // Splitters are saved in findChildren order and restored by position. The window() check
    // leaves out splitters inside separate windows such as the dialog "Analisi".
    for (const QSplitter* s : findChildren<QSplitter*>()) {
        if (s->window() == this) {
            splitters << s->saveState();
        }
    }
    settings.setValue(QString::fromLatin1(kSplittersKey), splitters);
    settings.setValue(QString::fromLatin1(kPageKey), PageControl1->currentIndex());
}

void TForm1::RestoreLayout() {
    const QSettings settings = Settings();
    // On a first run the values are empty; restoreGeometry and restoreState then fail and leave
    // the window as it was built.
    restoreGeometry(settings.value(QString::fromLatin1(kGeometryKey)).toByteArray());
    restoreState(settings.value(QString::fromLatin1(kStateKey)).toByteArray());
    const QVariantList splitters = settings.value(QString::fromLatin1(kSplittersKey)).toList();
    qsizetype k = 0;
    for (QSplitter* s : findChildren<QSplitter*>()) {
        // If the number of splitters has changed, states still apply by index, and any extra
        // splitters keep their default positions.
        if (s->window() == this && k < splitters.size()) {
            s->restoreState(splitters[k++].toByteArray());
        }
    }
    // The page defaults to 0, and a stored index outside the page control is ignored.
    const int page = settings.value(QString::fromLatin1(kPageKey), 0).toInt();
    if (page >= 0 && page < PageControl1->count()) {
        PageControl1->setCurrentIndex(page);
    }
}

}  // namespace ortix
