#pragma once

#include <system_error>

namespace Platform {

// Why a TLS session could not be made, where the caller acts on the difference: a server whose
// certificate is refused is no network outage, and is told as what it is.
enum class TlsError {
  certificateRefused = 1,  // the server's certificate was not accepted; the sentence says why
};

const std::error_category& tlsErrorCategory();

inline std::error_code make_error_code(TlsError error) {
  return {static_cast<int>(error), tlsErrorCategory()};
}

}  // namespace Platform

template <>
struct std::is_error_code_enum<Platform::TlsError> : std::true_type {};
