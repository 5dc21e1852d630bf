// A known-points file through the whole road of "Calcola" and "Salva Risultati": the reader, the
// adjustment with its texts, the report from the page's tables and the report streamed from the
// numbers, which must be the same bytes. Failures are the programs' own errors, nothing else.

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/adjustment_report.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/program_texts.h"
#include "platform/errors.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ortix::StationInput station;
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
    try {
        ortix::ParseKnownPoints(bytes, station, knownPoints);
    } catch (const platform::Error&) {
        return 0;
    }
    // A line gives at most six copies of its text (a line without commas repeats itself in
    // every field) with five commas and a line end: memory stays within a small multiple of the
    // file.
    if (ortix::FormatKnownPoints(station, knownPoints).size() > 7 * size + 64) {
        std::abort();
    }
    ortix::AdjustmentTexts texts = ortix::NewAdjustmentTexts();
    std::string fromPage;
    try {
        ortix::RunAdjustment(knownPoints, station, texts);
        platform::TextGrid copy = knownPoints;
        fromPage = ortix::BuildAdjustmentReport(ortix::kTitleText, ortix::kVersionText, station,
                                                copy, texts);
    } catch (const platform::Error&) {
        return 0;
    }
    const ortix::Adjustment adjustment = ortix::AdjustTable(knownPoints, station);
    ortix::AdjustmentTexts fields;
    ortix::WriteResultTexts(adjustment, fields);
    const ortix::KnownPointRows points(adjustment);
    const ortix::EquationRows equations(adjustment);
    const ortix::AdjustedObservationRows observations(adjustment);
    std::string streamed;
    ortix::WriteAdjustmentReport(
        {ortix::kTitleText, ortix::kVersionText, station, points, fields, equations, observations},
        [&streamed](std::string_view piece) { streamed.append(piece); });
    if (streamed != fromPage) {
        std::abort();
    }
    return 0;
}
