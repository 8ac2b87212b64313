#pragma once

#include <system_error>

namespace StreamEngine {

// Why the listen device could not be opened; the failure's sentence adds the sound server's
// reason.
enum class ListenDeviceError {
  notFound = 1,           // no output of that id, or the server has no default output
  formatUnsupported = 2,  // the output plays at a rate the listen mix cannot be made for
  notStarted = 3,         // the server could not be reached or would not play to the output
};

const std::error_category& listenDeviceErrorCategory();

inline std::error_code make_error_code(ListenDeviceError error) {
  return {static_cast<int>(error), listenDeviceErrorCategory()};
}

}  // namespace StreamEngine

template <>
struct std::is_error_code_enum<StreamEngine::ListenDeviceError> : std::true_type {};
