/*
 * Writes a view point as an object with members x and y and reads it back, x first; neither member
 * is optional.
 */
#include "SceneCore/Scene/Pointer/ViewPoint.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json ViewPoint::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["x"] = StreamBase::finiteNumber(x);
  object["y"] = StreamBase::finiteNumber(y);
  return object;
}

ViewPoint ViewPoint::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<double>("x"), decoder.decode<double>("y")};
}

}  // namespace SceneCore
