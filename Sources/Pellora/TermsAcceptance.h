#pragma once

#include <string>

#include "Platform/Time/Date.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Coding/DateCodec.h"
#include "StreamBase/Values/Describe.h"

namespace Pellora {

// One acceptance of the terms of service and the privacy policy: which versions, when, and
// where it was given.
struct TermsAcceptance {
  enum class Source {
    web,  // on the maker's web site, found by the web lookup
    app,  // in this app
  };

  std::string termsVersion;
  std::string privacyVersion;
  // Written as "2026-12-13T09:30:00Z".
  Platform::Date acceptedAt;
  Source source = Source::app;

  bool operator==(const TermsAcceptance&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("termsVersion", &TermsAcceptance::termsVersion),
                                field("privacyVersion", &TermsAcceptance::privacyVersion),
                                field("acceptedAt", &TermsAcceptance::acceptedAt),
                                field("source", &TermsAcceptance::source));
  }

  // Both versions cover the documents now in force.
  bool isCurrent() const;
};

}  // namespace Pellora

template <>
inline constexpr auto StreamBase::caseTexts<Pellora::TermsAcceptance::Source> =
    StreamBase::makeCaseTexts<Pellora::TermsAcceptance::Source>(
        "TermsAcceptance.Source", {{Pellora::TermsAcceptance::Source::web, "web"},
                                   {Pellora::TermsAcceptance::Source::app, "app"}});
