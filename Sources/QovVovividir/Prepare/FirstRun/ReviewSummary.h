#pragma once

#include <string>

#include "Studio/Setup/PartSummary.h"

namespace QovVovividir {

// What a scene puts on screen in one line: the titles of its lines that are shown, leaving out
// the sound, in order, joined by " · "; empty when none is left.
std::string reviewSummary(const Studio::PartSummary& summary);

}  // namespace QovVovividir
