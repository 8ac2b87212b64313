/*
 * Ties each word size to its number and its title, and finds a size again from its number.
 */
#include "Studio/Holding/WordSize.h"

namespace Studio {

double rawValue(WordSize size) {
  switch (size) {
    case WordSize::small:
      return 64;
    case WordSize::medium:
      return 96;
    case WordSize::large:
      return 144;
  }
  return 96;
}

std::string_view title(WordSize size) {
  switch (size) {
    case WordSize::small:
      return "Small";
    case WordSize::medium:
      return "Medium";
    case WordSize::large:
      return "Large";
  }
  return "";
}

std::optional<WordSize> wordSizeFromRawValue(double value) {
  for (const WordSize size : allWordSizes) {
    // Exact comparison suits these whole numbers, which a double holds without rounding: 96 gives
    // medium, while 96.5 gives none.
    if (rawValue(size) == value) return size;
  }
  return std::nullopt;
}

}  // namespace Studio
