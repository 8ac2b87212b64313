#include "SceneCore/Scene/Model/StackID.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EmptyCase.h"

namespace SceneCore {

StreamBase::Json StackID::encode() const {
  if (const auto* stack = std::get_if<Scene>(&value)) {
    StreamBase::Json payload = StreamBase::Json::object();
    payload["scene"] = stack->scene.encode();
    return StreamBase::oneCaseObject("scene", payload);
  }
  return StreamBase::oneCaseObject("holdingSlide");
}

StackID StackID::decode(const StreamBase::Decoder& decoder) {
  const auto [position, payload] = decoder.oneCase({"scene", "holdingSlide"});
  if (position == 0) return scene(payload.decode<StreamBase::SceneID>("scene"));
  StreamBase::readEmptyCase(payload);
  return holdingSlide();
}

}  // namespace SceneCore
