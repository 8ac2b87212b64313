#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {
class Decoder;
}

namespace SupportKit {

// One record of a running service, from which an interrupted service carries on. Each field's
// JSON key is its name; absent optional fields are left out.
struct CrashJournalEntry {
  std::string run;
  std::optional<std::string> scene = std::nullopt;
  bool recording = false;
  std::vector<std::string> destinations = {};
  // When the entry was last written; seconds since 1 January 2001 in JSON.
  Platform::Date time = {};
  std::optional<std::string> name = std::nullopt;
  std::optional<std::int64_t> part = std::nullopt;
  std::optional<Platform::Url> folder = std::nullopt;
  std::optional<std::vector<std::string>> destinationIDs = std::nullopt;
  std::optional<std::int64_t> canvas = std::nullopt;
  std::optional<std::map<std::string, std::int64_t>> ceilings = std::nullopt;
  std::optional<bool> held = std::nullopt;
  std::optional<std::string> next = std::nullopt;
  std::optional<std::int64_t> crashes = std::nullopt;
  std::optional<std::string> app = std::nullopt;

  bool operator==(const CrashJournalEntry&) const = default;

  // Fails with EncodingError as fileText() does.
  StreamBase::Json encode() const;
  // Needs "run", "recording", "destinations" and "time"; every other member may be missing
  // or null, but has its field's type when it has a value; other members are ignored.
  static CrashJournalEntry decode(const StreamBase::Decoder& decoder);

  // The journal file's text: compact, with every "/" escaped. Fails with EncodingError for a
  // time that is not finite and for a folder whose text is not a URL the reader takes (blanks,
  // non-ASCII characters: build it with Platform::Url::fromFilePath).
  std::string fileText() const;
};

}  // namespace SupportKit
