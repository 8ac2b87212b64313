#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Standard Base64 (RFC 4648, section 4): the alphabet A-Z a-z 0-9 + /, padded with "=" to a
// multiple of four characters, no line breaks. Empty bytes are the empty text.
std::string base64Encoded(std::string_view bytes);

// The bytes of a text in exactly that form, and only that form: any other character (a blank,
// a line break, the URL-safe "-" or "_"), a length that is not a multiple of four, padding
// anywhere but at the end, and padding bits that are not zero all give nothing. Each byte
// string therefore has one text that reads as it.
std::optional<std::string> base64Decoded(std::string_view text);
// The same bytes as unsigned bytes, for pictures and other binary data.
std::optional<std::vector<std::uint8_t>> base64Bytes(std::string_view text);

}  // namespace Platform
