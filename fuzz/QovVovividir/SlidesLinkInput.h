// The reader of a pasted presentation link over one input: it gives an id or nothing, never a
// crash; an id it gives is at least 20 letters, digits, "-" and "_", and reads back as itself
// from the plainest link that holds it. True when the bytes read as a link. Shared by the fuzz
// target and the bounded random test.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "QovVovividir/Slides/GoogleSlides.h"

namespace QovVovividir {

inline bool readSlidesLink(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  const std::optional<std::string> id = GoogleSlides::id(bytes);
  if (!id) return false;
  require(id->size() >= 20);
  require(std::all_of(id->begin(), id->end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_';
  }));
  require(GoogleSlides::id("https://docs.google.com/presentation/d/" + *id) == id);
  return true;
}

}  // namespace QovVovividir
