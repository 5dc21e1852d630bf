#pragma once

// The survey from one station: a reduced set-up of a field book and a coordinate list give the
// station's plane position, orientation and height, and every point read from it with its
// precision. One call from the inputs to the whole result, so that a page and the command line
// compute alike.
//
// The station's position, in this order of precedence:
//   1. typed (north and east given): source Typed;
//   2. the analysis (analysis.h) of the set-up's sights to the known points of the list, when
//      they fix it: source Adjusted. The analysis starts from the best of the book's coordinates
//      of the station, the list's, and the positions the sights give (station_position.h);
//   3. when the sights do not fix it (no degree of freedom, or a geometry that leaves it
//      undetermined): the list's own coordinates of the station, source CoordinateList (a station
//      set up on a known point), else the coordinates the book records for the set-up, source
//      FieldBook.
// The orientation z (bearing = reading + z): typed; else the analysis'; else, with the position
// held, the mean of bearing - reading over the directions to known points (FromSights); else,
// when the book records the circle orientation set on board, 0 (the readings are bearings
// already: Instrument).
// The height: typed; else the weighted mean of the heights that the sights to known points with
// a height give (station_height.h); else the list's height of the station; else the book's.
//
// A known point is a point of the list whose name is exactly a sighted point's (case and blanks
// count, as the transfer pairs them); its north and east must be numbers, its height is the
// number in the column Q (empty, not a number, or a line of three fields, which the list's reader
// completes by repeating the north, is no height). A sighted point that is not a known point is a
// detail point; a known point that the analysis did not use (its observations switched off, or
// no analysis: the position held) and that has a distance is a check point, compared with its
// known coordinates; a sight without a distance is a direction only, unless it is a known point
// whose direction the analysis or the orientation used.
//
// Distances: the book's horizontal distance, else the slope distance times sin V, else (a slope
// distance without a zenith) the slope distance taken as horizontal, as the readings table takes
// it. Lengths are taken as metres; angles are gon. Texts are Windows-1252 bytes.

#include "ortix/adjustment/observations.h"
#include "ortix/analysis/analysis.h"
#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/station/radiation.h"
#include "ortix/station/station_height.h"
#include "ortix/station/station_position.h"
#include "platform/textgrid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

struct StationSurveyOptions {
    // The a priori standard deviations of directions and sides (the bearing's is not used), the
    // confidence and the m0 of the analysis, and `off` over StationSurvey::knownSurvey's
    // observations: the "Usa" of the sights to known points.
    AnalysisOptions analysis;
    // Of the zenith angles, cc, > 0; empty: the directions' (analysis.sigmas.directionCc).
    std::optional<double> sigmaZenithCc;
    HeightingOptions heighting;
    // Typed by the user: north and east (both or neither), m; the orientation, gon; the height, m.
    std::optional<double> north;
    std::optional<double> east;
    std::optional<double> orientation;
    std::optional<double> height;
    // heightOff[i] leaves StationSurvey::heights[i] out of the station's height; entries beyond
    // the end are on.
    std::vector<bool> heightOff;
};

enum class StationSource { Adjusted, Typed, CoordinateList, FieldBook };
enum class OrientationSource { Adjusted, Typed, FromSights, Instrument };
enum class HeightSource { KnownPoints, Typed, CoordinateList, FieldBook, None };

// The station as it was fixed.
struct StationFix {
    std::string name;
    StationSource source = StationSource::Adjusted;
    OrientationSource orientationSource = OrientationSource::Adjusted;
    HeightSource heightSource = HeightSource::None;
    // The position, m, its orientation (gon, [0, 400)) and its height (m), with the covariance
    // that the points are propagated from (m0 a posteriori or a priori as the analysis scales
    // it; 0 for what is held).
    StationState state;
    // Standard deviations of what was estimated: empty for what is typed or taken from the list
    // or the book (held fixed).
    std::optional<double> stdNorthMm, stdEastMm, stdOrientationCc, stdHeightMm;
    int orientationSights = 0;  // directions that gave a FromSights orientation
    // The analysis and where it started, with source Adjusted.
    std::optional<AdjustedStation> adjusted;
    // Why the sights did not fix the station when they were tried (the analysis' message), with
    // source CoordinateList or FieldBook; empty otherwise.
    std::string notAdjustedReason;
    std::optional<double> instrumentHeight;  // recorded for the set-up, m
};

// One known point's height of the station.
struct KnownHeight {
    std::string name;
    std::size_t point = 0;   // index into ReducedSetup::points
    double knownHeight = 0;  // of the list, m
    HeightDistance distanceKind = HeightDistance::Horizontal;
    double distance = 0;    // D, S or the distance from the station, m
    double horizontal = 0;  // D, m
    double zenith = 0;      // gon
    double instrumentHeight = 0;
    double targetHeight = 0;
    bool targetHeightRecorded = false;
    double dh = 0;             // m
    double stationHeight = 0;  // knownHeight - dh, m
    double sigmaMm = 0;        // of stationHeight
    bool used = true;
    StationHeightTest test;  // residual (mm), standardized, outlier
};

// A detail point.
struct SurveyedPoint {
    std::string name;
    std::string code;
    std::size_t point = 0;  // index into ReducedSetup::points
    double north = 0, east = 0;
    std::optional<double> height;
    double stdNorthMm = 0, stdEastMm = 0;
    std::optional<double> stdHeightMm;
    double horizontal = 0;  // D, m
};

// A known point read again: its surveyed position against the list's.
struct CheckPoint {
    std::string name;
    std::size_t point = 0;
    double north = 0, east = 0;  // surveyed
    std::optional<double> height;
    double knownNorth = 0, knownEast = 0;
    std::optional<double> knownHeight;
    // Surveyed minus known, mm; the height's with both heights.
    double dNorthMm = 0, dEastMm = 0;
    std::optional<double> dHeightMm;
};

// A sight without a distance.
struct DirectionOnly {
    std::string name;
    std::size_t point = 0;
    double bearing = 0;  // reading + orientation, gon, [0, 400)
};

struct StationSurvey {
    StationFix station;
    // The sights to known points as the analysis takes them: the points in field-book order,
    // each with its direction, then its side; knownPoint[i] is the reduced point of
    // knownSurvey.points[i]. Built whatever the station's source, so that "Usa" indices stay.
    Survey knownSurvey;
    std::vector<std::size_t> knownPoint;
    std::vector<KnownHeight> heights;   // field-book order; indices of heightOff
    StationHeightMean heightMean;       // over `heights`
    std::vector<SurveyedPoint> points;  // field-book order
    std::vector<CheckPoint> checks;
    std::vector<DirectionOnly> directionOnly;
    // What the listing tells beside the numbers (values assumed, points left out), one line
    // each.
    std::vector<std::string> notes;
    // As used.
    SightSigmas sigmas;
    HeightingOptions heighting;
};

// The survey from the set-up. `station` names it (empty: the set-up's own name); `coordinates`
// is a coordinates table (CoordinateColumn; no data row: no list). Linear in the set-up's points
// and the list's rows. Throws SurveyError:
//   Fault::BadApriori for a standard deviation that is not positive (analysis' CheckOptions and
//     the zenith's) or a refraction coefficient outside [-1, 1] (kBadRefractionMessage);
//   Fault::OutOfRange for a typed value that is not finite or lies beyond kMaxCoordinate (the
//     orientation kMaxAngleGon), and for a distance, an instrument or a target height of the
//     book beyond kMaxSide, naming the point: "Valore fuori dai limiti: la distanza inclinata di
//     201 (20000000) supera 10000000, oltre un rilievo piano!!";
//   Fault::MissingData for north without east or east without north (kHalfPositionMessage), for
//     a station that nothing fixes (NoStationMessage) and for an orientation that nothing gives
//     (NoOrientationMessage);
//   Fault::Conversion for a known point whose north or east in the list is not a number, naming
//     the row and the column;
//   Fault::ConflictingCoordinates for a sighted name in several rows with other coordinates;
//   the analysis' errors when the sights fix the station but it fails (no convergence).
// Example: a set-up of station 100 with sights to four known points with distances and to 120
// detail points gives source Adjusted, the height from the four, and 120 points.
StationSurvey SurveyFromStation(const StationSetup& setup, const ReducedSetup& reduced,
                                std::string_view station, const platform::TextGrid& coordinates,
                                const StationSurveyOptions& options);

inline constexpr std::string_view kBadRefractionMessage =
    "Il coefficiente di rifrazione k deve essere compreso tra -1 e 1!!";
inline constexpr std::string_view kHalfPositionMessage =
    "Indica sia il nord sia l'est della stazione, o nessuno dei due!!";

// "Le coordinate della stazione 100 non sono determinate: le letture a punti noti
// dell'elenco non bastano e n\xE9 l'elenco n\xE9 il libretto le riportano. Indica il nord e
// l'est della stazione!!"
std::string NoStationMessage(std::string_view station);
// "L'orientamento della stazione 100 non \xE8 determinato: nessuna direzione a un punto noto.
// Indica l'orientamento!!"
std::string NoOrientationMessage(std::string_view station);

}  // namespace ortix
