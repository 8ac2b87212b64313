/*
 * Reads a URL from a decoded string after checking its bytes.
 */
#include "StreamBase/Coding/UrlCodec.h"

#include <algorithm>

namespace StreamBase {

Platform::Url Codec<Platform::Url>::decode(const Decoder& decoder) {
  std::string text = decoder.string();
  const bool carriesBareCharacters = std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, UTF-8 bytes above 0x7F would otherwise compare below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  decoder.require(!text.empty() && !carriesBareCharacters, "Invalid URL string.");
  return Platform::Url(std::move(text));
}

}  // namespace StreamBase
