#include "Studio/Library/TextSearch.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <cstdint>

#include "Platform/Text/ValidText.h"

namespace Studio {

namespace {

// The C locale reads as "en_US_POSIX", whose collation orders letters by their codes and so
// tells the cases apart: a computer with no language chosen compares as the root language does.
icu::Locale userLocale() {
  const icu::Locale& chosen = icu::Locale::getDefault();
  if (std::string_view(chosen.getVariant()) == "POSIX") return icu::Locale::getRoot();
  return chosen;
}

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

struct TextSearch::Parts {
  std::unique_ptr<icu::RuleBasedCollator> collator;
  icu::UnicodeString pattern;
};

TextSearch::TextSearch(std::string_view search) {
  if (search.empty()) {
    everything_ = true;
    return;
  }
  // Ill-formed bytes would become U+FFFD and find any other text's ill-formed bytes.
  if (Platform::validText(search) != search) return;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(userLocale(), status));
  auto* rules = dynamic_cast<icu::RuleBasedCollator*>(made.get());
  if (U_FAILURE(status) || rules == nullptr) return;
  std::unique_ptr<icu::RuleBasedCollator> collator(rules);
  made.release();
  // Secondary strength: the cases are the same letter, the accents are not.
  rules->setStrength(icu::Collator::SECONDARY);
  parts_ = std::make_unique<Parts>(Parts{std::move(collator), unicode(search)});
}

TextSearch::~TextSearch() = default;

// ICU's search, which also finds a letter written as a base and a combining mark.
bool TextSearch::finds(std::string_view text) const {
  if (everything_) return true;
  if (!parts_ || text.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::StringSearch search(parts_->pattern, unicode(text), parts_->collator.get(), nullptr,
                           status);
  if (U_FAILURE(status)) return false;
  const int32_t found = search.first(status);
  return U_SUCCESS(status) && found != USEARCH_DONE;
}

}  // namespace Studio
