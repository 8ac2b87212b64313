#include "Pellora/KeychainSessionStore.h"

namespace Pellora {

KeychainSessionStore::KeychainSessionStore(const Platform::Url& server)
    : item_{KeychainItem::accountName("session", server)} {}

std::optional<AuthSession> KeychainSessionStore::read() {
  const auto data = item_.read();
  if (!data || !*data) return std::nullopt;
  return AuthSession::fromStored(**data);
}

void KeychainSessionStore::save(const AuthSession& session) {
  if (const auto data = session.stored()) item_.save(*data);
}

void KeychainSessionStore::remove() { item_.remove(); }

}  // namespace Pellora
