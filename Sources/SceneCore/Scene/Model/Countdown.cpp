/*
 * Writes and reads a countdown as a JSON object in which `ends` is required, while `design` and
 * `backdrop` use the if-present helpers in both directions.
 */
#include "SceneCore/Scene/Model/Countdown.h"

#include "SceneCore/Scene/Format/UrlCodec.h"

namespace SceneCore {

StreamBase::Json Countdown::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["ends"] = ends.encode();
  StreamBase::encodeIfPresent(object, "design", design);
  StreamBase::encodeIfPresent(object, "backdrop", backdrop);
  return object;
}

Countdown Countdown::decode(const StreamBase::Decoder& decoder) {
  // Nothing checks the range here; `CountdownEnd::isValid` answers that separately.
  auto ends = decoder.decode<CountdownEnd>("ends");
  auto design = decoder.decodeIfPresent<std::string>("design");
  return {std::move(ends), std::move(design), decoder.decodeIfPresent<Platform::Url>("backdrop")};
}

}  // namespace SceneCore
