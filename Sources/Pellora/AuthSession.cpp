/*
 * Converts a session to JSON text and back through its `description`, so changing a field there
 * changes the stored form too.
 */
#include "Pellora/AuthSession.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"

namespace Pellora {

std::optional<std::string> AuthSession::stored() const {
  try {
    return StreamBase::jsonText(StreamBase::encodeDescribed(*this));
  } catch (const StreamBase::EncodingError&) {
    return std::nullopt;
  }
}

std::optional<AuthSession> AuthSession::fromStored(std::string_view bytes) {
  // Malformed text and a wrong shape both end here as nothing.
  try {
    const StreamBase::Json document = StreamBase::parseJson(bytes);
    return StreamBase::decodeDescribed<AuthSession>(StreamBase::Decoder(document));
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace Pellora
