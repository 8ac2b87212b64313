/*
 * Makes the Sources page's short texts from plain values: describe words a saved input by its
 * kind, and blackWords words a delay through the helper whole.
 */
#include "QovVovividir/Prepare/Sources/SourcesPageWords.h"

#include <cmath>
#include <cstdio>

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

// A whole number as digits, however large: the delay shown may be any stored value.
std::string whole(double value) {
  // The largest double has 309 digits, so the text fits with its sign and closing null.
  char digits[400];
  // Rounded first because %.0f alone takes a half to the even number: 2.5 would give 2, here it
  // gives 3.
  std::snprintf(digits, sizeof digits, "%.0f", std::round(value));
  return digits;
}

}  // namespace

std::string describe(const Studio::SavedInput& input) {
  switch (input.kind) {
    case Kind::camera:
      return input.who && input.who->role == InputKit::InputRole::switcher ? "A switcher's output"
                                                                           : "Camera";
    case Kind::sound:
      return "Sound only";
    case Kind::image:
      return "Image";
    case Kind::file:
      return input.loops.value_or(false) ? "Video file, plays again at its end"
                                         : "Video file, holds its last picture";
    case Kind::pages:
      return input.pictures ? "Pages, one at a time" : "PDF, one page at a time";
    case Kind::webPage:
      return "Web page, " + (input.url ? input.url->host().value_or("") : "");
    case Kind::ndi:
      return "NDI\u00ae source on your network";
    case Kind::appSound:
      return "Sound only, from " + input.deviceName;
    case Kind::screen:
      // Leaves the switch for the return below it, so the function ends in a text on this path
      // too.
      break;
  }
  return "This computer's screen";
}

std::string blackWords(double seconds) {
  if (seconds == 0) return "Never hide";
  // 0.25 gives "250 ms", while 1.5 takes the line below and gives "2 s".
  if (seconds < 1) return whole(seconds * 1000) + " ms";
  return whole(seconds) + " s";
}

}  // namespace QovVovividir
