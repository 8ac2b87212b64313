#include "SceneCore/Program/ProgramOperation.h"

#include "SceneCore/Values/CaseCoding.h"

namespace SceneCore {

StreamBase::Json ProgramOperation::encode() const { return CaseCoding::encode(*this); }

ProgramOperation ProgramOperation::decode(const StreamBase::Decoder& decoder) {
  return CaseCoding::decode<ProgramOperation>(decoder);
}

}  // namespace SceneCore

std::size_t std::hash<SceneCore::ProgramOperation>::operator()(
    const SceneCore::ProgramOperation& operation) const noexcept {
  return SceneCore::CaseCoding::hash(operation);
}
