#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/DateSeconds.h"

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

  // The folder as URL text that the reader takes; writing any other text fails with
  // EncodingError, as an entry that would not read back would lose the offer to carry on.
  struct FolderText {
    static StreamBase::Json encode(const Platform::Url& folder);
    static Platform::Url decode(const StreamBase::Decoder& decoder);
  };
  // An object of whole numbers by id.
  struct Ceilings {
    static StreamBase::Json encode(const std::map<std::string, std::int64_t>& ceilings);
    static std::map<std::string, std::int64_t> decode(const StreamBase::Decoder& decoder);
  };

  // Writing fails with EncodingError as fileText() does. Reading needs "run", "recording",
  // "destinations" and "time"; every other member may be missing or null, but has its field's
  // type when it has a value; other members are ignored.
  static constexpr auto description() {
    using E = CrashJournalEntry;
    using StreamBase::field;
    return StreamBase::describe(
        field("run", &E::run), field("scene", &E::scene), field("recording", &E::recording),
        field("destinations", &E::destinations),
        field("time", &E::time, WholeSecondsSinceReferenceDate{}), field("name", &E::name),
        field("part", &E::part), field("folder", &E::folder, FolderText{}),
        field("destinationIDs", &E::destinationIDs), field("canvas", &E::canvas),
        field("ceilings", &E::ceilings, Ceilings{}), field("held", &E::held),
        field("next", &E::next), field("crashes", &E::crashes), field("app", &E::app));
  }

  // The journal file's text: compact, with every "/" escaped. Fails with EncodingError for a
  // time that is not finite and for a folder whose text is not a URL the reader takes (blanks,
  // non-ASCII characters: build it with Platform::Url::fromFilePath).
  std::string fileText() const;
};

}  // namespace SupportKit
