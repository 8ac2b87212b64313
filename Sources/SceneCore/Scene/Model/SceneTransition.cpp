#include "SceneCore/Scene/Model/SceneTransition.h"

#include <cmath>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EmptyCase.h"

namespace SceneCore {

bool SceneTransition::isValid() const {
  const auto* fade = std::get_if<Fade>(&value);
  return !fade || (std::isfinite(fade->seconds) && fade->seconds > 0);
}

StreamBase::Json SceneTransition::encode() const {
  if (const auto* fade = std::get_if<Fade>(&value)) {
    StreamBase::Json payload = StreamBase::Json::object();
    payload["seconds"] = StreamBase::finiteNumber(fade->seconds);
    return StreamBase::oneCaseObject("fade", payload);
  }
  return StreamBase::oneCaseObject("cut");
}

SceneTransition SceneTransition::decode(const StreamBase::Decoder& decoder) {
  const auto [position, payload] = decoder.oneCase({"cut", "fade"});
  if (position == 1) return fade(payload.decode<double>("seconds"));
  StreamBase::readEmptyCase(payload);
  return cut();
}

}  // namespace SceneCore
