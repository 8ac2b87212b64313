#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {

// The texts of an enumeration without payloads whose JSON form is its case name as a string:
// one table gives both directions, and reading any other text fails as data corrupted.
template <class Enum, std::size_t count>
struct CaseTexts {
  std::string_view typeName;
  std::array<std::pair<Enum, std::string_view>, count> cases;

  constexpr std::string_view text(Enum value) const {
    for (const auto& [candidate, name] : cases) {
      if (candidate == value) return name;
    }
    return {};
  }

  // The case named exactly by the text; otherwise absent.
  constexpr std::optional<Enum> value(std::string_view text) const {
    for (const auto& [candidate, name] : cases) {
      if (name == text) return candidate;
    }
    return std::nullopt;
  }

  Json encode(Enum value) const { return Json(text(value)); }

  Enum decode(const Decoder& decoder) const {
    const std::string written = decoder.string();
    const auto found = value(written);
    if (!found) {
      decoder.fail(
          DecodingError::Kind::dataCorrupted,
          "Cannot initialize " + std::string(typeName) + " from invalid String value " + written);
    }
    return *found;
  }
};

}  // namespace StreamBase
