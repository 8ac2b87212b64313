/*
 * Writes a message to a JSON object and reads it back under the same keys; the design uses the
 * optional calls both ways, as it may be absent.
 */
#include "SceneCore/Scene/Model/Message.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json Message::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["heading"] = heading;
  object["line"] = line;
  StreamBase::encodeIfPresent(object, "design", design);
  return object;
}

Message Message::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<std::string>("heading"), decoder.decode<std::string>("line"),
          decoder.decodeIfPresent<std::string>("design")};
}

}  // namespace SceneCore
