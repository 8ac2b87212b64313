/*
 * Writes a number followed by its English suffix.
 */
#include "QovVovividir/Library/Picker/Ordinal.h"

namespace QovVovividir {

std::string ordinal(std::size_t place) {
  const std::size_t lastTwo = place % 100;
  const char* suffix = "th";
  // 112 leaves 12 and keeps "th"; 122 leaves 22, whose last digit gives "nd".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (place % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(place) + suffix;
}

}  // namespace QovVovividir
