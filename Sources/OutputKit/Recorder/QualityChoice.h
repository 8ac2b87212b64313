#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace OutputKit {

// What every choice of quality offers the operator: a closed, ordered set of presets with
// text raw values (`allCases`, `fromRawValue`, `rawValue`), one of them recommended, each with
// a short name, a one-line meaning, and the derived `id` and `title`.
template <class T>
concept QualityChoice = std::equality_comparable<T> &&
    requires(const T& choice, std::string_view text) {
  { T::allCases.size() } -> std::convertible_to<std::size_t>;
  { T::recommended() } -> std::same_as<T>;
  { T::fromRawValue(text) } -> std::same_as<std::optional<T>>;
  { choice.rawValue() } -> std::convertible_to<std::string_view>;
  { choice.name() } -> std::convertible_to<std::string_view>;
  { choice.meaning() } -> std::convertible_to<std::string_view>;
  { choice.id() } -> std::same_as<std::string>;
  { choice.title() } -> std::same_as<std::string>;
};

// The members a quality choice derives from its raw value, its name and the recommended preset.
template <class Choice>
class QualityChoiceTexts {
 public:
  // The raw value.
  std::string id() const { return std::string(self().rawValue()); }
  // The name, with " (recommended)" after it for the recommended preset.
  std::string title() const {
    std::string title(self().name());
    if (self() == Choice::recommended()) title += " (recommended)";
    return title;
  }

  bool operator==(const QualityChoiceTexts&) const = default;

 private:
  const Choice& self() const { return static_cast<const Choice&>(*this); }
};

}  // namespace OutputKit
