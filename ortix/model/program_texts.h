#pragma once

// The program's own title and version, which the window shows and the reports print.

#include <string_view>

namespace ortix {

inline constexpr std::string_view kTitleText = "COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO";
inline constexpr std::string_view kVersionText = "V. 2.1.1.2";

}  // namespace ortix
