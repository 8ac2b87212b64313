#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Pellora/PelloraConfig.h"
#include "Platform/Files/Url.h"

namespace Pellora {

// One pending sign-in through the user's web browser, protected by a proof key for code
// exchange (RFC 7636, S256). The page of the maker's web site sends the browser back to the
// app's own URL scheme with a one-time code and the state sent with it.
struct BrowserSignIn {
  static constexpr std::string_view callbackScheme = "com.brevane.vovividir";
  // The only address a callback is taken from.
  static constexpr std::string_view redirect = "com.brevane.vovividir://auth-callback";

  std::string verifier;
  std::string state;

  // Each value not given is a fresh random one: the verifier first, then the state.
  explicit BrowserSignIn(std::optional<std::string> verifier = std::nullopt,
                         std::optional<std::string> state = std::nullopt);

  // Base64url without padding of the SHA-256 of the verifier.
  std::string challenge() const;

  // The sign-in page with "challenge" and "state" (and "start" = "signup" to create an
  // account) as its query.
  Platform::Url url(const PelloraConfig& config, bool signUp) const;

  // The code of a callback to `redirect` that carries this sign-in's state as its first
  // "state" item and a non-empty "code"; nothing for any other address.
  std::optional<std::string> code(std::string_view callback) const;

  // 32 bytes of the system's secure random source as base64url without padding: 43 characters.
  static std::string random();

  bool operator==(const BrowserSignIn&) const = default;
};

}  // namespace Pellora
