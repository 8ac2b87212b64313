/*
 * Gives the SoundDeviceError values an error category, so that they can travel as std::error_code
 * with a readable sentence for each.
 */
#include "Platform/Audio/SoundDeviceError.h"

#include <string>

namespace Platform {

namespace {

class SoundDeviceErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "sound device"; }

  std::string message(int code) const override {
    switch (static_cast<SoundDeviceError>(code)) {
      case SoundDeviceError::clientCannotStart:
        return "The sound client could not start";
      case SoundDeviceError::serverUnreachable:
        return "The sound server cannot be reached";
      case SoundDeviceError::noSuchOutput:
        return "There is no sound output of that name";
      case SoundDeviceError::outputCannotOpen:
        return "The sound output cannot be opened";
    }
    // Reached by a number that matches no enumerator, since an error_code can carry any int.
    return "Unknown sound device error.";
  }
};

}  // namespace

const std::error_category& soundDeviceErrorCategory() {
  // Built on first use and shared from then on, as categories are compared by address.
  static const SoundDeviceErrorCategory category;
  return category;
}

}  // namespace Platform
