#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Update/AppcastItem.h"

namespace Platform {

// The update feed: a JSON object whose "items" array lists the versions on offer, each
// {"version", "build", "url", "length", "ed25519", "notes"}. The feed comes from the web, so
// every bound is checked before anything is trusted.
class Appcast {
 public:
  static constexpr std::size_t largestFeed = 1024 * 1024;
  static constexpr std::size_t mostItems = 200;
  static constexpr std::size_t deepestNesting = 16;
  static constexpr std::uint64_t largestArchive = std::uint64_t{4} << 30;
  static constexpr std::size_t longestNotes = 16 * 1024;

  // The well-formed items, in the feed's order. The feed is refused (`UpdateError::badFeed`)
  // when it is larger than `largestFeed`, not JSON, nested deeper than `deepestNesting`, not an
  // object with an "items" array, or has more than `mostItems` items. An item is skipped when a
  // field is missing or of the wrong type ("build" and "notes" may be left out), its version is
  // not an `UpdateVersion`, its length is not a whole number from 1 to `largestArchive`, its
  // url is not an https address (`isHttpsAddress`), or its "ed25519" is not base64 of exactly 64
  // bytes. Notes longer than `longestNotes` bytes are cut at a character's start.
  static Expected<std::vector<AppcastItem>> parse(std::string_view bytes);

  // The item with the highest version strictly above the running one; none when no item is
  // above it or the running version is none or not an `UpdateVersion` (a development build).
  // An item at or below the running version is never offered: a feed replayed from the past
  // cannot take the program back to an older version.
  static std::optional<AppcastItem> newestAbove(const std::vector<AppcastItem>& items,
                                                const std::optional<std::string>& running);
};

}  // namespace Platform
