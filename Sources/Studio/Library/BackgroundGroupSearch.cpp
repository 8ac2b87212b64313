#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <memory>
#include <string_view>

#include "Studio/Library/BackgroundGroup.h"

namespace Studio {

namespace {

// Whether `pattern` is found in `text` by the collator: ICU's search, which also finds a
// letter written as a base and a combining mark.
bool contains(icu::RuleBasedCollator& collator, const icu::UnicodeString& pattern,
              const std::string& text) {
  if (text.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::StringSearch search(pattern, icu::UnicodeString::fromUTF8(text), &collator, nullptr,
                           status);
  if (U_FAILURE(status)) return false;
  const int32_t found = search.first(status);
  return U_SUCCESS(status) && found != USEARCH_DONE;
}

// The C locale reads as "en_US_POSIX", whose collation orders letters by their codes and so
// tells the cases apart: a computer with no language chosen compares as the root language does.
icu::Locale userLocale() {
  const icu::Locale& chosen = icu::Locale::getDefault();
  if (std::string_view(chosen.getVariant()) == "POSIX") return icu::Locale::getRoot();
  return chosen;
}

}  // namespace

bool BackgroundGroup::matches(std::string_view text) const {
  if (text.empty()) return true;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(userLocale(), status));
  auto* collator = dynamic_cast<icu::RuleBasedCollator*>(made.get());
  if (U_FAILURE(status) || collator == nullptr) return false;
  // Secondary strength: "easter" finds "Easter", but "e" does not find "é".
  collator->setStrength(icu::Collator::SECONDARY);
  const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(text);
  if (contains(*collator, pattern, name)) return true;
  for (const BrevaneLibrary::Background& background : items) {
    if (contains(*collator, pattern, background.title)) return true;
  }
  return false;
}

}  // namespace Studio
