/*
 * Converts to UTF-16, moves an index inward from each end past white space and converts what lies
 * between back to UTF-8.
 */
#include "SupportKit/Trimmed.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace SupportKit {

std::string trimmed(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  int32_t start = 0;
  int32_t end = unicode.length();
  while (start < end && u_isUWhiteSpace(unicode.char32At(start))) {
    start = unicode.moveIndex32(start, 1);
  }
  while (end > start) {
    // Steps back over a whole code point, so a surrogate pair is not split.
    const int32_t previous = unicode.moveIndex32(end, -1);
    if (!u_isUWhiteSpace(unicode.char32At(previous))) break;
    end = previous;
  }
  std::string result;
  unicode.tempSubStringBetween(start, end).toUTF8String(result);
  return result;
}

}  // namespace SupportKit
