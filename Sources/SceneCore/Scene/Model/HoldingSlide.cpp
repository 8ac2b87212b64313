/*
 * Writes and reads the layer stack under the key "layers", which both directions must share; the
 * kinds of layer are not checked here.
 */
#include "SceneCore/Scene/Model/HoldingSlide.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json HoldingSlide::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["layers"] = StreamBase::encodeJson(layers);
  return object;
}

HoldingSlide HoldingSlide::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<StreamBase::SharedList<Layer>>("layers")};
}

}  // namespace SceneCore
