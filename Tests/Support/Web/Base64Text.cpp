/*
 * Packs each three bytes into one 24-bit group and reads it back as four letters of six bits.
 */
#include "Support/Web/Base64Text.h"

#include <algorithm>

namespace TestSupport {

std::string base64Text(const std::vector<std::uint8_t>& bytes) {
  static constexpr char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(bytes[at + 1]) << 8;
    if (left > 2) group |= bytes[at + 2];
    for (std::size_t index = 0; index < 4; ++index) {
      // One byte fills two letters and two bytes three, the rest being padding: the single byte
      // 0x4D becomes "TQ==".
      text.push_back(index <= left ? alphabet[(group >> (18 - 6 * index)) & 63] : '=');
    }
  }
  return text;
}

}  // namespace TestSupport
