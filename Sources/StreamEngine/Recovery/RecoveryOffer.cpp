/*
 * Derives from a journal entry what carrying on would do: the next part, the closing count, the
 * destinations and the sentence that announces them. Each is worked out from entry on demand, and
 * carriesOn has to accept the entry first, because the additions rely on its ranges.
 */
#include "StreamEngine/Recovery/RecoveryOffer.h"

#include <limits>

#include "Platform/Base/CheckedMath.h"
#include "SupportKit/Words.h"

namespace StreamEngine {

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

}  // namespace

bool RecoveryOffer::carriesOn(const SupportKit::CrashJournalEntry& entry) {
  // Part 0 and the largest number are both turned down; an absent part passes.
  const bool partInRange = !entry.part || (*entry.part >= 1 && *entry.part < largest);
  const bool crashesInRange = !entry.crashes || (*entry.crashes >= 0 && *entry.crashes < largest);
  return partInRange && crashesInRange;
}

Platform::Date RecoveryOffer::until() const { return entry.time.advanced(lastsFor); }

std::int64_t RecoveryOffer::closings() const {
  return Platform::checkedAdd(entry.crashes.value_or(0), 1);
}

std::optional<std::int64_t> RecoveryOffer::nextPart() const {
  if (!entry.recording) return std::nullopt;
  // A recording entry without a part counts as part 1, so it starts again as part 2.
  return Platform::checkedAdd(entry.part.value_or(1), 1);
}

std::vector<RecoveryDestination> RecoveryOffer::destinations() const {
  // Three names with two ids cannot be paired by position, so then every name stands in as its own
  // id.
  const bool idsFit =
      entry.destinationIDs && entry.destinationIDs->size() == entry.destinations.size();
  std::vector<RecoveryDestination> destinations;
  destinations.reserve(entry.destinations.size());
  for (std::size_t index = 0; index < entry.destinations.size(); ++index) {
    const std::string& name = entry.destinations[index];
    destinations.push_back({idsFit ? (*entry.destinationIDs)[index] : name, name});
  }
  return destinations;
}

std::string RecoveryOffer::sentence() const {
  std::vector<std::string> items;
  if (const auto part = nextPart()) {
    items.push_back("the recording starts again as part " + std::to_string(*part));
  }
  if (!entry.destinations.empty()) {
    items.push_back(SupportKit::Words::list(entry.destinations) +
                    (entry.destinations.size() == 1 ? " reconnects" : " reconnect"));
  }
  std::string sentence = "Tessary stopped during the service. Carry on the service";
  if (!items.empty()) {
    sentence += ": " + items.front();
    // There are at most two items, so one "and" at most joins them.
    for (std::size_t index = 1; index < items.size(); ++index) sentence += " and " + items[index];
  }
  return sentence + ".";
}

}  // namespace StreamEngine
