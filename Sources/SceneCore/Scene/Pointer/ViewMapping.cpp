#include "SceneCore/Scene/Pointer/ViewMapping.h"

#include "SceneCore/Scene/Model/Projection.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

Projection ViewMapping::projection(const StreamBase::CanvasSize& canvas) const {
  return Projection(*this, canvas);
}

StreamBase::Json ViewMapping::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["width"] = StreamBase::finiteNumber(width);
  object["height"] = StreamBase::finiteNumber(height);
  return object;
}

ViewMapping ViewMapping::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<double>("width"), decoder.decode<double>("height")};
}

}  // namespace SceneCore
