/*
 * Writes and reads a lower third under matching keys. The name and title are plain members, while
 * the optional design goes through the if-present calls in both directions.
 */
#include "SceneCore/Scene/Model/LowerThird.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json LowerThird::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["name"] = name;
  object["title"] = title;
  StreamBase::encodeIfPresent(object, "design", design);
  return object;
}

LowerThird LowerThird::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<std::string>("name"), decoder.decode<std::string>("title"),
          decoder.decodeIfPresent<std::string>("design")};
}

}  // namespace SceneCore
