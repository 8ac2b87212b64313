/*
 * Checks that a transition can be played and leaves its JSON form to CaseCoding; encode and decode
 * do not call isValid themselves.
 */
#include "SceneCore/Scene/Model/SceneTransition.h"

#include <cmath>

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

bool SceneTransition::isValid() const {
  const auto* fade = std::get_if<Fade>(&value);
  // A cut has no length, so it passes without a test.
  return !fade || (std::isfinite(fade->seconds) && fade->seconds > 0);
}

StreamBase::Json SceneTransition::encode() const { return StreamBase::CaseCoding::encode(*this); }

SceneTransition SceneTransition::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<SceneTransition>(decoder);
}

}  // namespace SceneCore
