/*
 * Turns a handle into its text and back through the one table in Handle.h.
 */
#include "SceneCore/Scene/Pointer/Handle.h"

namespace SceneCore {

std::string_view rawValue(Handle handle) { return StreamBase::caseTexts<Handle>.text(handle); }

std::optional<Handle> handleFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Handle>.value(text);
}

}  // namespace SceneCore
