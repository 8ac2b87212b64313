#include "Pellora/KeychainItem.h"

#include "Pellora/AccountLog.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/Net/UrlComponents.h"

namespace Pellora {

namespace {

const std::string& serviceName() {
  static const std::string name(KeychainItem::service);
  return name;
}

void logFailure(std::string_view what, const Platform::Failure& failure) {
  AccountLog::logger().error("Keyring " + std::string(what) + " failed: status " +
                             std::to_string(failure.code.value()) + " (" + failure.sentence + ")");
}

}  // namespace

std::string KeychainItem::accountName(std::string_view name, const Platform::Url& server) {
  const auto parts = Platform::UrlComponents::split(server.absoluteString);
  const std::string host = parts && !parts->host.empty() ? parts->host : "unknown";
  const unsigned port = parts && parts->port ? *parts->port : 443;
  return std::string(name) + "@" + host + ":" + std::to_string(port);
}

tl::expected<std::optional<std::string>, KeychainItem::Unreadable> KeychainItem::read() const {
  auto found = Platform::Keychain::find(serviceName(), account);
  if (!found) {
    logFailure("read", found.error());
    return tl::unexpected(Unreadable{});
  }
  return std::move(*found);
}

void KeychainItem::save(const std::string& data) const {
  const auto saved = Platform::Keychain::save(serviceName(), account, data);
  if (!saved) logFailure("save", saved.error());
}

void KeychainItem::remove() const { Platform::Keychain::remove(serviceName(), account); }

}  // namespace Pellora
