#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

// UTF-8 texts compared as Unicode text: canonically equivalent texts are equal, such as "é"
// written as one code point and as "e" followed by a combining acute accent. Texts that are
// already in composed form (all ASCII text, and nearly all typed text) are compared and hashed
// without allocating; others are composed first. Ill-formed UTF-8 compares as if each
// ill-formed sequence were U+FFFD, unless the bytes are equal.
bool canonicallyEqual(std::string_view a, std::string_view b);

// A hash that agrees with `canonicallyEqual`.
std::size_t canonicalHash(std::string_view text);

}  // namespace Platform
