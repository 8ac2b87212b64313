#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <memory>
#include <vector>

#include "Studio/Library/BackgroundGroup.h"

namespace Studio {

namespace {

constexpr std::string_view kindPrefix = "kind:";

// The byte ends of the piece's user-perceived characters, read over its UTF-8 in place, so
// that the bytes after the first character are kept exactly as they came (an invalid byte
// counts as one character).
std::vector<std::size_t> characterEnds(std::string_view piece) {
  std::vector<std::size_t> ends;
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, piece.data(), static_cast<int64_t>(piece.size()), &status);
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_SUCCESS(status)) {
    characters->setText(text, status);
    if (U_SUCCESS(status)) {
      for (int32_t end = characters->next(); end != icu::BreakIterator::DONE;
           end = characters->next()) {
        ends.push_back(static_cast<std::size_t>(end));
      }
    }
  }
  utext_close(text);
  // Without ICU's answer the piece counts as one character.
  if (ends.empty() || ends.back() != piece.size()) ends = {piece.size()};
  return ends;
}

std::string capitalised(std::string_view piece, std::size_t firstEnd) {
  icu::UnicodeString first = icu::UnicodeString::fromUTF8(piece.substr(0, firstEnd));
  std::string named;
  first.toUpper(icu::Locale::getRoot()).toUTF8String(named);
  named.append(piece.substr(firstEnd));
  return named;
}

}  // namespace

std::string BackgroundGroup::nameOf(std::string_view key) {
  if (key.starts_with(kindPrefix)) return std::string(key.substr(kindPrefix.size()));
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= key.size();) {
    const std::size_t dash = std::min(key.find('-', start), key.size());
    if (dash > start) pieces.push_back(key.substr(start, dash - start));
    start = dash + 1;
  }
  std::vector<std::vector<std::size_t>> ends;
  for (std::string_view piece : pieces) ends.push_back(characterEnds(piece));
  // A leading two-letter code ("ab-easter") is the maker's, not part of the name.
  std::size_t first = pieces.size() >= 2 && ends.front().size() == 2 ? 1 : 0;
  std::string named;
  for (std::size_t at = first; at < pieces.size(); ++at) {
    if (at > first) named += ' ';
    named += capitalised(pieces[at], ends[at].front());
  }
  return named;
}

}  // namespace Studio
