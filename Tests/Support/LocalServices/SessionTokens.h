#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "LocalServices/JsonFile.h"

namespace LocalServices {

// The sign-in sessions of the local user, kept in "sessions.json" of the folder: each holds its
// access token and every refresh token it was given. A refresh gives the session new tokens and
// keeps the older refresh tokens working (an app whose answer was lost still refreshes), until
// the session signs out. Any thread may use it.
class SessionTokens {
 public:
  struct Tokens {
    std::string access;
    std::string refresh;
  };

  explicit SessionTokens(const std::filesystem::path& folder);

  // A new session.
  Tokens begin();
  // New tokens for the session that was given this refresh token; none for a token no session
  // holds.
  std::optional<Tokens> refresh(const std::string& refreshToken);
  // Ends the session whose access token this is.
  void end(const std::string& accessToken);

 private:
  JsonFile file_;
  std::mutex mutex_;
};

}  // namespace LocalServices
