#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "StreamBase/Coding/Json.h"

namespace StreamBase {

class Decoder;

// Standard Base64 (RFC 4648, section 4): the alphabet A-Z a-z 0-9 + /, padded with "=" to a
// multiple of four characters, no line breaks. Empty bytes are the empty text.
std::string base64Encoded(std::string_view bytes);

// The bytes of a text in exactly that form, and only that form: any other character (a blank,
// a line break, the URL-safe "-" or "_"), a length that is not a multiple of four, padding
// anywhere but at the end, and padding bits that are not zero all give nothing. Each byte
// string therefore has one text that reads as it.
std::optional<std::string> base64Decoded(std::string_view text);

// The JSON form of a byte string as a Base64 string, for a described field:
// `field("payload", &Envelope::payload, Base64Bytes{})`. A string that is not Base64 fails as
// data corrupted.
struct Base64Bytes {
  static Json encode(const std::string& bytes);
  static std::string decode(const Decoder& decoder);
};

}  // namespace StreamBase
