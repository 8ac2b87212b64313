#pragma once

#include <system_error>

namespace Platform {

// The errors of the PulseAudio client API by their own numbers (PA_ERR_…), whose messages are
// the library's own sentences.
const std::error_category& pulseErrorCategory();

inline std::error_code pulseError(int number) { return {number, pulseErrorCategory()}; }

// Whether the server refused an order outright (access denied, not supported, not
// implemented), as a server does that loads no modules, rather than failed to carry it out.
bool pulseRefused(const std::error_code& code);

}  // namespace Platform
