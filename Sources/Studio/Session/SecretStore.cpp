/*
 * Builds secret stores out of three closures over one shared backing, so callers use the keyring
 * and the in-memory table in the same way. The closures own what they capture, which lets a store
 * be copied freely and outlive the call that made it.
 */
#include "Studio/Session/SecretStore.h"

#include <map>
#include <memory>
#include <mutex>

#include "OutputKit/Service/StreamKeys.h"

namespace Studio {

namespace {

// The one table of a memory store and its copies. No function calls out while holding the
// lock.
struct MemoryTable {
  std::mutex lock;
  std::map<std::string, std::string> secrets;
};

}  // namespace

SecretStore SecretStore::keychain(const std::string& service) {
  const OutputKit::StreamKeys keys = OutputKit::StreamKeys::keychain(service);
  return {[keys](const std::string& account) { return keys.read(account); },
          [keys](const std::string& secret, const std::string& account) {
            return keys.save(secret, account);
          },
          [keys](const std::string& account) { return keys.remove(account); }};
}

SecretStore SecretStore::mac() { return keychain(macService); }

SecretStore SecretStore::memory() {
  // The three closures hold this table jointly, so a secret saved through one copy of the store is
  // read through another.
  const auto table = std::make_shared<MemoryTable>();
  return {[table](const std::string& account) -> std::optional<std::string> {
            const std::lock_guard hold(table->lock);
            const auto found = table->secrets.find(account);
            if (found == table->secrets.end()) return std::nullopt;
            return found->second;
          },
          [table](const std::string& secret, const std::string& account) {
            const std::lock_guard hold(table->lock);
            table->secrets.insert_or_assign(account, secret);
            return true;
          },
          [table](const std::string& account) {
            const std::lock_guard hold(table->lock);
            // Erasing an absent account does nothing, and the answer is still true because no
            // secret is left.
            table->secrets.erase(account);
            return true;
          }};
}

}  // namespace Studio
