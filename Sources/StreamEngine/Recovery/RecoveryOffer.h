#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "StreamEngine/Recovery/RecoveryDestination.h"
#include "SupportKit/CrashJournalEntry.h"

namespace StreamEngine {

// The offer to carry on a service that stopped unexpectedly. Made only from an entry whose
// numbers are in range (see `carriesOn`), so the derived numbers below cannot overflow.
struct RecoveryOffer {
  // Seconds after its last heartbeat that an entry is still offered.
  static constexpr double lastsFor = 604'800;

  SupportKit::CrashJournalEntry entry;
  // The interrupted recording was repaired (or there was none), so carrying on can start.
  bool ready = false;
  // The entry's last heartbeat is long enough ago to be taken for an earlier service.
  bool stale = false;

  bool operator==(const RecoveryOffer&) const = default;

  // Whether an entry can be offered at all: a part, when given, of 1 or more, a count of
  // closings of 0 or more, and neither at the largest number, since the next part and the
  // next count add one. A damaged or hand-edited journal gives no offer instead of a wrong one.
  static bool carriesOn(const SupportKit::CrashJournalEntry& entry);

  // When the offer lapses.
  Platform::Date until() const;
  // How often the app closed during this service, this time included.
  std::int64_t closings() const;
  // The part the recording starts again with; only for a recording entry.
  std::optional<std::int64_t> nextPart() const;
  // One per remembered name, in order; ids taken from the entry only when there is one per name.
  std::vector<RecoveryDestination> destinations() const;
  // "Tessary stopped during the service. Carry on the service: the recording starts again as
  // part 3 and A and B reconnect."
  std::string sentence() const;
};

}  // namespace StreamEngine
