#include "Pellora/LegalDocuments.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

#include "Pellora/WebAddress.h"

namespace Pellora::LegalDocuments {

std::optional<Platform::Date> date(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString("MMMM d, yyyy"), icu::Locale("en_US_POSIX"),
                               status);
  if (U_FAILURE(status)) return std::nullopt;
  format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  format.setLenient(false);
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  const UDate milliseconds = format.parse(unicode, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
    return std::nullopt;
  }
  return Platform::Date::fromUnixSeconds(milliseconds / 1000);
}

bool covers(std::string_view acceptedVersion) {
  const auto accepted = date(acceptedVersion);
  const auto current = date(version);
  if (accepted && current) return *accepted >= *current;
  return acceptedVersion == version;
}

Platform::Url terms(const PelloraConfig& config) {
  return WebAddress::appending(config.webURL, "terms");
}

Platform::Url privacy(const PelloraConfig& config) {
  return WebAddress::appending(config.webURL, "privacy");
}

}  // namespace Pellora::LegalDocuments
