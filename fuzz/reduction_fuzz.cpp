// The field-book readers and the reduction of faces and rounds: the first byte chooses SDR,
// Pregeo or GSI, the next four the tolerances, the rest is the file. Every set-up is reduced, its
// table, report and JSON formed, and what the reduction promises is checked.

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/listing.h"
#include "ortix/fieldbook/pregeo_field_book.h"
#include "ortix/fieldbook/reading_table.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/fieldbook/reduction_report.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_input.h"

namespace {

// Aborting turns a broken promise into a crash that libFuzzer records together with the input that
// caused it.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reduces one set-up and checks the partition: each reduced point owns a consecutive block of
// readings, and the blocks cover every sight once, in file order.
void CheckSetup(const ortix::StationSetup& setup, const ortix::ReductionTolerances& tolerances) {
    const ortix::ReducedSetup r = ortix::ReduceSetup(setup, tolerances);
    Check(r.sights == setup.sights.size());
    Check(r.readings.size() == setup.sights.size());
    Check(r.points.size() <= setup.sights.size());
    size_t readings = 0;
    size_t flagged = 0;
    // Marks each sight index as it is claimed, so a sight listed under two points fails.
    std::vector<bool> used(setup.sights.size(), false);
    for (const ortix::ReducedPoint& p : r.points) {
        Check(p.readingCount > 0);
        // Blocks start where the previous one ended: points with 3 and 2 readings must start at 0
        // and at 3.
        Check(p.firstReading == readings);
        readings += p.readingCount;
        Check(static_cast<size_t>(p.facesI + p.facesII) == p.readingCount);
        // A round needs one face of each kind: 2 face-I and 3 face-II readings give 3 rounds.
        Check(p.rounds == std::max(p.facesI, p.facesII));
        size_t previous = 0;
        for (const size_t j : r.ReadingsOf(p)) {
            Check(j < setup.sights.size() && !used[j] && setup.sights[j].point == p.point);
            Check(j >= previous);  // file order within the point
            used[j] = true;
            previous = j;
        }
        if (p.horizontal) {
            Check(*p.horizontal >= 0 && *p.horizontal < 400);
        }
        for (const auto& v :
             {p.zenith, p.slopeDistance, p.horizontalDistance, p.collimationCc, p.indexCc,
              p.spreadHorizontalCc, p.spreadZenithCc, p.spreadDistanceMm}) {
            Check(!v || std::isfinite(*v));
        }
        // Spreads are ranges of repeated readings, so none may be negative.
        for (const auto& spread : {p.spreadHorizontalCc, p.spreadZenithCc, p.spreadDistanceMm}) {
            Check(!spread || *spread >= 0);
        }
        flagged += p.flags != 0 ? 1 : 0;
    }
    // With `used`, this proves that every sight lies in exactly one point.
    Check(readings == setup.sights.size());
    Check(flagged == r.flagged);

    platform::TextGrid table = ortix::NewReadingTable();
    Check(ortix::FillReadingTable(setup, r, table));
    Check(table.RowCount() == static_cast<int>(r.points.size()) + 1);
    Check(!ortix::ReductionReportLines("libretto", 1, setup, r).empty());
    Check(!ortix::ReductionJson(1, r).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // The first byte modulo 3 picks the reader: 0 is SDR, 1 is Pregeo and 2 is GSI.
    static constexpr ortix::FieldBookReader kReaders[] = {
        ortix::ReadSdrFieldBook, ortix::ReadPregeoFieldBook, ortix::ReadGsiFieldBook};
    const ortix::FieldBookReader reader = kReaders[in.Byte() % 3];
    ortix::ReductionTolerances tolerances;
    // Each tolerance is one byte, 0 to 255, and 0 once the input runs out.
    tolerances.collimationCc = in.Byte();
    tolerances.indexCc = in.Byte();
    tolerances.directionCc = in.Byte();
    tolerances.distanceMm = in.Byte();
    const std::string text(in.Rest());
    std::optional<ortix::FieldBook> book;
    try {
        book = reader(platform::SplitLineViews(text), {});
    } catch (const platform::Error&) {
        return 0;
    }
    Check(book.has_value());
    // `line` is not reset between set-ups, so the order check spans the whole book.
    size_t line = 0;
    for (const ortix::StationSetup& setup : book->setups) {
        for (const ortix::Reading& s : setup.sights) {
            Check(s.line >= line);  // strict file order
            line = s.line;
            Check(!s.horizontal || std::isfinite(*s.horizontal));
            Check(!s.zenith || std::isfinite(*s.zenith));
        }
        CheckSetup(setup, tolerances);
    }
    const std::vector<ortix::SetupSummary> summary = ortix::SummariseSetups(*book, tolerances);
    Check(summary.size() == book->setups.size());
    // The listing and JSON results are discarded; they are built only to exercise the formatting.
    ortix::SetupListing(summary);
    ortix::SetupListJson(summary);
    return 0;
}
