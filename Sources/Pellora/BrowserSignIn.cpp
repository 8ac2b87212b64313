/*
 * Carries one browser sign-in from its start to its callback. `url` sends out the state and only a
 * hash of the verifier, and `code` accepts a callback only when the same state comes back. Both
 * steps therefore need the same two values, and the verifier must be kept until the code is
 * exchanged.
 */
#include "Pellora/BrowserSignIn.h"

#include <array>
#include <cstdint>

#include "Pellora/WebAddress.h"
#include "Platform/Base/Base64.h"
#include "Platform/Crypto/RandomBytes.h"
#include "Platform/Crypto/Sha256.h"

namespace Pellora {

namespace {

// Swaps the two characters that have a meaning of their own in a URL and drops the padding: the
// bytes FB FF FE encode to "+//+" and come out as "-__-".
std::string base64url(std::string_view bytes) {
  std::string text = Platform::base64Encoded(bytes);
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '+') {
      result += '-';
    } else if (c == '/') {
      result += '_';
    } else if (c != '=') {
      result += c;
    }
  }
  return result;
}

// The first of several items with one name wins. The pointer leads into `items`.
const WebAddress::QueryItem* first(const std::vector<WebAddress::QueryItem>& items,
                                   std::string_view name) {
  for (const auto& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

BrowserSignIn::BrowserSignIn(std::optional<std::string> verifier_,
                             std::optional<std::string> state_) {
  // Only an absent value is replaced; an empty string that was given is kept.
  verifier = verifier_ ? std::move(*verifier_) : random();
  state = state_ ? std::move(*state_) : random();
}

std::string BrowserSignIn::random() {
  std::array<std::uint8_t, 32> bytes{};
  Platform::fillRandomBytes(bytes);
  return base64url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string BrowserSignIn::challenge() const {
  // The hash covers the verifier's text, not the random bytes it was encoded from, so whoever
  // receives that text can compute the same challenge.
  const auto digest = Platform::sha256(verifier);
  return base64url(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

Platform::Url BrowserSignIn::url(const PelloraConfig& config, bool signUp) const {
  std::vector<WebAddress::QueryItem> items = {{"challenge", challenge()}, {"state", state}};
  if (signUp) items.push_back({"start", "signup"});
  return WebAddress::withQuery(WebAddress::appending(config.webURL, "connect/tessary"), items);
}

std::optional<std::string> BrowserSignIn::code(std::string_view callback) const {
  if (WebAddress::scheme(callback) + "://" + WebAddress::host(callback) != redirect) {
    return std::nullopt;
  }
  const auto items = WebAddress::queryItems(callback);
  if (!items) return std::nullopt;
  const auto* sent = first(*items, "state");
  // An item without a value compares unequal even to an empty state. The state is settled before
  // the code is looked at.
  if (sent == nullptr || sent->value != state) return std::nullopt;
  const auto* code = first(*items, "code");
  if (code == nullptr || !code->value || code->value->empty()) return std::nullopt;
  return code->value;
}

}  // namespace Pellora
