/*
 * Answers each edit of the scene list with the same notAvailable refusal. No parameter is named or
 * read, so the Change is not touched here and ids, positions and contents are not checked: an
 * unknown scene gets the same answer as a known one.
 */
#include "SceneCore/Scene/SceneListEdits.h"

namespace SceneCore {

// Not built yet: each edit is refused, so none is ever taken as done.

void setGraphics(Change&, const GraphicContents&, const StreamBase::SceneID&) {
  refuse(Refusal::notAvailable);
}

void addScene(Change&, const StreamBase::SceneID&, const std::string&, const std::string&,
              const StreamBase::LayerID&, std::optional<std::int64_t>) {
  refuse(Refusal::notAvailable);
}

void removeScene(Change&, const StreamBase::SceneID&) { refuse(Refusal::notAvailable); }

void moveScene(Change&, const StreamBase::SceneID&, std::int64_t) {
  refuse(Refusal::notAvailable);
}

void setSound(Change&, const SourceSound&, const StreamBase::SceneID&) {
  refuse(Refusal::notAvailable);
}

void setTransition(Change&, const std::optional<SceneTransition>&, const StreamBase::SceneID&) {
  refuse(Refusal::notAvailable);
}

}  // namespace SceneCore
