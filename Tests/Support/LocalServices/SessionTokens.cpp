/*
 * Keeps the sessions in a JSON array on disk, each with its latest access token and the refresh
 * tokens given out for it. Each operation holds the mutex from reading the file to writing it
 * back, so two requests cannot undo each other's changes.
 */
#include "LocalServices/SessionTokens.h"

#include <algorithm>

#include "LocalServices/RandomName.h"

namespace LocalServices {

using StreamBase::Json;

SessionTokens::SessionTokens(const std::filesystem::path& folder)
    : file_(folder / "sessions.json", Json::array()) {}

SessionTokens::Tokens SessionTokens::begin() {
  std::lock_guard<std::mutex> hold(mutex_);
  const Tokens tokens{randomName("access"), randomName("refresh")};
  Json sessions = file_.read();
  sessions.push_back({{"access_token", tokens.access}, {"refresh_tokens", {tokens.refresh}}});
  file_.write(sessions);
  return tokens;
}

std::optional<SessionTokens::Tokens> SessionTokens::refresh(const std::string& refreshToken) {
  std::lock_guard<std::mutex> hold(mutex_);
  Json sessions = file_.read();
  for (Json& session : sessions) {
    // The references make the changes below land in the array that is written back. A missing
    // member becomes null here, and the array test then skips that session.
    Json& given = session["refresh_tokens"];
    if (!given.is_array() || std::find(given.begin(), given.end(), refreshToken) == given.end()) {
      continue;
    }
    const Tokens tokens{randomName("access"), randomName("refresh")};
    session["access_token"] = tokens.access;
    // Earlier refresh tokens stay in the list and still work, so the app can repeat a refresh
    // whose answer it lost. The access token is replaced instead, so end() finds the session only
    // by the newest one.
    given.push_back(tokens.refresh);
    file_.write(sessions);
    return tokens;
  }
  return std::nullopt;
}

void SessionTokens::end(const std::string& accessToken) {
  std::lock_guard<std::mutex> hold(mutex_);
  Json sessions = file_.read();
  const auto ended = std::remove_if(sessions.begin(), sessions.end(), [&](const Json& session) {
    return session.value("access_token", "") == accessToken;
  });
  // An unknown token leaves the file untouched.
  if (ended == sessions.end()) return;
  sessions.erase(ended, sessions.end());
  file_.write(sessions);
}

}  // namespace LocalServices
