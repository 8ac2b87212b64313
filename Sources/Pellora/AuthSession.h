#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/Date.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/DateSeconds.h"

namespace Pellora {

// The signed-in session with the hosted sign-in service. Kept in the keyring as one JSON object
// with all five members, `expiresAt` in seconds since 1 January 2001.
struct AuthSession {
  std::string accessToken;
  std::string refreshToken;
  Platform::Date expiresAt;
  std::string userID;
  // As the service gave it; empty when it gave none.
  std::string email;

  bool operator==(const AuthSession&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("accessToken", &AuthSession::accessToken),
        field("refreshToken", &AuthSession::refreshToken),
        field("expiresAt", &AuthSession::expiresAt, SupportKit::SecondsSinceReferenceDate{}),
        field("userID", &AuthSession::userID), field("email", &AuthSession::email));
  }

  // The stored form; nothing when the session cannot be written (an expiry that is not finite).
  std::optional<std::string> stored() const;
  // The session of a stored form; nothing unless it is an object with all five members.
  static std::optional<AuthSession> fromStored(std::string_view bytes);
};

}  // namespace Pellora
