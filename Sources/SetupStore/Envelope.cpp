/*
 * Decodes envelope bytes and returns the result only when the SHA-256 computed afresh from the
 * payload equals the checksum stored beside it.
 */
#include "SetupStore/Envelope.h"

#include "Platform/Crypto/Sha256.h"
#include "StreamBase/Coding/Decoder.h"

namespace SetupStore {

std::string Envelope::checksumOf(std::string_view payload) { return Platform::sha256Hex(payload); }

std::optional<Envelope> Envelope::read(std::string_view bytes) {
  try {
    Envelope envelope = StreamBase::decodeJson<Envelope>(bytes);
    // Compared as text, so a checksum written in capitals does not match.
    if (checksumOf(envelope.payload) != envelope.checksum) return std::nullopt;
    return envelope;
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace SetupStore
