/*
 * Codes a Reorder as JSON and back through CaseCoding, which works from the cases' names and
 * descriptions.
 */
#include "SceneCore/Scene/Editing/Reorder.h"

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

StreamBase::Json Reorder::encode() const { return StreamBase::CaseCoding::encode(*this); }

Reorder Reorder::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<Reorder>(decoder);
}

}  // namespace SceneCore
