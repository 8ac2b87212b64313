#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace OutputKit::PresetNames {

// The three presets of the picture and of the sound share their raw values and names.
inline constexpr std::array<std::string_view, 3> rawValues{"good", "high", "best"};
inline constexpr std::array<std::string_view, 3> names{"Good", "High", "Best"};

// The position of the preset whose raw value is exactly the text (letter case counts).
inline std::optional<int> position(std::string_view rawValue) {
  for (int each = 0; each < static_cast<int>(rawValues.size()); ++each) {
    if (rawValues[static_cast<std::size_t>(each)] == rawValue) return each;
  }
  return std::nullopt;
}

}  // namespace OutputKit::PresetNames
