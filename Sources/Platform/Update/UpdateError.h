#pragma once

#include <system_error>

namespace Platform {

// Why the updater refused what it was given, apart from the web's and the file system's own
// failures.
enum class UpdateError {
  badFeed = 1,       // the feed is not a feed: not JSON, too large, too deep, too many items
  badSignature = 2,  // the key or the signature is malformed, or the file is not what was signed
  badDownload = 3,   // the downloaded file is not the size the feed gave, or the server refused it
  unreachable = 4,   // the web request for the feed or the archive got no answer
};

const std::error_category& updateErrorCategory();

inline std::error_code make_error_code(UpdateError error) {
  return {static_cast<int>(error), updateErrorCategory()};
}

}  // namespace Platform

template <>
struct std::is_error_code_enum<Platform::UpdateError> : std::true_type {};
