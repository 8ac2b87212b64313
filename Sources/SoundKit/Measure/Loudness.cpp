/*
 * Holds the reading used before any measurement and converts verdicts to and from their texts.
 */
#include "SoundKit/Measure/Loudness.h"

namespace SoundKit {

const Loudness Loudness::silence{Loudness::Word::good, -70, -70};

std::string_view rawValue(Loudness::Word word) {
  switch (word) {
    case Loudness::Word::tooQuiet:
      return "Too quiet";
    case Loudness::Word::good:
      return "Good";
    case Loudness::Word::tooLoud:
      return "Too loud";
  }
  return "Good";
}

std::optional<Loudness::Word> loudnessWordFromRawValue(std::string_view text) {
  // Compares against rawValue itself, so the two directions cannot drift apart; case and spaces
  // must match.
  for (const Loudness::Word word :
       {Loudness::Word::tooQuiet, Loudness::Word::good, Loudness::Word::tooLoud}) {
    if (rawValue(word) == text) return word;
  }
  return std::nullopt;
}

}  // namespace SoundKit
