#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {

// The texts of an enumeration without payloads whose JSON form is its case name as a string:
// one table gives both directions, and reading any other text fails as data corrupted.
//
// Each enumeration keeps its one table beside it, in its own header, as the specialisation of
// `caseTexts` below; Codec<Enum> then reads and writes it through the table:
//
//   enum class Fit { fit, fill };
//   template <>
//   inline constexpr auto StreamBase::caseTexts<Fit> =
//       StreamBase::makeCaseTexts<Fit>("Fit", {{Fit::fit, "fit"}, {Fit::fill, "fill"}});
//
// ("Fit" names the type in the refusal of an unknown text.) A table that names a case or a
// text twice does not build.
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

  // Every case, in the table's order: for the lists of all cases an enumeration offers.
  constexpr std::array<Enum, count> values() const {
    std::array<Enum, count> all{};
    for (std::size_t index = 0; index < count; ++index) all[index] = cases[index].first;
    return all;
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

// The table of an enumeration's texts; an enumeration without one has none (null).
template <class Enum>
inline constexpr std::nullptr_t caseTexts = nullptr;

template <class Enum>
concept HasCaseTexts =
    std::is_enum_v<Enum> && !std::is_null_pointer_v<std::remove_cv_t<decltype(caseTexts<Enum>)>>;

// A table from its cases, counted; a case or a text named twice stops the constant evaluation.
template <class Enum, std::size_t count>
constexpr CaseTexts<Enum, count> makeCaseTexts(
    std::string_view typeName, const std::pair<Enum, std::string_view> (&cases)[count]) {
  CaseTexts<Enum, count> texts{typeName, {}};
  for (std::size_t index = 0; index < count; ++index) {
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      if (cases[earlier].first == cases[index].first ||
          cases[earlier].second == cases[index].second) {
        throw "a case or a text is named twice";
      }
    }
    texts.cases[index] = cases[index];
  }
  return texts;
}

}  // namespace StreamBase
