/*
 * Turns field-book set-ups into printable output. SummariseSetups reduces each set-up with
 * ReduceSetup and keeps its counts and first and last points. SetupListing writes these summaries
 * as tab-separated text, and SetupListJson writes them as a JSON array. ReductionJson writes one
 * reduced set-up with its points. The JSON helpers append to a single output string through
 * JsonObject, so keys, nested arrays and Close must be written in order.
 */
#include "ortix/fieldbook/listing.h"

#include "platform/json.h"
#include "platform/numbers.h"

namespace ortix {
namespace {

using platform::JsonObject;

// Three decimals, so 1.55 is written "1.550".
const platform::FloatFormat kHeightFormat("0.000");

// Writes an explicit null instead of leaving the key out, so every object has the same keys.
void OptionalNumber(JsonObject& o, std::string_view key, const Recorded& value) {
    if (value) {
        o.Number(key, *value);
    } else {
        o.Null(key);
    }
}

// A set-up without a station has an empty name, which is written as null.
void Station(JsonObject& o, std::string_view station) {
    if (station.empty()) {
        o.Null("station");
    } else {
        o.String("station", station);
    }
}

// An array of objects, each written by `write` into a JsonObject indented by `indent`.
template <typename T, typename Write>
void Array(std::string& out, std::span<const T> items, int indent, const Write& write) {
    // Trace with indent 2 and two items: "[\n  {...},\n  {...}\n]". The closing bracket is
    // indented by indent minus 2, and with no items the result is "[]".
    out += "[";
    bool first = true;
    for (const T& item : items) {
        out += first ? "\n" : ",\n";
        first = false;
        out.append(static_cast<size_t>(indent), ' ');
        // Each object is written straight into out, after its separator and indent.
        JsonObject o(out, indent);
        write(o, item);
        o.Close();
    }
    if (!first) {
        out += "\n";
        out.append(static_cast<size_t>(indent > 2 ? indent - 2 : 0), ' ');
    }
    out += "]";
}

void Point(JsonObject& o, const ReducedPoint& p) {
    o.String("name", p.point);
    OptionalNumber(o, "horizontal_gon", p.horizontal);
    OptionalNumber(o, "zenith_gon", p.zenith);
    OptionalNumber(o, "slope_distance_m", p.slopeDistance);
    OptionalNumber(o, "horizontal_distance_m", p.horizontalDistance);
    OptionalNumber(o, "target_height_m", p.targetHeight);
    // Faces are built as raw text, for example "[1, 1]", because JsonObject is given no array call
    // here.
    std::string faces = "[";
    faces += platform::IntToStr(p.facesI);
    faces += ", ";
    faces += platform::IntToStr(p.facesII);
    faces += ']';
    o.Raw("faces", faces);
    o.Integer("rounds", p.rounds);
    OptionalNumber(o, "collimation_cc", p.collimationCc);
    OptionalNumber(o, "index_cc", p.indexCc);
    OptionalNumber(o, "spread_horizontal_cc", p.spreadHorizontalCc);
    OptionalNumber(o, "spread_zenith_cc", p.spreadZenithCc);
    OptionalNumber(o, "spread_distance_mm", p.spreadDistanceMm);
    std::string flags = "[";
    const char* separator = "";
    // Each flag text is JSON-escaped and separated by ", "; a point with no flags gets "[]".
    for (const std::string& text : FlagTexts(p.flags)) {
        flags += separator;
        platform::AppendJsonString(flags, text);
        separator = ", ";
    }
    flags += "]";
    o.Raw("flags", flags);
}

}  // namespace

std::vector<SetupSummary> SummariseSetups(const FieldBook& book,
                                          const ReductionTolerances& tolerances) {
    std::vector<SetupSummary> list;
    list.reserve(book.setups.size());
    for (size_t i = 0; i < book.setups.size(); ++i) {
        const StationSetup& setup = book.setups[i];
        // Each set-up is fully reduced only to count its points and flagged points.
        const ReducedSetup reduced = ReduceSetup(setup, tolerances);
        SetupSummary s;
        s.number = SetupNumber(i);
        s.station = setup.station;
        s.instrumentHeight = setup.instrumentHeight;
        s.sights = setup.sights.size();
        s.points = reduced.points.size();
        s.line = setup.line;
        s.flagged = reduced.flagged;
        // Without sights, firstPoint and lastPoint stay empty.
        if (!setup.sights.empty()) {
            s.firstPoint = setup.sights.front().point;
            s.lastPoint = setup.sights.back().point;
        }
        list.push_back(s);
    }
    return list;
}

std::string SetupListing(std::span<const SetupSummary> setups) {
    std::string out;
    for (const SetupSummary& s : setups) {
        out += platform::IntToStr(s.number);
        out += '\t';
        out += s.station;
        out += '\t';
        // The field is left empty rather than dropped, so the columns stay in place, as in
        // "2\tS2\t\t0\t0\t9".
        if (s.instrumentHeight) {
            kHeightFormat.AppendTo(out, *s.instrumentHeight);
        }
        out += '\t';
        out += platform::IntToStr(static_cast<long long>(s.sights));
        out += '\t';
        out += platform::IntToStr(static_cast<long long>(s.points));
        out += '\t';
        out += platform::IntToStr(static_cast<long long>(s.line));
        out += '\n';
    }
    return out;
}

std::string SetupListJson(std::span<const SetupSummary> setups) {
    std::string out;
    Array(out, setups, 2, [](JsonObject& o, const SetupSummary& s) {
        o.Integer("setup", s.number);
        Station(o, s.station);
        OptionalNumber(o, "instrument_height", s.instrumentHeight);
        o.Integer("sights", static_cast<long long>(s.sights));
        o.Integer("points", static_cast<long long>(s.points));
        o.Integer("line", static_cast<long long>(s.line));
        o.Integer("flags", static_cast<long long>(s.flagged));
    });
    return out;
}

std::string ReductionJson(int setupNumber, const ReducedSetup& reduced) {
    std::string out;
    JsonObject o(out, 0);
    o.Integer("setup", setupNumber);
    Station(o, reduced.station);
    OptionalNumber(o, "instrument_height", reduced.instrumentHeight);
    OptionalNumber(o, "collimation_cc", reduced.collimationCc);
    OptionalNumber(o, "index_cc", reduced.indexCc);
    // Key writes only the key; Array then appends the points array as its value at indent 4,
    // before Close ends the object.
    o.Key("points");
    Array(out, std::span<const ReducedPoint>(reduced.points), 4, Point);
    o.Close();
    return out;
}

}  // namespace ortix
