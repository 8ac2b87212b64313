#pragma once

#include <string>

#include "StreamBase/Coding/Json.h"

namespace StreamBase {

class Decoder;

// The JSON form of a byte string as a strict Base64 string (Platform/Base/Base64.h), for a
// described field: `field("payload", &Envelope::payload, Base64Bytes{})`. A string that is not
// Base64 fails as data corrupted.
struct Base64Bytes {
  static Json encode(const std::string& bytes);
  static std::string decode(const Decoder& decoder);
};

}  // namespace StreamBase
