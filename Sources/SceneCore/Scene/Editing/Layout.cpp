/*
 * Turns Layout cases into text and back through one shared table, so both directions agree.
 */
#include "SceneCore/Scene/Editing/Layout.h"

namespace SceneCore {

std::string_view rawValue(Layout layout) { return StreamBase::caseTexts<Layout>.text(layout); }

std::optional<Layout> layoutFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Layout>.value(text);
}

}  // namespace SceneCore
