/*
 * Maps the offered colours to their red, green and blue parts and their texts, and finds the way
 * back from either. The texts come from the table in the header, while the parts are set here, so
 * a new colour needs an entry in both.
 */
#include "Studio/Holding/WordColour.h"

namespace Studio {

WordColourRGB rgb(WordColour colour) {
  switch (colour) {
    case WordColour::white:
      return {1.0, 1.0, 1.0};
    case WordColour::black:
      return {0.0, 0.0, 0.0};
    case WordColour::gold:
      return {0.85, 0.68, 0.25};
    case WordColour::cream:
      return {0.96, 0.92, 0.82};
    case WordColour::blue:
      return {0.35, 0.55, 0.95};
    case WordColour::red:
      return {0.9, 0.25, 0.25};
  }
  return {1.0, 1.0, 1.0};
}

std::string_view rawValue(WordColour colour) {
  return StreamBase::caseTexts<WordColour>.text(colour);
}

std::optional<WordColour> wordColourFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<WordColour>.value(text);
}

WordColour wordColourOf(const SceneCore::Words& words) {
  WordColour nearest = WordColour::white;
  double least = 0;
  // The starting 0 in least is no measured distance; without this flag no colour could ever be
  // less than it.
  bool first = true;
  for (const WordColour colour : allWordColours) {
    const WordColourRGB parts = rgb(colour);
    const double red = parts.red - words.red;
    const double green = parts.green - words.green;
    const double blue = parts.blue - words.blue;
    // For words of 0.9, 0.9, 0.8, white gives 0.01 + 0.01 + 0.04 = 0.06 and cream 0.0036 + 0.0004
    // + 0.0004 = 0.0044, so cream is nearer.
    const double distance = red * red + green * green + blue * blue;
    if (first || distance < least) {
      nearest = colour;
      least = distance;
      first = false;
    }
  }
  return nearest;
}

}  // namespace Studio
