#include "SceneCore/Scene/Editing/Reorder.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EmptyCase.h"

namespace SceneCore {

StreamBase::Json Reorder::encode() const {
  if (const auto* onto = std::get_if<Onto>(&value)) {
    StreamBase::Json payload = StreamBase::Json::object();
    payload["layer"] = onto->layer.encode();
    return StreamBase::oneCaseObject("onto", payload);
  }
  static constexpr const char* names[] = {"up", "down", "front", "back"};
  return StreamBase::oneCaseObject(names[value.index()]);
}

Reorder Reorder::decode(const StreamBase::Decoder& decoder) {
  const auto [position, payload] = decoder.oneCase({"up", "down", "front", "back", "onto"});
  if (position == 4) return onto(payload.decode<StreamBase::LayerID>("layer"));
  StreamBase::readEmptyCase(payload);
  switch (position) {
    case 0:
      return up();
    case 1:
      return down();
    case 2:
      return front();
    default:
      return back();
  }
}

}  // namespace SceneCore
