#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace CountdownDesigns {

// How much a design may ask of the drawing. Designs come from the network: a count that never
// ends, or a length beyond what Cairo's fixed-point coordinates hold (its arcs, dashes and
// tessellation then run for seconds or stop the program), is refused on reading, and the
// renderer draws nothing for a shape that goes beyond these limits anyway.
namespace DrawingLimits {

// The most rays or orbits, circles or stars, and grid lines one layer may draw, and the
// smallest grid step and dash pattern.
inline constexpr std::int64_t largestCount = 10'000;
inline constexpr double smallestStep = 1;
// The largest position, size, radius, half-axis, width or step, in design units (1920 make the
// picture's width), in either direction.
inline constexpr double largestLength = 100'000;
// The largest size of a text or number: a few times the picture's height.
inline constexpr double largestTextSize = 4'000;
// The largest factor that scales a size into a length (a number's baseline offset).
inline constexpr double largestFactor = 100;

// Finite, and no further from 0 than the limit.
inline bool within(double value, double limit) { return std::abs(value) <= limit; }
inline bool isDrawableLength(double value) { return within(value, largestLength); }

inline constexpr std::string_view lengthRefusal = "a length beyond 100,000 units";
inline constexpr std::string_view textSizeRefusal = "a text size beyond 4,000 units";
inline constexpr std::string_view factorRefusal = "a factor beyond 100";

}  // namespace DrawingLimits

}  // namespace CountdownDesigns
