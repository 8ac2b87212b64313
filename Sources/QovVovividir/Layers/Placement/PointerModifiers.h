#pragma once

#include <Qt>

#include "SceneCore/Scene/Pointer/Modifiers.h"

namespace QovVovividir {

// The modifier keys a canvas gesture passes on: Shift keeps a box's aspect, Alt resizes about
// the centre (option), Control switches snapping off (command, as the app maps its Command
// shortcuts to Control). Meta and the keypad flag count for nothing. Some window managers take
// Alt-drags for moving windows, so option may never reach the canvas there.
SceneCore::Modifiers pointerModifiers(Qt::KeyboardModifiers held);

}  // namespace QovVovividir
