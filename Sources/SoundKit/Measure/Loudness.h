#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "StreamBase/Values/Describe.h"

namespace SoundKit {

// One reading of the program's loudness, in LUFS.
struct Loudness {
  // The verdict shown to the operator.
  enum class Word { tooQuiet, good, tooLoud };

  Word word;
  // Short-term loudness of the last 3 s, at least -70.
  double recent;
  // Gated loudness since the service began, at least -70.
  double service;

  // The loudness the program aims for; the meter itself does not use it.
  static constexpr double aim = -16;
  static constexpr double quietBelow = -23;
  static constexpr double quietSeconds = 10;
  static constexpr double loudAbove = -10;
  static constexpr double loudSeconds = 5;
  // The reading before anything is measured.
  static const Loudness silence;

  bool operator==(const Loudness&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("word", &Loudness::word), field("recent", &Loudness::recent),
                                field("service", &Loudness::service));
  }
};

// "Too quiet", "Good" or "Too loud".
std::string_view rawValue(Loudness::Word word);
// The word for one of the three texts, exactly as written; otherwise absent.
std::optional<Loudness::Word> loudnessWordFromRawValue(std::string_view text);

}  // namespace SoundKit
