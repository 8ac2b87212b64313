#include "Platform/Text/NaturalOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <cstring>

namespace Platform {

struct NaturalOrder::Collator {
  std::unique_ptr<icu::Collator> icu;
};

NaturalOrder::NaturalOrder() : collator_(std::make_unique<Collator>()) {
  // A process in the C locale reads as ICU's "en_US_POSIX", whose order is the code points'
  // (every capital before every small letter); no person reads lists so, so the root order
  // stands in for it.
  icu::Locale locale = icu::Locale::getDefault();
  if (std::strcmp(locale.getName(), "en_US_POSIX") == 0) locale = icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  collator_->icu.reset(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status)) {
    collator_->icu.reset();
    return;
  }
  collator_->icu->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
}

NaturalOrder::~NaturalOrder() = default;

bool NaturalOrder::before(std::string_view a, std::string_view b) const {
  if (!collator_->icu) return a < b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = collator_->icu->compareUTF8(
      icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a < b;
  return result == UCOL_LESS;
}

}  // namespace Platform
