/*
 * Gives archive failures their own std::error_category, which turns the enum's numbers into
 * messages for std::error_code.
 */
#include "Platform/Archive/ArchiveError.h"

#include <string>

namespace Platform {

namespace {

class ArchiveErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "archive"; }

  std::string message(int code) const override {
    switch (static_cast<ArchiveError>(code)) {
      case ArchiveError::unreadable:
        return "The archive could not be read.";
      case ArchiveError::unsafe:
        return "The archive holds an entry that may not be expanded.";
      case ArchiveError::tooLarge:
        return "The archive expands to more bytes than allowed.";
    }
    // An error_code can carry any int, so 0 and other unlisted numbers end here.
    return "Unknown archive error.";
  }
};

}  // namespace

const std::error_category& archiveErrorCategory() {
  // Categories compare by address, so every code must share this one instance.
  static const ArchiveErrorCategory category;
  return category;
}

}  // namespace Platform
