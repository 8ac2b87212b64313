#pragma once

#include <unicode/timezone.h>

#include <memory>

namespace Platform {

// The zone this computer is set to now (from TZ, else /etc/localtime), as ICU tells it: a zone
// of the caller's own, ICU's unknown zone ("Etc/Unknown") when it cannot be told, none only when
// memory ran out. ICU's detection writes buffers of its own without a lock, so every detection
// in the program goes through here, one at a time. The first also settles ICU's own default
// zone, which ICU detects once, the first time anything asks for it (a date format or calendar
// made without a zone does), so that its detection never meets one of these either.
std::unique_ptr<icu::TimeZone> hostTimeZone();

}  // namespace Platform
