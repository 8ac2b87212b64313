/*
 * Converts dates through ICU for snapshot titles and for the pruning by Sundays. Both functions
 * build their ICU object from the same fixed locale and the given zone, so the process's own
 * locale and zone do not affect the result.
 */
#include "SetupStore/SnapshotCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Platform/Base/Precondition.h"

namespace SetupStore::SnapshotCalendar {

namespace {

// Names that do not depend on the user's language or settings.
const icu::Locale& fixedLocale() {
  static const icu::Locale locale("en_US_POSIX");
  return locale;
}

// The caller owns the zone; both callers hand it to an ICU object that adopts it, so it must not
// be deleted there.
icu::TimeZone* newZone(const std::string& name) {
  return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name));
}

// ICU counts milliseconds since 1970, so 1.5 seconds become 1500.0.
UDate icuDate(Platform::Date date) { return date.unixSeconds() * 1000.0; }

}  // namespace

std::string personDate(Platform::Date date, const std::string& timeZone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString("EEEE d MMM, HH:mm"), fixedLocale(), status);
  // Fails only without ICU's data, which comes with the library itself.
  TESSARY_PRECONDITION(U_SUCCESS(status), "ICU makes a date format");
  format.adoptTimeZone(newZone(timeZone));
  icu::UnicodeString text;
  format.format(icuDate(date), text);
  std::string written;
  text.toUTF8String(written);
  return written;
}

std::optional<Platform::Date> sundayStart(Platform::Date date, const std::string& timeZone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(newZone(timeZone), fixedLocale(), status);
  TESSARY_PRECONDITION(U_SUCCESS(status), "ICU makes a Gregorian calendar");
  calendar.setTime(icuDate(date), status);
  if (U_FAILURE(status) || calendar.get(UCAL_DAY_OF_WEEK, status) != UCAL_SUNDAY) {
    return std::nullopt;
  }
  // Milliseconds are cleared as well because pruning compares the results with ==: 09:05:30.250
  // and 18:40 on one Sunday must give the same instant.
  calendar.set(UCAL_HOUR_OF_DAY, 0);
  calendar.set(UCAL_MINUTE, 0);
  calendar.set(UCAL_SECOND, 0);
  calendar.set(UCAL_MILLISECOND, 0);
  const UDate start = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return Platform::Date::fromUnixSeconds(start / 1000.0);
}

}  // namespace SetupStore::SnapshotCalendar
