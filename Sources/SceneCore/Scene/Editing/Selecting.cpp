/*
 * Passes coding to CaseCoding in both directions, so `decode` reads the form that `encode` writes.
 */
#include "SceneCore/Scene/Editing/Selecting.h"

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

StreamBase::Json Selecting::encode() const { return StreamBase::CaseCoding::encode(*this); }

Selecting Selecting::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<Selecting>(decoder);
}

}  // namespace SceneCore
