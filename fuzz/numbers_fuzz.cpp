// Number texts: any text either converts or is refused with ConversionError; a converted number,
// and any double at all, formats in every pattern the programs use to a text that converts back
// to within the pattern's rounding (or is refused as an arithmetic error, never written).

#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_input.h"

namespace {

void CheckFormats(double value) {
    static const platform::FloatFormat formats[] = {
        platform::FloatFormat("0.0000"),   platform::FloatFormat("0.00000"),
        platform::FloatFormat("0.000000"), platform::FloatFormat("0.00000000"),
        platform::FloatFormat("0.000"),    platform::FloatFormat("0.####")};
    for (const platform::FloatFormat& f : formats) {
        std::string text;
        try {
            text = f(value);
        } catch (const platform::ArithmeticError&) {
            continue;  // a NaN, an infinity or an overflow is never shown
        }
        double back = 0;
        if (!platform::TryStrToFloat(text, back)) {
            std::abort();  // a written number that does not read back
        }
        const double step = std::pow(10.0, -f.MaxDecimals());
        if (!(std::fabs(back - value) <= step + std::fabs(value) * 1e-14)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    try {
        value = platform::StrToFloat(text);
        CheckFormats(value);
    } catch (const platform::ConversionError&) {
    }
    if (size >= sizeof(double)) {
        std::memcpy(&value, data, sizeof(double));
        CheckFormats(value);
    }
    return 0;
}
