/*
 * Gives TLS failures an error category of their own, so their codes never equal system errors of
 * the same number.
 */
#include "Platform/Net/TlsError.h"

#include <string>

namespace Platform {

namespace {

class TlsErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "tls"; }

  std::string message(int code) const override {
    switch (static_cast<TlsError>(code)) {
      case TlsError::certificateRefused:
        return "The server's certificate was not accepted.";
    }
    return "Unknown TLS error.";
  }
};

}  // namespace

const std::error_category& tlsErrorCategory() {
  // Categories compare by address, so all callers must share this one object.
  static const TlsErrorCategory category;
  return category;
}

}  // namespace Platform
