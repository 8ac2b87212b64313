/*
 * Checks a kind's name and versions once, at construction, and sorts the older versions newest
 * first, so code that holds a kind can rely on both without testing again.
 */
#include "SetupStore/SetupKind.h"

#include <algorithm>
#include <functional>

#include "Platform/Base/Precondition.h"

namespace SetupStore {

namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

SetupKind::SetupKind(std::string name, std::int64_t version,
                     std::vector<std::int64_t> olderVersions)
    : name_(std::move(name)), version_(version), olderVersions_(std::move(olderVersions)) {
  // std::all_of is true for an empty range, so the empty name needs its own test.
  TESSARY_PRECONDITION(!name_.empty() && std::all_of(name_.begin(), name_.end(), isNameCharacter),
                       "a setup kind's name is made of a-z, 0-9, - and _");
  TESSARY_PRECONDITION(version_ >= 1, "a setup kind's version is at least 1");
  // At version 4, older versions 1 to 3 pass; at version 1 the list has to be empty.
  for (const std::int64_t older : olderVersions_) {
    TESSARY_PRECONDITION(older >= 1 && older < version_,
                         "a setup kind's older versions lie below its version");
  }
  std::sort(olderVersions_.begin(), olderVersions_.end(), std::greater<>());
}

}  // namespace SetupStore
