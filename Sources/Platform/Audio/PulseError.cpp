/*
 * Wraps PulseAudio's error numbers in a std::error_category, so they travel as std::error_code
 * with the library's own messages.
 */
#include "Platform/Audio/PulseError.h"

#include <pulse/def.h>
#include <pulse/error.h>

#include <string>

namespace Platform {

namespace {

class PulseErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "PulseAudio"; }
  std::string message(int code) const override {
    const char* text = pa_strerror(code);
    return text == nullptr ? "Unknown PulseAudio error" : text;
  }
};

}  // namespace

const std::error_category& pulseErrorCategory() {
  // Categories compare by address, so a single instance serves all callers.
  static const PulseErrorCategory category;
  return category;
}

bool pulseRefused(const std::error_code& code) {
  // Another category may use the same numbers with other meanings, so those codes never count as
  // refusals.
  if (code.category() != pulseErrorCategory()) return false;
  const int number = code.value();
  return number == PA_ERR_ACCESS || number == PA_ERR_NOTSUPPORTED ||
         number == PA_ERR_NOTIMPLEMENTED;
}

}  // namespace Platform
