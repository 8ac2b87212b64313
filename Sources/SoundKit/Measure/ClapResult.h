#pragma once

#include <optional>
#include <ostream>

namespace SoundKit {

// The outcome of a clap check.
struct ClapResult {
  enum class Kind { measured, notHeard, notSeen, disagreed };

  Kind kind;
  // For `measured`: how many milliseconds the clap was heard after it was seen (positive when
  // the sound is late against the picture); 0 otherwise.
  int offsetMs = 0;

  static ClapResult measured(int offsetMs) { return {Kind::measured, offsetMs}; }
  static constexpr ClapResult notHeard() { return {Kind::notHeard, 0}; }
  static constexpr ClapResult notSeen() { return {Kind::notSeen, 0}; }
  static constexpr ClapResult disagreed() { return {Kind::disagreed, 0}; }

  // For `measured`: the offset rounded to the nearest 10 ms, halves away from zero.
  std::optional<int> roundedMs() const;
  // For `measured`: the sound delay that cancels the offset when no delay is applied yet,
  // limited to -200 ... 1000 ms.
  std::optional<int> delayMs() const;

  bool operator==(const ClapResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ClapResult& result);

}  // namespace SoundKit
