/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time. Both public
 * decoders share one template, which settles the length and padding first and then looks
 * characters up in a table built at compile time. One bad character or group discards the whole
 * result.
 */
#include "Platform/Base/Base64.h"

#include <array>

namespace Platform {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int notInAlphabet = -1;

// Inverts the alphabet: "A" gives 0 and "/" gives 63. "=" keeps -1, so one outside the final
// padding is refused like any foreign character.
constexpr std::array<int, 256> sextets() {
  std::array<int, 256> values{};
  values.fill(notInAlphabet);
  for (std::size_t index = 0; index < alphabet.size(); ++index) {
    values[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
  }
  return values;
}

constexpr std::array<int, 256> sextetOf = sextets();

template <class Bytes>
std::optional<Bytes> decoded(std::string_view text) {
  using Byte = typename Bytes::value_type;
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // The length is a nonzero multiple of four here, so the second-last character exists.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t index = 0; index < text.size(); index += 4) {
    const bool last = index + 4 == text.size();
    const std::size_t padded = last ? padding : 0;
    std::uint32_t group = 0;
    for (std::size_t offset = 0; offset < 4; ++offset) {
      int sextet = 0;
      // Padded places count as zero bits, which keeps the group 24 bits wide.
      if (offset < 4 - padded) {
        sextet = sextetOf[static_cast<unsigned char>(text[index + offset])];
        if (sextet == notInAlphabet) return std::nullopt;
      }
      group = group << 6 | static_cast<std::uint32_t>(sextet);
    }
    // The bits that padding leaves over must be zero, or two texts would read as one string.
    if ((padded == 1 && (group & 0xff) != 0) || (padded == 2 && (group & 0xffff) != 0)) {
      return std::nullopt;
    }
    // "TQ==" makes 0x4d0000 and gives the one byte 0x4d; "TR==" makes 0x4d1000 and was refused
    // above.
    bytes.push_back(static_cast<Byte>(group >> 16));
    if (padded < 2) bytes.push_back(static_cast<Byte>((group >> 8) & 0xff));
    if (padded < 1) bytes.push_back(static_cast<Byte>(group & 0xff));
  }
  return bytes;
}

}  // namespace

std::string base64Encoded(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t index = 0;
  for (; index + 3 <= bytes.size(); index += 3) {
    // Without the unsigned char casts a byte from 0x80 up could be negative and spill ones into
    // its neighbours' bits.
    const std::uint32_t group =
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index + 1])) << 8 |
        static_cast<unsigned char>(bytes[index + 2]);
    for (const int shift : {18, 12, 6, 0}) text += alphabet[(group >> shift) & 0x3f];
  }
  const std::size_t rest = bytes.size() - index;
  // One leftover byte gives two characters and "==", two give three and "=": 0x4d becomes "TQ==".
  if (rest > 0) {
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index]))
                          << 16;
    if (rest == 2)
      group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index + 1])) << 8;
    text += alphabet[(group >> 18) & 0x3f];
    text += alphabet[(group >> 12) & 0x3f];
    text += rest == 2 ? alphabet[(group >> 6) & 0x3f] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> base64Decoded(std::string_view text) {
  return decoded<std::string>(text);
}

std::optional<std::vector<std::uint8_t>> base64Bytes(std::string_view text) {
  return decoded<std::vector<std::uint8_t>>(text);
}

}  // namespace Platform
