/*
 * Hands a stack identity to CaseCoding to be written as JSON or read back, adding no checks.
 */
#include "SceneCore/Scene/Model/StackID.h"

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

StreamBase::Json StackID::encode() const { return StreamBase::CaseCoding::encode(*this); }

StackID StackID::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<StackID>(decoder);
}

}  // namespace SceneCore
