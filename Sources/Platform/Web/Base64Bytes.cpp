/*
 * Decodes through a lookup table built at compile time, gathering each four characters into 24
 * bits and splitting those into one to three bytes. A bad character discards what was decoded
 * before it.
 */
#include "Platform/Web/Base64Bytes.h"

#include <array>

namespace Platform {

namespace {

constexpr std::uint8_t invalid = 0xff;

constexpr std::array<std::uint8_t, 256> values() {
  std::array<std::uint8_t, 256> table{};
  for (auto& value : table) value = invalid;
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t index = 0; index < alphabet.size(); ++index) {
    table[static_cast<unsigned char>(alphabet[index])] = static_cast<std::uint8_t>(index);
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> table = values();

}  // namespace

std::optional<std::vector<std::uint8_t>> base64Bytes(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // The length is a multiple of 4 and not zero here, so a second-last character exists.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    // For "TWE=", padding is 1 and kept is 3: the group becomes 0x4D6100 and gives two bytes, 0x4D
    // and 0x61.
    const std::size_t kept = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t index = 0; index < 4; ++index) {
      std::uint8_t value = 0;
      if (index < kept) {
        value = table[static_cast<unsigned char>(text[at + index])];
        // "=" is not in the alphabet, so one outside the counted padding is refused here.
        if (value == invalid) return std::nullopt;
      }
      group = group << 6 | value;
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (kept > 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (kept > 3) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace Platform
