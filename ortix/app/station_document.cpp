/*
 * Holds the station's typed texts and the known-points table, and turns every change of either
 * into the Changed signal and the modified flag. Each text setter goes through StationTextChanged,
 * which ignores an equal text; table edits reach Edited through the model's signals. Untracked
 * suspends Edited with a counter, so nested calls stay untracked until the outermost one returns.
 */
#include "ortix/app/station_document.h"

#include "ortix/app/report_preview.h"
#include "platform/qt/qtext.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include <algorithm>

namespace ortix {

StationDocument::StationDocument(QObject* parent)
    : QObject(parent), knownPoints_(KnownPointColumn::kCount, 2), model_(knownPoints_, nullptr) {
    SetTitleRow(knownPoints_, kKnownPointTitles);
    SetDefaultKnownPointRow(knownPoints_, 1);
    // Every way the table changes reaches its model as one of these signals: a cell typed or
    // pasted, rows inserted or deleted, the table replaced whole (load, transfer, clear).
    // A change of how cells look (the alignment of the numeric columns) is no edit.
    const QAbstractItemModel* model = &model_;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // An empty roles list means any data may have changed, so it counts as an edit; a
                // change of other roles only, such as alignment, does not.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole)) {
                    Edited();
                }
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, &StationDocument::Edited);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &StationDocument::Edited);
    connect(model, &QAbstractItemModel::modelReset, this, &StationDocument::Edited);
    connect(model, &QAbstractItemModel::layoutChanged, this, &StationDocument::Edited);
}

StationDocument::~StationDocument() = default;

void StationDocument::SetName(const std::string& name) {
    StationTextChanged(station_.name, name);
}

void StationDocument::SetNorth(const std::string& north) {
    StationTextChanged(station_.north, north);
}

void StationDocument::SetEast(const std::string& east) {
    StationTextChanged(station_.east, east);
}

// Each part signals on its own, so one call may emit StationChanged up to three times.
void StationDocument::SetStation(const StationInput& station) {
    SetName(station.name);
    SetNorth(station.north);
    SetEast(station.east);
}

void StationDocument::SetProvisional(const std::string& north, const std::string& east) {
    SetNorth(north);
    SetEast(east);
}

void StationDocument::StationTextChanged(std::string& text, const std::string& value) {
    if (text == value) {
        return;
    }
    text = value;
    Q_EMIT StationChanged();
    Edited();
}

QStringList StationDocument::PointNames() const {
    QStringList names;
    // Row 0 holds the titles, hence one fewer than the row count, never below zero.
    names.reserve(std::max(knownPoints_.RowCount() - 1, 0));
    for (int r = 1; r < knownPoints_.RowCount(); ++r) {
        names << platform::qt::ToQString(knownPoints_.Cell(KnownPointColumn::kName, r));
    }
    return names;
}

QString StationDocument::PrintName() const {
    QString name = platform::qt::ToQString(station_.name).trimmed();
    if (name.isEmpty() && !fileName_.isEmpty()) {
        // completeBaseName drops only the last suffix: "a.b.not" gives "a.b".
        name = QFileInfo(fileName_).completeBaseName();
    }
    return PrintDocumentName(name);
}

void StationDocument::SetModified(bool modified) {
    // Signals only a real switch, so observers get one ModifiedChanged per change of state.
    if (modified_ == modified) {
        return;
    }
    modified_ = modified;
    Q_EMIT ModifiedChanged(modified_);
}

void StationDocument::SetFile(const QString& path) {
    fileName_ = QFileInfo(path).absoluteFilePath();
    SetModified(false);
    Q_EMIT FileChanged(fileName_);
}

void StationDocument::SetLoadedFrom(const QString& path) {
    SetFile(path);
    Q_EMIT Loaded();
}

void StationDocument::Untracked(const std::function<void()>& fn) {
    // The guard decrements on exit even when fn throws, so later edits count again.
    struct Pause {
        int& count;
        explicit Pause(int& c) : count(c) { ++count; }
        ~Pause() { --count; }
    } pause(untracked_);
    fn();
}

void StationDocument::Edited() {
    if (untracked_ > 0) {
        return;
    }
    SetModified(true);
    Q_EMIT Changed();
}

}  // namespace ortix
