#pragma once

#include <functional>
#include <string>
#include <utility>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// The shape shared by the identities that are plain texts: compared exactly (letter case
// included), hashed over the text, written as a bare JSON string. `Self` keeps each identity
// its own type, so a scene's identity can never be passed where a layer's is expected.
template <class Self>
struct TextIdentity {
  std::string rawValue;

  TextIdentity() = default;
  explicit TextIdentity(std::string rawValue_) : rawValue(std::move(rawValue_)) {}

  friend bool operator==(const Self& a, const Self& b) { return a.rawValue == b.rawValue; }
  friend auto operator<=>(const Self& a, const Self& b) { return a.rawValue <=> b.rawValue; }

  Json encode() const { return Json(rawValue); }
  static Self decode(const Decoder& decoder) { return Self(decoder.string()); }
};

template <class Self>
struct TextIdentityHash {
  std::size_t operator()(const Self& identity) const noexcept {
    return std::hash<std::string>{}(identity.rawValue);
  }
};

}  // namespace StreamBase
