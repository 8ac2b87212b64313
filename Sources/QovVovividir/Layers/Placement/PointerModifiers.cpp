/*
 * Translates the Shift, Alt and Control flags of Qt into the scene's modifier set one by one, so
 * held combinations come through together.
 */
#include "QovVovividir/Layers/Placement/PointerModifiers.h"

namespace QovVovividir {

SceneCore::Modifiers pointerModifiers(Qt::KeyboardModifiers held) {
  SceneCore::Modifiers modifiers;
  if (held & Qt::ShiftModifier) modifiers.insert(SceneCore::Modifiers::shift);
  if (held & Qt::AltModifier) modifiers.insert(SceneCore::Modifiers::option);
  if (held & Qt::ControlModifier) modifiers.insert(SceneCore::Modifiers::command);
  return modifiers;
}

}  // namespace QovVovividir
