// What a desktop program is expected to do around the pages: files opened by name (recent
// files, a drop, the command line), edits not saved yet, the remembered layout, the status bar.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"
#include "ortix/files/formats.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

#include <functional>

namespace ortix {
namespace {

constexpr const char* kRecentFilesKey = "FileRecenti";
constexpr const char* kGeometryKey = "Finestra/Geometria";
constexpr const char* kStateKey = "Finestra/Stato";
constexpr const char* kSplittersKey = "Finestra/Divisori";
constexpr const char* kPageKey = "Finestra/Pagina";

// The user's settings of Ortix, shared with the dialog "Analisi".
QSettings Settings() {
    return QSettings(QStringLiteral("Ortix"), QStringLiteral("Ortix"));
}

// The kind of a file by its extension; false for a name no format has.
bool KindOfFile(const QString& path, FileKind& kind) {
    const std::string name = platform::qt::PathFromQString(path);
    return KindOfExtension(FileExtension(name), kind);
}

// The local files among the dropped URLs whose kind the program reads.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        FileKind kind{};
        if (url.isLocalFile() && KindOfFile(url.toLocalFile(), kind)) {
            files << url.toLocalFile();
        }
    }
    return files;
}

}  // namespace

void TForm1::BuildDesktop() {
    setAcceptDrops(true);
    Button1->setToolTip(Button1->toolTip() + QStringLiteral(" (F9)"));
    // On "Ap. a Terra" Tab goes row by row through the buttons, each print beside its save.
    QWidget* const aptOrder[] = {Button3,  Button15,    Button5, StampaRisultato,
                                 Button14, StampaMedie, Button4, mediapt};
    for (size_t k = 0; k + 1 < std::size(aptOrder); ++k) {
        QWidget::setTabOrder(aptOrder[k], aptOrder[k + 1]);
    }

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

    // Every way a table changes reaches its model as one of these signals: a cell typed or
    // pasted, rows inserted or deleted, a table replaced whole (load, transfer, clear). A change
    // is an edit unless the program itself rewrites the table in another form (Untracked) or it
    // has just been loaded or saved; a change of the known points or the station also leaves
    // the results behind (InputsChanged).
    auto track = [this](const TStringGrid* grid, const std::function<void()>& changed) {
        const QAbstractItemModel* model = grid->model();
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    };
    const auto knownPointsChanged = [this] {
        if (untracked_ == 0) {
            SetModified(Document::KnownPoints, true);
        }
        InputsChanged();
    };
    track(punoti, knownPointsChanged);
    for (QLineEdit* edit : {op_, xp_, yp_}) {
        connect(edit, &QLineEdit::textChanged, this, knownPointsChanged);
    }
    track(coordi, [this] {
        if (untracked_ == 0) {
            SetModified(Document::Coordinates, true);
        }
    });
    // A linearisation from a poor provisional point is noted under the results and here.
    connect(this, &TForm1::LinearisationWarningChanged, StatusWarning, &QLabel::setText);
    RefillRecentFiles();
    UpdateTitle();
}

void TForm1::ShowAdjustmentStatus() {
    const AdjustmentTexts& a = adjustment_;
    int equations = 0;
    for (const std::string* count : {&a.directions, &a.bearings, &a.sides}) {
        equations += QString::fromStdString(*count).toInt();
    }
    StatusComputation->setText(QStringLiteral("Compensazione eseguita: %1 punti, %2 equazioni")
                                   .arg(QString::fromStdString(a.points))
                                   .arg(equations));
}

void TForm1::Untracked(const std::function<void()>& fn) {
    struct Pause {
        int& count;
        explicit Pause(int& c) : count(c) { ++count; }
        ~Pause() { --count; }
    } pause(untracked_);
    fn();
}

void TForm1::SetModified(Document document, bool modified) {
    (document == Document::KnownPoints ? knownPointsModified_ : coordinatesModified_) = modified;
    setWindowModified(knownPointsModified_ || coordinatesModified_);
}

void TForm1::KnownPointsFileIs(const QString& path) {
    knownPointsFile_ = QFileInfo(path).absoluteFilePath();
    SetModified(Document::KnownPoints, false);
    UpdateTitle();
    OtherFileIs(path);
}

void TForm1::OtherFileIs(const QString& path) {
    const QFileInfo info(path);
    StatusFile->setText(info.fileName());
    StatusFile->setToolTip(info.absoluteFilePath());
    AddRecentFile(info.absoluteFilePath());
}

bool TForm1::MayReplace(Document document) {
    const bool knownPoints = document == Document::KnownPoints;
    if (!(knownPoints ? knownPointsModified_ : coordinatesModified_)) {
        return true;
    }
    const QString question = knownPoints ? QStringLiteral("Salvare le modifiche?")
                                         : QStringLiteral("Salvare le modifiche alle coordinate?");
    const int answer = ui_->Ask(
        {}, question,
        {QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")}, 0, 2);
    if (answer == 1) {
        return true;
    }
    if (answer != 0) {
        return false;
    }
    // The save's own dialog; a save that is cancelled or fails keeps the edits and stops the
    // command.
    platform::qt::RunHandler(*ui_, [&] {
        if (knownPoints) {
            SalvasuFile1Click();
        } else {
            SalvaCoordinate1Click();
        }
    });
    return !(knownPoints ? knownPointsModified_ : coordinatesModified_);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!MayReplace(Document::KnownPoints) || !MayReplace(Document::Coordinates)) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

void TForm1::OpenFile(const QString& path) {
    FileKind kind{};
    if (!KindOfFile(path, kind)) {
        ui_->ShowMessage({},
                         QStringLiteral("Il file %1 non è di un tipo che Ortix legge (.not, "
                                        ".sdr, .dat, .asp).")
                             .arg(QFileInfo(path).fileName()),
                         platform::UserMessage::Icon::Exclamation);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        ui_->ShowMessage({}, QStringLiteral("Il file %1 non esiste.").arg(path),
                         platform::UserMessage::Icon::Exclamation);
        return;
    }
    platform::qt::RunHandler(*ui_, [&] {
        switch (kind) {
            case FileKind::KnownPoints:
                if (MayReplace(Document::KnownPoints)) {
                    OpenKnownPoints(path);
                    PageControl1->setCurrentWidget(compePag);
                }
                break;
            case FileKind::FieldBook:
                OpenFieldBook(path);
                break;
            case FileKind::Coordinates:
                OpenCoordinates(path);
                break;
        }
    });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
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
    for (const QString& file : files) {
        OpenFile(file);
    }
}

QStringList TForm1::RecentFiles() const {
    return Settings().value(QString::fromLatin1(kRecentFilesKey)).toStringList();
}

void TForm1::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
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
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* item = FileRecenti1->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] {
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
    restoreGeometry(settings.value(QString::fromLatin1(kGeometryKey)).toByteArray());
    restoreState(settings.value(QString::fromLatin1(kStateKey)).toByteArray());
    const QVariantList splitters = settings.value(QString::fromLatin1(kSplittersKey)).toList();
    qsizetype k = 0;
    for (QSplitter* s : findChildren<QSplitter*>()) {
        if (s->window() == this && k < splitters.size()) {
            s->restoreState(splitters[k++].toByteArray());
        }
    }
    const int page = settings.value(QString::fromLatin1(kPageKey), 0).toInt();
    if (page >= 0 && page < PageControl1->count()) {
        PageControl1->setCurrentIndex(page);
    }
}

}  // namespace ortix
