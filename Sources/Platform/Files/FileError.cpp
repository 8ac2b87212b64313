/*
 * Gives the file errors a category with a name and readable messages, so that they travel as
 * ordinary std::error_code values.
 */
#include "Platform/Files/FileError.h"

#include <string>

namespace Platform {

namespace {

class FileErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }

  std::string message(int code) const override {
    switch (static_cast<FileError>(code)) {
      case FileError::fileWriteUnknown:
        return "The file could not be written.";
      case FileError::fileReadCorruptFile:
        return "The file is not in a format that can be read.";
      case FileError::fileWriteNoPermission:
        return "The file could not be saved because you don't have permission.";
    }
    // Reached by a number that matches no enumerator, since an error code can carry any int.
    return "Unknown file error.";
  }
};

}  // namespace

const std::error_category& fileErrorCategory() {
  // Categories compare by address, so every caller must get this same object.
  static const FileErrorCategory category;
  return category;
}

}  // namespace Platform
