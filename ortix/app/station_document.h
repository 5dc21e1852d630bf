#pragma once

// The station the pages of the main window share: its name and provisional north and east as
// typed, and the known-points table, with whether they hold edits that no file holds and the
// known-points file they were loaded from or saved to.
//
// The main page shows and edits it (op_, xp_, yp_, punoti); the field-book page writes the table
// ("Trasferisci"); the ground-opening and Snellius pages read the table and write the provisional
// north and east. Every change reaches the observers as signals, so no page reads another page's
// controls. Texts are Windows-1252, as the files hold them.

#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid.h"
#include "platform/textgrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>

namespace ortix {

class StationDocument : public QObject {
    Q_OBJECT

  public:
    // A station with no name, no provisional coordinates and an empty table (no title row).
    explicit StationDocument(QObject* parent = nullptr);
    ~StationDocument() override;

    // The station as typed. Example: {"100", "5123.40", "2345.70"}.
    const StationInput& Station() const { return station_; }
    // Each text on its own, as the user types it: StationChanged when the text differs.
    void SetName(const std::string& name);
    void SetNorth(const std::string& north);
    void SetEast(const std::string& east);
    void SetStation(const StationInput& station);
    // "Trasferisci" of a provisional page: north and east become the provisional ones.
    // Example: SetProvisional("5123.4486", "2345.6771").
    void SetProvisional(const std::string& north, const std::string& east);

    // The known points: row 0 the titles, then one row per point (KnownPointColumn).
    const platform::TextGrid& KnownPoints() const { return knownPoints_; }
    // The model the main page's table (punoti) shows and edits.
    TextGridModel& KnownPointsModel() { return model_; }
    // Runs fn on the table as one change; the views show the result also when fn throws.
    template <typename Fn>
    decltype(auto) ChangeKnownPoints(Fn&& fn) {
        struct Guard {
            TextGridModel& model;
            ~Guard() { model.EndChange(); }
        };
        model_.BeginChange();
        Guard guard{model_};
        return std::forward<Fn>(fn)(knownPoints_);
    }
    // Column 0 of every data row, in table order, empty names included.
    QStringList PointNames() const;

    // Whether the station or its table changed since the last load or save of their file
    // (changes made under Untracked aside).
    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    // The known-points file loaded or saved last (absolute); empty before either.
    const QString& FileName() const { return fileName_; }
    // The name a print of the station's results is offered under (the document name of the
    // print, which the print dialog turns into the PDF's name): the station's name, else the
    // base name of its known-points file, else empty. A '/' or a control character becomes '-';
    // a name with a '.' gets ".pdf", so that the dialog does not take its end for an extension.
    // Example: "100"; "12.5.pdf" for the station 12.5; "rilievo nord" for an unnamed station
    // loaded from "rilievo nord.not".
    QString PrintName() const;
    // The station and its table were just loaded from or saved to path: they match it.
    void SetFile(const QString& path);
    // The station and its table were just loaded from path: SetFile, then Loaded.
    void SetLoadedFrom(const QString& path);
    // Runs fn without counting its changes as edits (the report's normalisation writes the same
    // numbers in their report form): no Changed, and Modified stays as it was.
    void Untracked(const std::function<void()>& fn);

  Q_SIGNALS:
    // The name, north or east changed, by whatever means.
    void StationChanged();
    // The station or the table changed, outside Untracked: results computed from the earlier
    // data no longer match them.
    void Changed();
    void ModifiedChanged(bool modified);
    // SetFile: the file the station now matches.
    void FileChanged(const QString& path);
    // A file replaced the station and its table: what was computed from the earlier ones
    // belongs to other data.
    void Loaded();

  private:
    void StationTextChanged(std::string& text, const std::string& value);
    void Edited();

    StationInput station_;
    platform::TextGrid knownPoints_;
    TextGridModel model_;
    bool modified_ = false;
    int untracked_ = 0;
    QString fileName_;
};

}  // namespace ortix
