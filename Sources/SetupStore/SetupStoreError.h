#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "Platform/Base/Failure.h"
#include "StreamBase/Values/Describe.h"

namespace SetupStore {

// The store's own refusals. They carry no text: callers word their own.
struct SetupStoreError {
  enum class Case {
    unknownKind,               // name: a kind the store was not opened with
    readOnly,                  // name: the kind has files of a newer version
    noSuchSnapshot,            // name: the snapshot id ("usual" for a missing usual Sunday)
    stale,                     // name: the kind was saved since the caller's generation
    needsMigration,            // name, version: an older entry and no migration
    snapshotFromNewerBuild,    // name, version: an entry newer than the kind
    snapshotUnreadable,        // name: the snapshot id
    wouldBePartial,            // kinds: the kinds at fault, sorted
    restoreIncomplete,         // kinds: those restored, in order; name: the one that failed
    lockedByVolunteerProfile,  //
    nothingToSnapshot,         //
  };
  Case error;
  std::string name{};
  std::int64_t version = 0;
  std::vector<std::string> kinds{};

  static SetupStoreError unknownKind(std::string kind) { return {Case::unknownKind, kind}; }
  static SetupStoreError readOnly(std::string kind) { return {Case::readOnly, kind}; }
  static SetupStoreError noSuchSnapshot(std::string id) { return {Case::noSuchSnapshot, id}; }
  static SetupStoreError stale(std::string kind) { return {Case::stale, kind}; }
  static SetupStoreError needsMigration(std::string kind, std::int64_t version) {
    return {Case::needsMigration, kind, version};
  }
  static SetupStoreError snapshotFromNewerBuild(std::string kind, std::int64_t version) {
    return {Case::snapshotFromNewerBuild, kind, version};
  }
  static SetupStoreError snapshotUnreadable(std::string id) {
    return {Case::snapshotUnreadable, id};
  }
  static SetupStoreError wouldBePartial(std::vector<std::string> kinds) {
    return {Case::wouldBePartial, {}, 0, std::move(kinds)};
  }
  static SetupStoreError restoreIncomplete(std::vector<std::string> restored, std::string failed) {
    return {Case::restoreIncomplete, std::move(failed), 0, std::move(restored)};
  }
  static SetupStoreError lockedByVolunteerProfile() { return {Case::lockedByVolunteerProfile}; }
  static SetupStoreError nothingToSnapshot() { return {Case::nothingToSnapshot}; }

  bool operator==(const SetupStoreError&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("error", &SetupStoreError::error), field("name", &SetupStoreError::name),
        field("version", &SetupStoreError::version), field("kinds", &SetupStoreError::kinds));
  }
};

// Why a store operation failed: one of its refusals, or the file layer's own failure.
using SetupFailure = std::variant<SetupStoreError, Platform::Failure>;

template <class T>
using SetupResult = tl::expected<T, SetupFailure>;

inline tl::unexpected<SetupFailure> refused(SetupStoreError error) {
  return tl::unexpected<SetupFailure>(std::move(error));
}

inline tl::unexpected<SetupFailure> failedOnDisk(Platform::Failure failure) {
  return tl::unexpected<SetupFailure>(std::move(failure));
}

}  // namespace SetupStore
