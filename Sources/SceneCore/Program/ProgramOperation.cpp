/*
 * Passes JSON reading and writing to the shared case coding, which works from each case's name and
 * field description.
 */
#include "SceneCore/Program/ProgramOperation.h"

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

StreamBase::Json ProgramOperation::encode() const { return StreamBase::CaseCoding::encode(*this); }

ProgramOperation ProgramOperation::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<ProgramOperation>(decoder);
}

}  // namespace SceneCore
