/*
 * Gives listen device errors their own std::error_category, with one sentence per error.
 */
#include "StreamEngine/Listen/ListenDeviceError.h"

#include <string>

namespace StreamEngine {

namespace {

class ListenDeviceErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "listen device"; }

  std::string message(int code) const override {
    switch (static_cast<ListenDeviceError>(code)) {
      case ListenDeviceError::notFound:
        return "The sound output to listen on was not found";
      case ListenDeviceError::formatUnsupported:
        return "The sound output to listen on plays at a rate that cannot be used";
      case ListenDeviceError::notStarted:
        return "The sound output to listen on did not start";
    }
    // An error code can carry any int, so values outside the enum, such as 0 or 4, end here.
    return "Unknown listen device error";
  }
};

}  // namespace

const std::error_category& listenDeviceErrorCategory() {
  // Categories compare by address, so equal codes need this single shared instance.
  static const ListenDeviceErrorCategory category;
  return category;
}

}  // namespace StreamEngine
