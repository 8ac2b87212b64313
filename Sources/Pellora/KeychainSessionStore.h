#pragma once

#include "Pellora/KeychainItem.h"
#include "Pellora/SessionStore.h"

namespace Pellora {

// The session in the keyring, in one item for the hosted service's address. Without a keyring
// nothing is kept anywhere: the user signs in again at the next launch.
class KeychainSessionStore final : public SessionStore {
 public:
  explicit KeychainSessionStore(const Platform::Url& server);

  const KeychainItem& item() const { return item_; }

  // An item that cannot be read or decoded gives no session and stays until the next save.
  std::optional<AuthSession> read() override;
  void save(const AuthSession& session) override;
  void remove() override;

 private:
  KeychainItem item_;
};

}  // namespace Pellora
