#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace LocalServices {

// The browser sign-ins in progress: each page shown is a request that remembers the app's
// challenge and state; following its link gives a code, which the app exchanges once, with the
// verifier whose S256 is the challenge. Kept in memory only: a sign-in does not outlast the
// services. Any thread may use it.
class SignInCodes {
 public:
  struct Request {
    std::string challenge;
    std::string state;
  };

  // The name of a new request.
  std::string ask(Request request);
  // The code for the named request, its state beside it; none for a request never made.
  std::optional<std::pair<std::string, std::string>> code(const std::string& request);
  // Whether the code is one given out and the verifier is the one its challenge was made from.
  // A code is taken by its first exchange, whether it succeeds or not.
  bool redeem(const std::string& code, const std::string& verifier);

 private:
  std::mutex mutex_;
  std::map<std::string, Request> requests_;
  std::map<std::string, std::string> challenges_;
};

}  // namespace LocalServices
