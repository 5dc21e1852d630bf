// The survey from a station: the first byte chooses SDR, Pregeo or GSI, the second the options
// (bit 0 no curvature, bit 1 the orientation typed, bit 2 the height typed, bit 3 the position
// typed, the high four bits the refraction coefficient), then a coordinate list up to a line
// "%%" and the field book after it. Every set-up is computed with what it shows: the listing,
// the JSON text and the three files of points; no number that is shown may be non-finite.

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/pregeo_field_book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/station/point_exports.h"
#include "ortix/station/station_report.h"
#include "ortix/station/station_survey.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tools/ortix_cli/points_command.h"

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_input.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckFinite(const std::optional<double>& value) {
    Check(!value || std::isfinite(*value));
}

void CheckSurvey(const ortix::ReducedSetup& reduced, const ortix::StationSurvey& s) {
    const ortix::StationState& st = s.station.state;
    Check(std::isfinite(st.north) && std::isfinite(st.east));
    Check(st.orientation >= 0 && st.orientation < 400);
    CheckFinite(st.height);
    CheckFinite(s.station.stdNorthMm);
    CheckFinite(s.station.stdHeightMm);
    Check(s.points.size() + s.checks.size() + s.directionOnly.size() <= reduced.points.size());
    for (const ortix::SurveyedPoint& p : s.points) {
        Check(std::isfinite(p.north) && std::isfinite(p.east));
        Check(p.stdNorthMm >= 0 && p.stdEastMm >= 0);
        CheckFinite(p.height);
        CheckFinite(p.stdHeightMm);
        Check(p.height.has_value() == p.stdHeightMm.has_value());
    }
    for (const ortix::KnownHeight& h : s.heights) {
        Check(std::isfinite(h.stationHeight) && h.sigmaMm >= 0);
        CheckFinite(h.test.standardized);
    }
    Check(!ortix::StationReportLines("libretto", 1, s).empty());
    Check(!ortix::cli::StationSurveyJson(s).empty());
    Check(!ortix::PointsCsvText(s.points, ortix::kItalianCsv).empty());
    Check(!ortix::PointsDxfText(s.points).empty());
    try {
        ortix::PointsAspText(s.points);
    } catch (const ortix::SurveyError& e) {
        Check(e.Code() == ortix::Fault::CommaInName);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    static constexpr ortix::FieldBookReader kReaders[] = {
        ortix::ReadSdrFieldBook, ortix::ReadPregeoFieldBook, ortix::ReadGsiFieldBook};
    const ortix::FieldBookReader reader = kReaders[in.Byte() % 3];
    const unsigned bits = in.Byte();
    ortix::StationSurveyOptions options;
    options.heighting.curvature = (bits & 1) == 0;
    options.heighting.refraction = static_cast<double>(bits >> 4) / 8 - 1;
    if (bits & 2) {
        options.orientation = 0;
    }
    if (bits & 4) {
        options.height = 100;
    }
    if (bits & 8) {
        options.north = 1000;
        options.east = 2000;
    }
    const std::string_view rest = in.Rest();
    const std::size_t split = rest.find("\n%%\n");
    platform::TextGrid list = ortix::NewTable(ortix::kCoordinateTitles, 0);
    std::string text(rest);
    if (split != std::string_view::npos) {
        // A coordinate part that is no coordinate list is refused with a message; the survey then
        // runs with no known points, as the page does after such a file.
        const int rowsBefore = list.RowCount();
        try {
            ortix::ReadCoordinates(rest.substr(0, split), list);
        } catch (const platform::Error&) {
            Check(list.RowCount() == rowsBefore);
        }
        text = std::string(rest.substr(split + 4));
    }
    std::optional<ortix::FieldBook> book;
    try {
        book = reader(platform::SplitLineViews(text), {});
    } catch (const platform::Error&) {
        return 0;
    }
    Check(book.has_value());
    for (const ortix::StationSetup& setup : book->setups) {
        const ortix::ReducedSetup reduced = ortix::ReduceSetup(setup);
        try {
            CheckSurvey(reduced,
                        ortix::SurveyFromStation(setup, reduced, setup.station, list, options));
        } catch (const platform::Error&) {
        }
    }
    return 0;
}
