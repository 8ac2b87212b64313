#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StreamBase/Values/Describe.h"

namespace SetupStore {

// One kind of setup file, declared by the part of the program that owns it: its name in the
// store (and the stem of its file names), the format version it writes, and the earlier
// versions it can still read and migrate.
class SetupKind {
 public:
  // The program stops unless the name is not empty and made only of a to z, 0 to 9, "-" and
  // "_" (so it goes into file names as it is), the version is at least 1 and every older
  // version lies in 1 to version - 1. The older versions are kept newest first; a repeated one
  // stays.
  SetupKind(std::string name, std::int64_t version, std::vector<std::int64_t> olderVersions = {});

  const std::string& name() const { return name_; }
  std::int64_t version() const { return version_; }
  const std::vector<std::int64_t>& olderVersions() const { return olderVersions_; }

  bool operator==(const SetupKind&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("name", &SetupKind::name_),
                                field("version", &SetupKind::version_),
                                field("olderVersions", &SetupKind::olderVersions_));
  }

 private:
  std::string name_;
  std::int64_t version_;
  std::vector<std::int64_t> olderVersions_;
};

}  // namespace SetupStore
