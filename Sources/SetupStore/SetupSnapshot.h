#pragma once

#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Values/Describe.h"

namespace SetupStore {

enum class SnapshotKind {
  asStreamed,  // the setup as it went on air
  usual,       // the church's usual Sunday
};

// The header of one whole-setup snapshot.
struct SetupSnapshot {
  std::string id;
  std::string title;
  Platform::Date taken;
  SnapshotKind kind;
  // Registered kinds the snapshot lacks, ascending.
  std::vector<std::string> missing;

  bool operator==(const SetupSnapshot&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &SetupSnapshot::id), field("title", &SetupSnapshot::title),
        field("taken", &SetupSnapshot::taken), field("kind", &SetupSnapshot::kind),
        field("missing", &SetupSnapshot::missing));
  }
};

}  // namespace SetupStore

template <>
inline constexpr auto StreamBase::caseTexts<SetupStore::SnapshotKind> =
    StreamBase::makeCaseTexts<SetupStore::SnapshotKind>(
        "SnapshotKind", {{SetupStore::SnapshotKind::asStreamed, "asStreamed"},
                         {SetupStore::SnapshotKind::usual, "usual"}});
