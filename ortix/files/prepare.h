#pragma once

// Preparing an adjustment without typing: the readings of one station from a field book, the
// coordinates of the sighted points from a coordinate file, paired by point name into the
// known-points table, and saved as the known-points file that "Salva punti noti" writes. The
// steps are those of the page "Libretto e Coordinate": "Carica Libretto", "Carica Coordinate"
// into a cleared table, "Trasferisci".

#include "ortix/files/known_points_file.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// What the known-points file is made of.
struct PrepareRequest {
    std::string fieldBookPath;    // ".sdr", ".dat" or ".gsi", in any case
    std::string coordinatesPath;  // coordinate file (".asp")
    // Station name and provisional north and east; the coordinates may be empty, and are written
    // as given.
    StationInput station;
    // Add a constant to every interior direction when some reading is exactly 0 (DirectionShift),
    // so that no sight is taken for "not observed".
    bool shiftZeroDirections = false;
    // The set-up of the field book (1-based, as the listings number them); 0 takes the station's
    // only one.
    int setup = 0;
};

// The known points, and how many rows each step gave.
struct PreparedKnownPoints {
    StationInput station;
    platform::TextGrid knownPoints;  // title row and one row per pair of reading and coordinates
    int readings = 0;                // points of the station's reduced set-up
    int coordinates = 0;             // data rows read from the coordinate file
    int unpairedReadings = 0;        // readings whose point has no coordinates
    // The points whose interior direction reads exactly 0: without a shift the adjustment takes
    // them for not observed.
    std::vector<std::string> zeroDirections;
    double directionShift = 0;  // gon added to every direction; 0 when none was added
};

// Messages of a preparation that would give no known point (Windows-1252 texts).
// "La stazione S1 non ha letture nel libretto rilievo.sdr!!"
std::string NoReadingsMessage(std::string_view station, std::string_view fieldBookPath);
// "Nessun punto letto dalla stazione S1 ha coordinate in punti.asp!!"
std::string NoPairsMessage(std::string_view station, std::string_view coordinatesPath);

// Reads the station's set-up from the field book, reduced to one reading per point, loads the
// coordinates into a cleared coordinates table and pairs them. Throws, before anything is
// written:
//   SurveyError Fault::MissingStation "Inserisci il nome della Stazione!!" for an empty name,
//     Fault::CommaInName (CheckStationName) for a name with a comma, which the file could not
//     hold;
//   platform::ConversionError for a provisional coordinate given but not a number, and for the
//     readings as ReadFieldBook does;
//   SurveyError Fault::UnknownFormat (FieldBookExtensionMessage) for an extension that no
//     field-book format has, Fault::NoReadings (NoReadingsMessage) when the station has no
//     reading, Fault::NoPairs (NoPairsMessage) when no reading has coordinates,
//     Fault::SeveralSetups (listing them) when the station has several set-ups and none is
//     chosen, Fault::NoSuchSetup for a set-up the book does not have or of another station;
//   platform::FileError "Cannot open file %s", and the other errors of the readers.
// When it throws, `failingFile` (if given) holds the file that was being read, or is empty when
// the request itself failed.
PreparedKnownPoints PrepareKnownPoints(const PrepareRequest& request,
                                       std::string* failingFile = nullptr);

// PrepareKnownPoints, then SaveKnownPoints into `outputPath` (atomically: on
// platform::FileError "Cannot create file %s" an old file stays as it was).
PreparedKnownPoints PrepareKnownPointsFile(const PrepareRequest& request,
                                           const std::string& outputPath);

}  // namespace ortix
