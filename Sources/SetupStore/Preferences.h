#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Coding/EncodingError.h"

namespace SetupStore {

// A key-value store of small per-computer settings, each kept as bytes (in practice compact
// JSON).
class Preferences {
 public:
  virtual ~Preferences() = default;

  // The bytes stored under the key, or nothing.
  virtual std::optional<std::string> data(std::string_view key) = 0;
  // Stores the bytes under the key, or removes the key when given nothing.
  virtual Platform::Expected<void> set(const std::optional<std::string>& bytes,
                                       std::string_view key) = 0;

  // The value stored under the key as JSON; nothing when there are no bytes or they do not
  // decode as a T.
  template <class T>
  std::optional<T> value(std::string_view key) {
    const std::optional<std::string> bytes = data(key);
    if (!bytes) return std::nullopt;
    try {
      return StreamBase::decodeJson<T>(*bytes);
    } catch (const StreamBase::DecodingError&) {
      return std::nullopt;
    }
  }

  // Stores the value as compact JSON, or removes the key when given nothing. A value JSON
  // cannot hold stores nothing and fails with `std::errc::invalid_argument`.
  template <class T>
  Platform::Expected<void> setValue(const std::optional<T>& value, std::string_view key) {
    if (!value) return set(std::nullopt, key);
    std::string text;
    try {
      text = StreamBase::encodeJsonText(*value);
    } catch (const StreamBase::EncodingError& error) {
      return Platform::failed(std::make_error_code(std::errc::invalid_argument), error.what());
    }
    return set(text, key);
  }
};

}  // namespace SetupStore
