/*
 * Works out the date of the coming Sunday and which deck belongs to it. `sunday` turns a moment
 * and a zone name into a date text, and `pick` compares such a text with the decks' `serviceDate`
 * character by character, so the two must be written in the same zero-padded form. Nothing is kept
 * between calls.
 */
#include "BrevaneLibrary/DeckPick.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>

#include "Platform/Base/Precondition.h"
#include "Platform/Time/HostTimeZone.h"

namespace BrevaneLibrary {

namespace {

// The named zone, or none when ICU knows no zone of that identifier.
std::unique_ptr<icu::TimeZone> knownZone(const std::string& identifier) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
  // For an identifier it doesn't know, ICU hands back its "unknown" zone rather than null, so
  // without this comparison the fallbacks in `sunday` would not be reached.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
  return zone;
}

}  // namespace

std::string DeckPick::computerZone() {
  std::unique_ptr<icu::TimeZone> zone = Platform::hostTimeZone();
  icu::UnicodeString identifier;
  if (zone) zone->getID(identifier);
  std::string text;
  identifier.toUTF8String(text);
  return text;
}

std::string DeckPick::sunday(Platform::Date onOrAfter, const std::string& timeZone) {
  std::unique_ptr<icu::TimeZone> zone = knownZone(timeZone);
  if (!zone) zone = knownZone("America/Chicago");
  if (!zone) zone = Platform::hostTimeZone();
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the zone, hence the release.
  icu::GregorianCalendar calendar(zone.release(), icu::Locale::getRoot(), status);
  // Fails only without ICU's data, which comes with the library itself.
  TESSARY_PRECONDITION(U_SUCCESS(status), "ICU makes a Gregorian calendar");
  const UDate moment = onOrAfter.unixSeconds() * 1000.0;
  calendar.setTime(moment, status);
  const int weekday = calendar.get(UCAL_DAY_OF_WEEK, status);  // 1 is Sunday
  if (U_SUCCESS(status)) {
    // Days left until Sunday: Sunday (1) gives 7 % 7 = 0 and stays, Monday (2) gives 6, Saturday
    // (7) gives 1.
    calendar.add(UCAL_DATE, (8 - weekday) % 7, status);
    if (U_FAILURE(status)) {
      status = U_ZERO_ERROR;
      calendar.setTime(moment, status);
    }
  }
  // Each field is read with a fresh status, because ICU calls do nothing once handed a failed one.
  const auto component = [&calendar](UCalendarDateFields field) {
    UErrorCode read = U_ZERO_ERROR;
    const int found = calendar.get(field, read);
    return U_SUCCESS(read) ? found : -1;
  };
  const int year = component(UCAL_YEAR);
  const int month = component(UCAL_MONTH);
  const int day = component(UCAL_DATE);
  char text[40];
  // ICU counts months from 0, so January is written as 01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year < 0 ? 0 : year, month < 0 ? 0 : month + 1,
                day < 0 ? 0 : day);
  return text;
}

DeckPick DeckPick::pick(const StreamBase::SharedList<Deck>& decks, const std::string& sunday,
                        const std::optional<std::string>& chosen) {
  // A choice whose deck is gone or not approved falls through to the decks of the date.
  if (chosen) {
    for (const Deck& deck : decks) {
      if (deck.id == *chosen && deck.isApproved()) return {Use{deck}};
    }
  }
  std::vector<Deck> dated;
  std::vector<Deck> approved;
  for (const Deck& deck : decks) {
    // A deck without a date differs from every text and is skipped here.
    if (deck.serviceDate != sunday) continue;
    dated.push_back(deck);
    if (deck.isApproved()) approved.push_back(deck);
  }
  if (approved.size() >= 2) return {Choose{std::move(approved)}};
  if (approved.size() == 1) return {Use{std::move(approved.front())}};
  if (!dated.empty()) return {NotApproved{std::move(dated)}};
  return {None{}};
}

}  // namespace BrevaneLibrary
