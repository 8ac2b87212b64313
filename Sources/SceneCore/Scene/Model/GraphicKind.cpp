/*
 * Converts graphic kinds to and from text through one shared table, so both directions agree.
 */
#include "SceneCore/Scene/Model/GraphicKind.h"

namespace SceneCore {

std::string_view rawValue(GraphicKind kind) {
  return StreamBase::caseTexts<GraphicKind>.text(kind);
}

std::optional<GraphicKind> graphicKindFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<GraphicKind>.value(text);
}

}  // namespace SceneCore
