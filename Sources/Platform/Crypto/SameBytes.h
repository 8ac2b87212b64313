#pragma once

#include <string_view>

namespace Platform {

// Whether the two texts hold the same bytes, taking the same time wherever they first differ:
// for comparing a typed secret's digest with the stored one, where an early exit would tell how
// much of the guess was right. Texts of different lengths are unequal at once; the length of a
// digest is no secret.
bool sameBytesInConstantTime(std::string_view one, std::string_view other);

}  // namespace Platform
