#pragma once

#include <string_view>

#include "Platform/Draw/Color.h"

namespace CountdownDesigns {

// The colour a design's colour string stands for: "#" and hexadecimal digits (3 to 8 of them,
// five or fewer written doubled), a list of numbers in parentheses (red, green and blue out of
// 255, then alpha out of 1), anything else opaque black. Never fails; components are not clamped.
Platform::Color colorFromString(std::string_view text);

}  // namespace CountdownDesigns
