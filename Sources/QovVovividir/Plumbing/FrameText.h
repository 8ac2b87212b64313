#pragma once

#include <QRect>

#include <optional>
#include <string>
#include <string_view>

namespace QovVovividir {

// A window's frame as the text kept in the user's settings: "{{x, y}, {w, h}}", origin and size
// in braces, in Qt's screen coordinates (device-independent pixels, origin at the top-left of
// the primary screen).
namespace FrameText {

// No coordinate or size beyond this is a real screen's; larger numbers read as no frame, which
// also keeps every sum of them inside an int.
inline constexpr int largest = 1'000'000;

std::string write(const QRect& frame);

// The frame the text holds, or none when it holds none: another form, a negative size, a
// number past `largest` or not a plain decimal (no exponents, NaN or infinity). Fractions are
// rounded to whole pixels. Reads at most a short text's length and never throws.
std::optional<QRect> read(std::string_view text);

}  // namespace FrameText
}  // namespace QovVovividir
