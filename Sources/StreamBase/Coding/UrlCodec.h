#pragma once

#include "Platform/Files/Url.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// A URL is written as its absolute text. Reading refuses a text that is no URL: an empty one,
// or one holding spaces or control characters, which a URL carries percent-encoded.
template <>
struct Codec<Platform::Url> {
  static Json encode(const Platform::Url& url) { return Json(url.absoluteString); }
  static Platform::Url decode(const Decoder& decoder);
};

}  // namespace StreamBase
