#include "Platform/Update/UpdateError.h"

#include <string>

namespace Platform {

namespace {

class UpdateErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "update"; }

  std::string message(int code) const override {
    switch (static_cast<UpdateError>(code)) {
      case UpdateError::badFeed:
        return "The update feed could not be read.";
      case UpdateError::badSignature:
        return "The update's signature does not match.";
      case UpdateError::badDownload:
        return "The downloaded update is not the file the feed offered.";
      case UpdateError::unreachable:
        return "The update server could not be reached.";
    }
    return "Unknown update error.";
  }
};

}  // namespace

const std::error_category& updateErrorCategory() {
  static const UpdateErrorCategory category;
  return category;
}

}  // namespace Platform
