#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// One version offered by the update feed.
struct AppcastItem {
  std::string version;               // dotted whole numbers, "1.4" or "1.4.2"
  std::optional<std::string> build;  // "27"
  std::string url;                   // https only, no user info
  std::uint64_t length = 0;          // the archive's exact size, 1 byte to 4 GiB
  std::string ed25519;               // base64 of the 64-byte signature over the archive
  std::string notes;                 // plain text for people
  bool operator==(const AppcastItem&) const = default;
};

}  // namespace Platform
