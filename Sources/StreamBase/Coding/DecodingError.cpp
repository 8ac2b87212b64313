/*
 * Puts the path in front of the description for what(), as in "items.Index 0: message"; at the
 * root the description stands alone.
 */
#include "StreamBase/Coding/DecodingError.h"

namespace StreamBase {

namespace {

std::string whatText(const CodingPath& path, const std::string& description) {
  const std::string where = path.text();
  return where.empty() ? description : where + ": " + description;
}

}  // namespace

// The base class is built first, so its text reads both arguments before the members move them
// away.
DecodingError::DecodingError(Kind kind, CodingPath codingPath, std::string description)
    : std::runtime_error(whatText(codingPath, description)),
      kind_(kind),
      codingPath_(std::move(codingPath)),
      description_(std::move(description)) {}

}  // namespace StreamBase
