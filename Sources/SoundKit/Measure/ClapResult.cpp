/*
 * Turns a measured clap offset into a rounded figure and into the delay that cancels it, and
 * prints results as text; an outcome without a measurement gives an absent value, which differs
 * from a measured 0.
 */
#include "SoundKit/Measure/ClapResult.h"

#include <cmath>

namespace SoundKit {

std::optional<int> ClapResult::roundedMs() const {
  if (kind != Kind::measured) return std::nullopt;
  // Rounds in tens: 15 becomes 20 and -25 becomes -30.
  return static_cast<int>(std::lround(offsetMs / 10.0)) * 10;
}

std::optional<int> ClapResult::delayMs() const {
  const std::optional<int> rounded = roundedMs();
  if (!rounded) return std::nullopt;
  // Late sound needs a negative delay: 120 ms late gives -120, while 300 ms late stops at -200.
  int delay = -*rounded;
  if (delay <= -200) delay = -200;
  if (delay >= 1000) delay = 1000;
  return delay;
}

std::ostream& operator<<(std::ostream& out, const ClapResult& result) {
  switch (result.kind) {
    case ClapResult::Kind::measured:
      return out << "measured(" << result.offsetMs << " ms)";
    case ClapResult::Kind::notHeard:
      return out << "notHeard";
    case ClapResult::Kind::notSeen:
      return out << "notSeen";
    case ClapResult::Kind::disagreed:
      return out << "disagreed";
  }
  return out;
}

}  // namespace SoundKit
