#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "StreamBase/Coding/Json.h"

namespace StreamBase {

template <class T>
struct Codec;

template <class T>
Json encodeJson(const T& value) {
  return Codec<T>::encode(value);
}

// A JSON number for a double; a value that is not finite cannot be written.
Json finiteNumber(double value);

// Adds `key` to an object only when the optional holds a value: absent members are left out.
template <class T>
void encodeIfPresent(Json& object, std::string_view key, const std::optional<T>& value) {
  if (value) object[std::string(key)] = encodeJson(*value);
}

// An enumeration case with payloads: an object with exactly one member named after the case,
// holding its payload (an empty object for a case without values).
Json oneCaseObject(std::string_view caseName, Json payload = Json::object());

enum class KeyOrder {
  asWritten,  // members in the order they were added
  sorted,     // members sorted by name, at every depth
};

enum class Layout {
  compact,   // no blanks or line breaks
  indented,  // one member or element a line, indented two blanks a level
};

// The text of a JSON value. Fails with EncodingError when a number in it is not finite.
std::string jsonText(const Json& value, KeyOrder order = KeyOrder::asWritten,
                     Layout layout = Layout::compact);

template <class T>
std::string encodeJsonText(const T& value, KeyOrder order = KeyOrder::asWritten) {
  return jsonText(encodeJson(value), order);
}

}  // namespace StreamBase
