#pragma once

#include <system_error>

namespace Platform {

// Why a sound device could not be opened, as a code a caller can test; the failure's sentence
// adds the sound server's own reason where it gave one.
enum class SoundDeviceError {
  clientCannotStart = 1,  // the sound client library could not set itself up
  serverUnreachable = 2,  // no sound server answered at the address
  noSuchOutput = 3,       // the server has no output of the name asked for
  outputCannotOpen = 4,   // the server refused to play to the output
};

const std::error_category& soundDeviceErrorCategory();

inline std::error_code make_error_code(SoundDeviceError error) {
  return {static_cast<int>(error), soundDeviceErrorCategory()};
}

}  // namespace Platform

template <>
struct std::is_error_code_enum<Platform::SoundDeviceError> : std::true_type {};
