/*
 * Turns Field cases into text and back through one shared table, so both directions agree.
 */
#include "SceneCore/Scene/Editing/Field.h"

namespace SceneCore {

std::string_view rawValue(Field field) { return StreamBase::caseTexts<Field>.text(field); }

std::optional<Field> fieldFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Field>.value(text);
}

}  // namespace SceneCore
