#pragma once

#include <optional>

#include "Pellora/AuthSession.h"

namespace Pellora {

// Where the account keeps its signed-in session between launches. None of the calls fails:
// a store that cannot be read holds no session, one that cannot be written stays as it was.
class SessionStore {
 public:
  virtual ~SessionStore() = default;
  virtual std::optional<AuthSession> read() = 0;
  // Replaces any stored session.
  virtual void save(const AuthSession& session) = 0;
  // Forgets the stored session.
  virtual void remove() = 0;
};

}  // namespace Pellora
