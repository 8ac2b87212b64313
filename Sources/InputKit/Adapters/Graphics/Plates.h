#pragma once

#include <cstdint>
#include <string>

#include "Platform/Draw/Color.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/Geometry.h"

namespace InputKit::Plates {

// The system's own simple graphics: the band of a lower third or a message (a dark rounded
// plate from the picture's left edge, a coloured strip at that edge, a large first line and an
// optional smaller second line) and the plain countdown plate. Sizes are pixels at scale 1 times
// the scale given: the band is 160 high and at most 960 wide, the countdown plate is laid out
// for 700 × 300. Lines never wrap: a line too wide shrinks, and at last is cut short with "…".
// Positions are given with y pointing up from the picture's lower-left corner. Nothing keeps
// state, so pictures may be drawn on several threads at once, each with its own context.

inline constexpr Platform::Color white{0.96, 0.96, 0.96, 1};
inline constexpr Platform::Color soft{0.78, 0.78, 0.82, 1};
inline constexpr Platform::Color plate{0.05, 0.05, 0.08, 0.85};
inline constexpr Platform::Color edge{1, 0.3, 0.24, 1};

inline constexpr const char* heading = "Service starts in";

// The band of a name and a title (or of a message's first and second line) at the top of a
// picture `height` pixels high; the second line shows when the title holds more than spaces
// and tabs.
void band(const std::string& name, const std::string& title, double scale,
          Platform::DrawContext& context, int height);

// The time text of the countdown plate: "m:ss" below an hour, "h:mm:ss" from an hour on,
// hours and minutes unlimited; negative seconds count as 0.
std::string time(std::int64_t secondsLeft);

// The countdown plate filling `rect` (y up), with the heading over `text`.
void countdown(const std::string& text, const Platform::Rect& rect, double scale,
               Platform::DrawContext& context);

}  // namespace InputKit::Plates
