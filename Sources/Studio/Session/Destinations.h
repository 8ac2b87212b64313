#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Failure.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/SavedDestination.h"

// The saved destinations of this computer (every church opened on it sees the same list): one
// data value in the user's defaults holding a compact JSON array, in the order the destinations
// were added. Read and written on the main queue.
namespace Studio::Destinations {

// The key of the list in the defaults.
inline constexpr std::string_view key = "destinations";
// Where a stored value that cannot be read is kept before a save replaces it; later ones, when
// that is taken, go to the same key followed by ".2", ".3" and so on.
inline constexpr std::string_view setAsideKey = "destinations.unreadable";
// The longest list kept: far beyond any church's, and a bound on what a read takes.
inline constexpr std::size_t most = 1000;

// What a stored value holds: the destinations, each id's first one only, and how many later
// ones were left out for repeating an earlier id.
struct StoredList {
  std::vector<SavedDestination> destinations;
  std::size_t repeatsLeftOut = 0;
};

// The list the bytes hold; nothing when they are not a JSON array of at most `most`
// destinations, each with a text "id", "kind" (one of the kinds' raw values) and "name" and, when
// present and not null, an "address" that is a URL. Other members are ignored.
std::optional<StoredList> decode(std::string_view bytes);
// The list as compact JSON, members in the order id, kind, name, address (left out when none).
// Throws nlohmann's type error for a text that is not valid UTF-8.
std::string encode(const std::vector<SavedDestination>& destinations);

// The saved list; the empty list when there is none or the stored value cannot be read, which
// then stays as it is until the next save. Repeated ids are logged.
std::vector<SavedDestination> load(SetupStore::Defaults& defaults);
// Stores the whole list, replacing the previous one. A stored value that cannot be read, of any
// form, is first copied aside as it is (once, logged); when that copy fails nothing is replaced. A
// list longer than `most`, or with a text that is not valid UTF-8, is not stored.
Platform::Expected<void> save(const std::vector<SavedDestination>& destinations,
                              SetupStore::Defaults& defaults);

}  // namespace Studio::Destinations
