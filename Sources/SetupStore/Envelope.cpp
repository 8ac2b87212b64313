#include "SetupStore/Envelope.h"

#include <cstdio>

#include "Platform/Crypto/Sha256.h"
#include "StreamBase/Coding/Decoder.h"

namespace SetupStore {

std::string Envelope::checksumOf(std::string_view payload) {
  std::string text;
  text.reserve(64);
  for (const std::uint8_t byte : Platform::sha256(payload)) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

std::optional<Envelope> Envelope::read(std::string_view bytes) {
  try {
    Envelope envelope = StreamBase::decodeJson<Envelope>(bytes);
    if (checksumOf(envelope.payload) != envelope.checksum) return std::nullopt;
    return envelope;
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace SetupStore
