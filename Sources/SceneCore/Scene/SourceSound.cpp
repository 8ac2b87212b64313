/*
 * Writes the source always but `on` and `level` only when set, and reads them back the same way,
 * so an absent setting stays distinct from false or 0.
 */
#include "SceneCore/Scene/SourceSound.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json SourceSound::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["source"] = source.encode();
  StreamBase::encodeIfPresent(object, "on", on);
  StreamBase::encodeIfPresent(object, "level", level);
  return object;
}

SourceSound SourceSound::decode(const StreamBase::Decoder& decoder) {
  auto source = decoder.decode<StreamBase::SourceID>("source");
  const auto on = decoder.decodeIfPresent<bool>("on");
  return {std::move(source), on, decoder.decodeIfPresent<double>("level")};
}

}  // namespace SceneCore
