/*
 * Builds the text of a store failure, which is either a refusal by the store or a failure of the
 * file layer. For a refusal, one switch names the case and a second picks the fields that belong
 * to it; both have to know a case for its text to be complete.
 */
#include "StreamEngine/Week/StoreFailureText.h"

#include <string_view>
#include <variant>

namespace StreamEngine {

namespace {

using ::SetupStore::SetupStoreError;
using Case = SetupStoreError::Case;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// An empty list gives `[]`; a comma goes before each entry but the first.
std::string quoted(const std::vector<std::string>& texts) {
  std::string list = "[";
  for (std::size_t index = 0; index < texts.size(); ++index) {
    if (index > 0) list += ", ";
    list += quoted(texts[index]);
  }
  return list + "]";
}

std::string_view caseName(Case error) {
  // Without a default label, a compiler that checks switches over enums can point out a case not
  // listed here. The return below serves values outside the list.
  switch (error) {
    case Case::unknownKind:
      return "unknownKind";
    case Case::readOnly:
      return "readOnly";
    case Case::noSuchSnapshot:
      return "noSuchSnapshot";
    case Case::stale:
      return "stale";
    case Case::needsMigration:
      return "needsMigration";
    case Case::snapshotFromNewerBuild:
      return "snapshotFromNewerBuild";
    case Case::snapshotUnreadable:
      return "snapshotUnreadable";
    case Case::wouldBePartial:
      return "wouldBePartial";
    case Case::restoreIncomplete:
      return "restoreIncomplete";
    case Case::lockedByVolunteerProfile:
      return "lockedByVolunteerProfile";
    case Case::nothingToSnapshot:
      return "nothingToSnapshot";
  }
  return "unknown";
}

// The values each case carries, in the order its maker takes them.
std::string values(const SetupStoreError& error) {
  switch (error.error) {
    case Case::unknownKind:
    case Case::readOnly:
    case Case::noSuchSnapshot:
    case Case::stale:
    case Case::snapshotUnreadable:
      return quoted(error.name);
    case Case::needsMigration:
    case Case::snapshotFromNewerBuild:
      return quoted(error.name) + ", " + std::to_string(error.version);
    case Case::wouldBePartial:
      return quoted(error.kinds);
    // The kinds come before the name, as in `restoreIncomplete(["scenes"], "sound")`.
    case Case::restoreIncomplete:
      return quoted(error.kinds) + ", " + quoted(error.name);
    case Case::lockedByVolunteerProfile:
    case Case::nothingToSnapshot:
      return {};
  }
  return {};
}

}  // namespace

std::string textualForm(const ::SetupStore::SetupFailure& failure) {
  if (const auto* refusal = std::get_if<SetupStoreError>(&failure)) {
    const std::string carried = values(*refusal);
    std::string text(caseName(refusal->error));
    // Brackets depend on the case, not on the name being filled: an empty name still gives
    // `stale("")`, while `nothingToSnapshot` stands bare.
    return carried.empty() ? text : text + "(" + carried + ")";
  }
  // The only other alternative expected here; std::get throws on a different one.
  const Platform::Failure& onDisk = std::get<Platform::Failure>(failure);
  return "failure(" + std::string(onDisk.code.category().name()) + ":" +
         std::to_string(onDisk.code.value()) + ", " + quoted(onDisk.sentence) + ")";
}

std::string description(const ::SetupStore::SetupFailure& failure) {
  // Tests for the file layer first, since only that failure brings a sentence.
  if (const auto* onDisk = std::get_if<Platform::Failure>(&failure)) return onDisk->sentence;
  return textualForm(failure);
}

}  // namespace StreamEngine
