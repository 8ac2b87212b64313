#pragma once

#include <string>

#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// The second line of a saved input's row on the Sources page: what the input is, from its kind
// and the fields that tell such inputs apart (a switcher's role, a video's looping, pictures or
// a PDF, a web page's host, an app's name).
std::string describe(const Studio::SavedInput& input);

// The words of a hide-black delay in seconds: "Never hide" for 0, whole milliseconds and " ms"
// below a second, whole seconds and " s" from one on, each rounded half away from zero.
std::string blackWords(double seconds);

}  // namespace QovVovividir
