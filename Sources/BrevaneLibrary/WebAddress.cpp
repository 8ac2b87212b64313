/*
 * Compares the start of an address with the two accepted schemes and hands the address back
 * unchanged, or nothing.
 */
#include "BrevaneLibrary/WebAddress.h"

#include <cctype>
#include <string_view>

namespace BrevaneLibrary {

namespace {

bool startsWithoutCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t index = 0; index < prefix.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(text[index])) != prefix[index]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> webAddressOnly(std::optional<std::string> address) {
  if (address &&
      (startsWithoutCase(*address, "https://") || startsWithoutCase(*address, "http://"))) {
    return address;
  }
  return std::nullopt;
}

}  // namespace BrevaneLibrary
