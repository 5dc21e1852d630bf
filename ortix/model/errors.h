#pragma once

// The survey's own failures, told apart by a code beside their Italian message.
//
// A SurveyError is a platform::UserMessage, so the window shows it in a message box and the
// command-line tools print it, exactly as any other message of the programs; tests and callers
// that must react to one failure in particular compare Code() instead of the text.

#include "platform/errors.h"

#include <string>

namespace ortix {

enum class Fault {
    // Reading the input
    MissingData,       // fewer than two known points with observations, no P0
    Conversion,        // "Errore di conversione Stringa!!": a text that is not a number
    MissingStation,    // "Inserisci il nome della Stazione!!"
    EmptyFile,         // a file with no line, or with no header where one is needed
    UnknownFormat,     // a file extension that no reader takes
    UnknownAngleUnit,  // an SDR header whose angle unit is not gon, degrees or mils
    NoReadings,        // the station has no reading in the field book
    NoPairs,           // no reading of the station has coordinates
    MalformedRecord,   // a record or word of a field book that cannot be read (a GSI word)
    SeveralSetups,     // the station was set up more than once and no set-up was chosen
    NoSuchSetup,       // a set-up number the field book does not have, or of another station
    // The adjustment
    ZeroDistance,        // the provisional point lies on a known point that carries an observation
    Singular,            // the normal equations have no unique solution
    NoRedundancy,        // no degree of freedom: the mean errors cannot be estimated
    TooFewObservations,  // fewer observations than unknowns: the point is not fixed
    OutOfRange,          // a value beyond what a survey can hold: an angle, a negative side, ...
    ConflictingCoordinates,  // two coordinates rows of one sighted name with other values
    TooManyRows,             // more rows than a table can hold
    CommaInName,   // a point's or the station's name with a comma, which no file could read back
    CommaInField,  // another field with a comma where a comma-separated file needs one field
    // Provisional coordinates
    NoPointsChosen,       // "Scegli i punti da calcolare!!": O or P not chosen
    NoMeasuredSide,       // "Occorre almeno un lato misurato!!": the side P-S is 0
    NegativeSide,         // the side P-S is negative
    CoincidentPoints,     // O and P have the same coordinates (D = 0)
    NoTriangle,           // |d * sin ALFA / D| >= 1: the side is too long for the angle
    AnglesOverFlat,       // ALFA + EPSILON above 200 gon: no triangle agrees with the readings
    NoSecondStation,      // a second ground-opening station asked of data that fix only one
    UnknownPoint,         // a name that no known point has
    SameResectionPoints,  // two of a, b, c have the same coordinates
    PointsInLine,         // ALFA or BETA with |sin| <= 0.001: a in line with b or c from p
    DangerCircle,         // p on the circle through a, b and c: no unique position
    DueEastOrWest,        // a, b or c due east or west of p: a bearing tangent is infinite
    CheckPointsInLine,    // b and c in one line from p: the check north divides by zero
    // The weighted analysis
    NoConvergence,         // the iterations did not bring the correction below the threshold
    BadApriori,            // an a priori standard deviation or the confidence level out of range
    NegativeObservedSide,  // a measured side below zero
};

class SurveyError : public platform::UserMessage {
  public:
    SurveyError(Fault code, const std::string& text) : UserMessage(text), code_(code) {}
    Fault Code() const { return code_; }

  private:
    Fault code_;
};

}  // namespace ortix
