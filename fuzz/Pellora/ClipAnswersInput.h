// Every reader of the clip service's answers over one input: the reservation, the signed part,
// the precheck, the sent sermons, the refused answer's problem and the answers' dates. Each
// gives its value or nothing; what reads keeps the bounds its reader promises. Shared by the
// fuzz target and the bounded random test.
#pragma once

#include <cstdlib>
#include <string_view>

#include "BrevaneWeb/Problem.h"
#include "Pellora/ClipAnswers.h"
#include "Platform/Http/HttpHeader.h"

namespace Pellora {

inline void readClipAnswers(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  if (const auto reservation = ClipAnswers::reservation(bytes, Platform::Date{0})) {
    require(reservation->partSize >= 1 && reservation->partSize <= ClipAnswers::largestPart);
    require(reservation->totalParts >= 1 && reservation->totalParts <= ClipAnswers::mostParts);
  }
  if (const auto part = ClipAnswers::signedPart(bytes)) {
    require(!Platform::holdsLineBreak(part->url));
    for (const auto& [name, value] : part->headers) {
      require(Platform::isHttpToken(name) && !Platform::holdsLineBreak(value));
    }
  }
  (void)ClipAnswers::precheck(bytes);
  (void)ClipAnswers::sent(bytes);
  for (const int status : {400, 401, 403, 409, 429, 503}) {
    const auto problem = BrevaneWeb::Problem::fromAPI(status, bytes);
    require(!problem.message.empty());
  }
  if (const auto date = ClipAnswers::date(bytes)) {
    require(date->unixSeconds() >= -62'167'219'200.0 && date->unixSeconds() < 253'402'300'800.0);
  }
}

}  // namespace Pellora
