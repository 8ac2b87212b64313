#include "Platform/Text/CanonicalText.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

const icu::Normalizer2& composition() {
  static const icu::Normalizer2* const instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    TESSARY_PRECONDITION(U_SUCCESS(status) && normalizer != nullptr,
                         "the Unicode composition data must be available");
    return normalizer;
  }();
  return *instance;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text's composed form (NFC) when it differs from the text; absent when the text is
// already composed. Two texts are canonically equivalent exactly when their composed forms are
// equal.
std::optional<std::string> recomposed(std::string_view text) {
  if (isAscii(text)) return std::nullopt;
  const icu::StringPiece bytes(text.data(), static_cast<std::int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  if (composition().isNormalizedUTF8(bytes, status) && U_SUCCESS(status)) return std::nullopt;
  // Through UTF-16, which turns every ill-formed sequence into U+FFFD.
  status = U_ZERO_ERROR;
  const icu::UnicodeString composed =
      composition().normalize(icu::UnicodeString::fromUTF8(bytes), status);
  TESSARY_PRECONDITION(U_SUCCESS(status), "composing a text in memory cannot fail");
  std::string result;
  composed.toUTF8String(result);
  return result;
}

}  // namespace

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const auto composedA = recomposed(a);
  const auto composedB = recomposed(b);
  if (!composedA && !composedB) return false;
  return (composedA ? std::string_view(*composedA) : a) ==
         (composedB ? std::string_view(*composedB) : b);
}

std::size_t canonicalHash(std::string_view text) {
  const auto composed = recomposed(text);
  return std::hash<std::string_view>{}(composed ? std::string_view(*composed) : text);
}

}  // namespace Platform
