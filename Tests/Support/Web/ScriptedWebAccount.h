#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "BrevaneWeb/WebAccount.h"

namespace TestSupport {

// A test's stand-in for the signed-in account, which lives in another module: it hands out the
// tokens or failures it is scripted with, in order, and counts every call. With nothing
// scripted for a call it gives "token".
class ScriptedWebAccount final : public BrevaneWeb::WebAccount {
 public:
  using TokenResult = BrevaneWeb::WebResult<std::string>;

  explicit ScriptedWebAccount(std::string webURL) : webURL_(std::move(webURL)) {}

  // What the next calls of `accessToken(force: false)` and `accessToken(force: true)` give.
  void script(bool force, TokenResult result) {
    std::lock_guard<std::mutex> hold(mutex_);
    (force ? forced_ : held_).push_back(std::move(result));
  }

  std::string webURL() const override { return webURL_; }

  TokenResult accessToken(bool force, const Platform::Cancellation&) override {
    std::lock_guard<std::mutex> hold(mutex_);
    ++(force ? forcedCalls_ : heldCalls_);
    auto& queue = force ? forced_ : held_;
    if (queue.empty()) return std::string("token");
    TokenResult result = std::move(queue.front());
    queue.pop_front();
    return result;
  }

  void signInNeeded() override {
    std::lock_guard<std::mutex> hold(mutex_);
    ++signInNeededCalls_;
  }

  int heldTokenCalls() const { return count(heldCalls_); }
  int forcedTokenCalls() const { return count(forcedCalls_); }
  int signInNeededCalls() const { return count(signInNeededCalls_); }

 private:
  int count(const int& counter) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return counter;
  }

  const std::string webURL_;
  mutable std::mutex mutex_;
  std::deque<TokenResult> held_;
  std::deque<TokenResult> forced_;
  int heldCalls_ = 0;
  int forcedCalls_ = 0;
  int signInNeededCalls_ = 0;
};

}  // namespace TestSupport
