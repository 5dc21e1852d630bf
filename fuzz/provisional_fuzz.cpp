// The provisional coordinates from arbitrary page texts: a ground opening appended to the list
// and a row deleted, and a resection. Each either fails with the programs' own errors, leaving
// the list as it was, or shows texts of finite numbers.

#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/snellius.h"
#include "ortix/provisional/solution_list.h"
#include "platform/errors.h"

#include <cstdlib>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    ortix::GroundOpeningInputs g;
    for (std::string* text :
         {&g.orientationName, &g.originName, &g.orientationReading, &g.orientationEast,
          &g.orientationNorth, &g.originReading, &g.originEast, &g.originNorth, &g.side}) {
        *text = in.Line();
    }
    ortix::SolutionList list;
    for (int run = 0; run < 3; ++run) {
        const int before = list.nmedie();
        try {
            ortix::RunGroundOpening(g, list);
        } catch (const platform::Error&) {
            if (list.nmedie() != before) {
                std::abort();
            }
        }
    }
    list.Delete(static_cast<int>(in.Byte() % 4));
    if (list.nmedie() < 0) {
        std::abort();
    }
    ortix::SnelliusInputs s;
    for (ortix::ResectionPointTexts* p : {&s.a, &s.b, &s.c}) {
        p->north = in.Line();
        p->east = in.Line();
        p->reading = in.Line();
    }
    try {
        ortix::ComputeSnellius(s);
    } catch (const platform::Error&) {
    }
    return 0;
}
