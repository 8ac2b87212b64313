#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace SetupStore {

// Where a loaded payload came from.
struct SetupSource {
  enum class Case {
    backup,   // a numbered backup of the current version
    current,  // the current version's file
    older,    // the file of an older version
  };
  Case source;
  // For a backup: its place in the newest-first list of backups, from 1 (not the number in its
  // file name). 0 otherwise.
  std::int64_t generation = 0;

  static SetupSource backup(std::int64_t generation) { return {Case::backup, generation}; }
  static SetupSource current() { return {Case::current}; }
  static SetupSource older() { return {Case::older}; }

  bool operator==(const SetupSource&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("source", &SetupSource::source),
                                field("generation", &SetupSource::generation));
  }
};

// A payload that passed every check.
struct SetupLoaded {
  std::string payload;   // the caller's bytes, as saved
  std::int64_t version;  // the format version they are written in
  SetupSource source;

  bool operator==(const SetupLoaded&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("payload", &SetupLoaded::payload),
                                field("version", &SetupLoaded::version),
                                field("source", &SetupLoaded::source));
  }
};

// What loading one kind found.
struct SetupLoad {
  enum class Case {
    loaded,      // a payload passed, and no file of a newer version exists
    readOnly,    // a newer build wrote a file of a newer version: saving is refused
    empty,       // no file of the kind exists at all
    unreadable,  // files of the kind exist, but none passed
  };
  Case outcome;
  // loaded: the payload; readOnly: the best the search found, if any.
  std::optional<SetupLoaded> found{};
  // readOnly: the highest newer version present. 0 otherwise.
  std::int64_t newerVersion = 0;

  static SetupLoad loaded(SetupLoaded found) { return {Case::loaded, std::move(found)}; }
  static SetupLoad readOnly(std::optional<SetupLoaded> best, std::int64_t newerVersion) {
    return {Case::readOnly, std::move(best), newerVersion};
  }
  static SetupLoad empty() { return {Case::empty}; }
  static SetupLoad unreadable() { return {Case::unreadable}; }

  bool operator==(const SetupLoad&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("outcome", &SetupLoad::outcome),
                                field("found", &SetupLoad::found),
                                field("newerVersion", &SetupLoad::newerVersion));
  }
};

}  // namespace SetupStore
