#include "SceneCore/Scene/CanvasPointerEdits.h"

namespace SceneCore {

// Not built yet: each step is refused, so none is ever taken as done.

void press(Change&, const ViewPoint&, Modifiers, const StackID&, const std::optional<ViewMapping>&) {
  refuse(Refusal::notAvailable);
}

void drag(Change&, const ViewPoint&, Modifiers) { refuse(Refusal::notAvailable); }

void release(Change&) { refuse(Refusal::notAvailable); }

}  // namespace SceneCore
