#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Base64.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/DateCodec.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Coding/EncodingError.h"
#include "StreamBase/Values/Describe.h"

namespace SetupStore {

// The JSON wrapper of every setup file and every snapshot entry: the caller's payload bytes
// (as Base64, never nested as JSON, so the checksum covers exactly the bytes written), the
// format version they are in, when they were saved, and their SHA-256.
struct Envelope {
  std::int64_t version;
  Platform::Date saved;  // whole seconds in the file
  std::string checksum;  // checksumOf(payload) when written
  std::string payload;

  // The lower-case hexadecimal SHA-256 of the bytes: 64 characters.
  static std::string checksumOf(std::string_view payload);

  // A file's envelope when the bytes decode as one and its checksum matches its payload
  // exactly; nothing otherwise. The version and the date are not judged here.
  static std::optional<Envelope> read(std::string_view bytes);

  // The one text every file of the store is written as: members sorted by name at every depth,
  // indented, one member a line. A value that cannot be written (a date outside the years 1 to
  // 9999) fails with `std::errc::invalid_argument`.
  template <class T>
  static Platform::Expected<std::string> fileText(const T& value) {
    try {
      return StreamBase::jsonText(StreamBase::encodeJson(value), StreamBase::KeyOrder::sorted,
                                  StreamBase::Layout::indented);
    } catch (const StreamBase::EncodingError& error) {
      return Platform::failed(std::make_error_code(std::errc::invalid_argument), error.what());
    }
  }

  bool operator==(const Envelope&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("version", &Envelope::version),
                                field("saved", &Envelope::saved),
                                field("checksum", &Envelope::checksum),
                                field("payload", &Envelope::payload, StreamBase::Base64Bytes{}));
  }
};

// The largest file the store reads; a larger one counts as unreadable.
inline constexpr std::size_t largestSetupFile = 64 * 1024 * 1024;

}  // namespace SetupStore
