#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "OutputKit/Recorder/QualityChoice.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// What the picture's and the sound's presets share: three presets, good, high and best in that
// order, with the same raw values and names, high recommended. A preset is its position. A
// preset type derives from GoodHighBest of itself, makes GoodHighBest its friend, has a private
// constructor from the position and lists `allCases` (a member of a type that needs the preset
// complete).
template <class Preset>
class GoodHighBest : public QualityChoiceTexts<Preset> {
 public:
  static const Preset good;
  static const Preset high;
  static const Preset best;

  static Preset recommended() { return Preset::high; }
  // Exactly "good", "high" or "best" (letter case counts); any other text gives nothing.
  static std::optional<Preset> fromRawValue(std::string_view text) {
    for (const Preset preset : Preset::allCases) {
      if (preset.rawValue() == text) return preset;
    }
    return std::nullopt;
  }

  std::string_view rawValue() const { return rawValues[position()]; }
  std::string_view name() const { return names[position()]; }

  bool operator==(const GoodHighBest&) const = default;
  // A preset is its position, which also gives its hash.
  static constexpr auto description() {
    return StreamBase::describe(
        StreamBase::field<Preset, int>("position", &GoodHighBest::position_));
  }

 protected:
  constexpr explicit GoodHighBest(int position) : position_(position) {}
  // 0, 1 or 2.
  std::size_t position() const { return static_cast<std::size_t>(position_); }

 private:
  static constexpr std::array<std::string_view, 3> rawValues{"good", "high", "best"};
  static constexpr std::array<std::string_view, 3> names{"Good", "High", "Best"};

  int position_;
};

template <class Preset>
inline constexpr Preset GoodHighBest<Preset>::good{0};
template <class Preset>
inline constexpr Preset GoodHighBest<Preset>::high{1};
template <class Preset>
inline constexpr Preset GoodHighBest<Preset>::best{2};

}  // namespace OutputKit
