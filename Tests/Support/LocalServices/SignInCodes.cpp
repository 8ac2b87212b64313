/*
 * Carries a sign-in through three calls and two maps under one mutex: ask files the challenge and
 * state under a new name, code files the challenge again under a new code, and redeem spends that
 * code.
 */
#include "LocalServices/SignInCodes.h"

#include "LocalServices/RandomName.h"
#include "Pellora/BrowserSignIn.h"

namespace LocalServices {

std::string SignInCodes::ask(Request request) {
  std::lock_guard<std::mutex> hold(mutex_);
  std::string name = randomName("request");
  requests_.emplace(name, std::move(request));
  return name;
}

std::optional<std::pair<std::string, std::string>> SignInCodes::code(const std::string& request) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = requests_.find(request);
  if (found == requests_.end()) return std::nullopt;
  std::string code = randomName("code");
  // The request itself stays, so asking again with its name gives another code that can be
  // redeemed on its own.
  challenges_.emplace(code, found->second.challenge);
  return std::pair{code, found->second.state};
}

bool SignInCodes::redeem(const std::string& code, const std::string& verifier) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = challenges_.find(code);
  if (found == challenges_.end()) return false;
  // Copied first, since erasing the entry ends the string found refers to.
  const std::string challenge = found->second;
  challenges_.erase(found);
  // The app's own S256: base64url without padding of the verifier's SHA-256.
  return Pellora::BrowserSignIn(verifier, std::string()).challenge() == challenge;
}

}  // namespace LocalServices
