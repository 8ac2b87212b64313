#pragma once

#include <system_error>

namespace Platform {

// Why an archive was not expanded, apart from the file system's own errors while writing it out.
enum class ArchiveError {
  unreadable = 1,  // not an archive, damaged, or an entry whose bytes do not match its check sum
  unsafe = 2,      // an entry that could reach outside the folder or hide what it holds: an
                   // absolute or ".." name, a link or device, an encrypted entry, too many entries
  tooLarge = 3,    // an entry, or all entries together, expand to more bytes than allowed
};

const std::error_category& archiveErrorCategory();

inline std::error_code make_error_code(ArchiveError error) {
  return {static_cast<int>(error), archiveErrorCategory()};
}

}  // namespace Platform

template <>
struct std::is_error_code_enum<Platform::ArchiveError> : std::true_type {};
