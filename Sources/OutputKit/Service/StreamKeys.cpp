/*
 * Builds the pairs of reading and saving functions that a `StreamKeys` holds and applies the
 * common rules around them. The keyring pair forwards to the platform, while the table goes
 * through `readOnly`, whose saving function is `refuse`. Keys are trimmed on the way in, by
 * `save`, and empty ones become none on the way out, by `read`, so both rules hold whichever pair
 * is in use.
 */
#include "OutputKit/Service/StreamKeys.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Platform/Keychain/Keychain.h"

namespace OutputKit {

namespace {

// The text without the characters of Unicode's White_Space property (spaces of every width,
// tabs, line and paragraph separators, line feeds, carriage returns) at its two ends. A
// character that is not well-formed UTF-8 counts as text.
std::string trimmed(const std::string& text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t at = 0;
  bool seen = false;
  while (at < length) {
    const std::int32_t before = at;
    UChar32 character = 0;
    U8_NEXT(bytes, at, length, character);
    // U8_NEXT has already moved `at` past the character, so skipping it cannot stall the loop;
    // malformed bytes give a negative value and are kept.
    if (character >= 0 && u_isUWhiteSpace(character)) continue;
    if (!seen) start = before;
    seen = true;
    // Moves only past text, so inner spaces stay: " a b " ends with start 1 and end 4, which gives
    // "a b".
    end = at;
  }
  return seen ? text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))
              : std::string();
}

bool refuse(const std::string&, const std::optional<std::string>&) { return false; }

}  // namespace

StreamKeys StreamKeys::keychain(const std::string& service) {
  return {[service](const std::string& id) { return Platform::Keychain::read(service, id); },
          [service](const std::string& id, const std::optional<std::string>& key) {
            return key ? Platform::Keychain::store(service, id, *key)
                       : Platform::Keychain::remove(service, id);
          }};
}

StreamKeys StreamKeys::memory(std::map<std::string, std::string> keys) {
  return readOnly([keys = std::move(keys)](const std::string& id) -> std::optional<std::string> {
    const auto found = keys.find(id);
    if (found == keys.end()) return std::nullopt;
    return found->second;
  });
}

StreamKeys StreamKeys::readOnly(Reading reading) { return {std::move(reading), refuse}; }

std::optional<std::string> StreamKeys::read(const std::string& id) const {
  auto key = reading(id);
  if (key && key->empty()) return std::nullopt;
  return key;
}

bool StreamKeys::save(const std::string& key, const std::string& id) const {
  return saving(id, trimmed(key));
}

bool StreamKeys::remove(const std::string& id) const { return saving(id, std::nullopt); }

}  // namespace OutputKit
