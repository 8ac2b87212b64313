#pragma once

#include <mutex>

#include "Pellora/SessionStore.h"

namespace Pellora {

// A session store in memory, for the tests of what lies above the keyring; the keyring's own
// store is tested against a real keyring.
class MemorySessionStore final : public SessionStore {
 public:
  std::optional<AuthSession> read() override {
    std::lock_guard<std::mutex> hold(mutex_);
    return session_;
  }
  void save(const AuthSession& session) override {
    std::lock_guard<std::mutex> hold(mutex_);
    session_ = session;
  }
  void remove() override {
    std::lock_guard<std::mutex> hold(mutex_);
    session_.reset();
  }

 private:
  std::mutex mutex_;
  std::optional<AuthSession> session_;
};

}  // namespace Pellora
