#pragma once

#include <system_error>

namespace Platform {

// Errors of our own file operations, kept apart from the system's error numbers: a caller sees
// that a file could not be written, not which system call failed or on which path.
enum class FileError {
  fileWriteUnknown = 1,       // a file could not be written, for a reason not told
  fileReadCorruptFile = 2,    // a file was read, but its bytes are not what it should hold
  fileWriteNoPermission = 3,  // a folder does not let this process create a file in it
};

const std::error_category& fileErrorCategory();

inline std::error_code make_error_code(FileError error) {
  return {static_cast<int>(error), fileErrorCategory()};
}

}  // namespace Platform

template <>
struct std::is_error_code_enum<Platform::FileError> : std::true_type {};
