#pragma once

#include <string>
#include <string_view>

#include "Platform/Draw/Color.h"

namespace LocalServices {

// The pictures of the local library, drawn when the services start: 1920 × 1080, a flat colour
// with a line of white text, so that whoever tries the app sees which item they show.

// A PNG file of the colour with the text; none of it, for a text-free picture, when the text
// is empty.
std::string slidePng(Platform::Color colour, std::string_view text);
// A JPEG file of the colour with the text.
std::string stillJpeg(Platform::Color colour, std::string_view text);
// A PNG file clear but for a dark band with the text across its lower third.
std::string lowerThirdPng(std::string_view text);

}  // namespace LocalServices
