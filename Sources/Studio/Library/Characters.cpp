/*
 * Finds character boundaries in UTF-8 with ICU and upper-cases a leading character. Boundaries are
 * byte offsets, so callers can cut the original text with them.
 */
#include "Studio/Library/Characters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <memory>

namespace Studio::Characters {

std::vector<std::size_t> ends(std::string_view text) {
  std::vector<std::size_t> found;
  if (text.empty()) return found;
  UErrorCode status = U_ZERO_ERROR;
  UText* read = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // ICU calls do nothing once `status` holds a failure, so this one check covers both calls above.
  if (U_SUCCESS(status)) {
    characters->setText(read, status);
    if (U_SUCCESS(status)) {
      for (int32_t end = characters->next(); end != icu::BreakIterator::DONE;
           end = characters->next()) {
        found.push_back(static_cast<std::size_t>(end));
      }
    }
  }
  utext_close(read);
  // A walk that stopped short is discarded whole. Text that isn't empty thus has at least one end,
  // which `capitalised` relies on when it calls front().
  if (found.empty() || found.back() != text.size()) found = {text.size()};
  return found;
}

std::string upperCasingFirst(std::string_view text, std::size_t firstEnd) {
  // Just these bytes pass through UTF-16; `firstEnd` must not exceed the text's size.
  icu::UnicodeString first = icu::UnicodeString::fromUTF8(text.substr(0, firstEnd));
  std::string made;
  first.toUpper(icu::Locale::getRoot()).toUTF8String(made);
  made.append(text.substr(firstEnd));
  return made;
}

std::string capitalised(std::string_view text) {
  if (text.empty()) return {};
  return upperCasingFirst(text, ends(text).front());
}

}  // namespace Studio::Characters
