#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/Date.h"
#include "SetupStore/Envelope.h"
#include "SetupStore/SetupSnapshot.h"
#include "StreamBase/Values/Describe.h"

namespace SetupStore {

// The records of a snapshot file ("snapshots/<id>.json"): a header of the whole setup and one
// envelope per kind, in ascending order of kind name.

struct SnapshotEntry {
  std::string name;
  Envelope envelope;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("name", &SnapshotEntry::name),
                                field("envelope", &SnapshotEntry::envelope));
  }
};

// The file without its entries, for listing.
struct SnapshotHeader {
  std::int64_t version;  // of the file's format: the store writes 1 and reads any
  std::string title;
  Platform::Date taken;
  SnapshotKind kind;
  std::optional<std::vector<std::string>> missing;  // left out when empty

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("version", &SnapshotHeader::version), field("title", &SnapshotHeader::title),
        field("taken", &SnapshotHeader::taken), field("kind", &SnapshotHeader::kind),
        field("missing", &SnapshotHeader::missing));
  }
};

// The whole file, for writing and restoring.
struct SnapshotFile {
  std::int64_t version;
  std::string title;
  Platform::Date taken;
  SnapshotKind kind;
  std::optional<std::vector<std::string>> missing;
  std::vector<SnapshotEntry> entries;

  static constexpr std::int64_t currentVersion = 1;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("version", &SnapshotFile::version), field("title", &SnapshotFile::title),
        field("taken", &SnapshotFile::taken), field("kind", &SnapshotFile::kind),
        field("missing", &SnapshotFile::missing), field("entries", &SnapshotFile::entries));
  }
};

// A file's header, or nothing when the bytes do not decode as one (any bytes may come in).
std::optional<SnapshotHeader> readSnapshotHeader(std::string_view bytes);
// A whole file, or nothing when the bytes do not decode as one. The entries' checksums are not
// judged here.
std::optional<SnapshotFile> readSnapshotFile(std::string_view bytes);

}  // namespace SetupStore
