/*
 * Trims and normalises UTF-8 text with ICU, working on byte offsets throughout. Neither function
 * reports an error: when ICU fails to normalise, the text comes back as it was.
 */
#include "SceneCore/Scene/Model/UnicodeText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace SceneCore {

namespace {

// U8_NEXT gives a negative value for ill-formed bytes; these count as text and are kept.
bool isWhiteSpace(UChar32 character) { return character >= 0 && u_isUWhiteSpace(character); }

}  // namespace

std::string trimmedOfWhiteSpace(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  // Walks forward once, keeping where the first character that is not white space starts and
  // where the last one ends.
  int32_t start = -1;
  int32_t end = 0;
  int32_t next = 0;
  while (next < length) {
    const int32_t here = next;
    UChar32 character;
    U8_NEXT(bytes, next, length, character);
    if (isWhiteSpace(character)) continue;
    if (start < 0) start = here;
    // For a space, a two-byte é and a space, start is 1 and end is 3, so the two bytes of the é
    // remain.
    end = next;
  }
  if (start < 0) return {};
  return std::string(
      text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::string canonicalComposition(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);
  const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
  if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);
  // ICU functions do nothing when handed a failed status, so a failure of the check above must be
  // cleared before normalising.
  status = U_ZERO_ERROR;
  std::string composed;
  icu::StringByteSink<std::string> sink(&composed);
  nfc->normalizeUTF8(0, piece, sink, nullptr, status);
  if (U_FAILURE(status)) return std::string(text);
  return composed;
}

}  // namespace SceneCore
