/*
 * Cuts a text after a number of grapheme clusters: the UTF-8 goes to UTF-16, ICU finds the
 * boundary there, and the part before it is turned back into UTF-8.
 */
#include "Platform/Text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace Platform {

std::string leadingGraphemes(std::string_view utf8, std::size_t count) {
  const auto text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without an iterator (ICU lacking its data), the first code units stand in.
  std::int32_t end = static_cast<std::int32_t>(
      std::min<std::size_t>(static_cast<std::size_t>(text.length()), count));
  if (U_SUCCESS(status) && breaks) {
    end = text.length();
    breaks->setText(text);
    std::int32_t boundary = breaks->first();
    // Boundaries are UTF-16 offsets: for "e", U+0301, "x" and a count of 1, `next` moves from 0 to
    // 2, keeping the accent. A count of 0 stays at 0 and gives an empty text.
    for (std::size_t seen = 0; seen < count && boundary != icu::BreakIterator::DONE; ++seen) {
      boundary = breaks->next();
    }
    // DONE means the text has fewer clusters than asked for, so `end` stays at its whole length.
    if (boundary != icu::BreakIterator::DONE) end = boundary;
  }
  std::string cut;
  text.tempSubString(0, end).toUTF8String(cut);
  return cut;
}

}  // namespace Platform
