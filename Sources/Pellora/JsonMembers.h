#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "StreamBase/Coding/Json.h"

// Strict readers of one member of a JSON object, for the readers of outside answers and files:
// a member of another JSON type is never converted (1.5 is no integer, "8" no number).
namespace Pellora::JsonMembers {

inline const StreamBase::Json* member(const StreamBase::Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

inline std::optional<std::string> text(const StreamBase::Json& object, const char* name) {
  const auto* found = member(object, name);
  if (!found || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

inline std::optional<bool> flag(const StreamBase::Json& object, const char* name) {
  const auto* found = member(object, name);
  if (!found || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

// A JSON integer that fits 64 signed bits; 2^63 is none.
inline std::optional<std::int64_t> integerValue(const StreamBase::Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

inline std::optional<std::int64_t> integer(const StreamBase::Json& object, const char* name) {
  const auto* found = member(object, name);
  if (!found) return std::nullopt;
  return integerValue(*found);
}

// A number that may be left out: absent or null is an empty inner value; any other non-number
// is nothing at all (unreadable).
inline std::optional<std::optional<double>> optionalNumber(const StreamBase::Json& object,
                                                           const char* name) {
  const auto* found = member(object, name);
  if (!found || found->is_null()) return std::optional<double>();
  if (!found->is_number()) return std::nullopt;
  return std::optional<double>(found->get<double>());
}

}  // namespace Pellora::JsonMembers
