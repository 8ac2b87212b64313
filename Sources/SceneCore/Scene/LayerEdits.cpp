/*
 * Answers every layer edit by passing `Refusal::notAvailable` to `refuse`, without reading any
 * argument or touching the Change itself.
 */
#include "SceneCore/Scene/LayerEdits.h"

namespace SceneCore {

// Not built yet: each edit is refused, so none is ever taken as done.

void addPicture(Change&, const StreamBase::SourceID&, const StreamBase::SceneID&,
                const StreamBase::LayerID&, StreamBase::Fit, bool) {
  // The parameters are unnamed because nothing uses them; their types and order still have to
  // match the declarations that callers compile against.
  refuse(Refusal::notAvailable);
}

void addGraphic(Change&, GraphicKind, const StreamBase::SceneID&, const StreamBase::LayerID&) {
  refuse(Refusal::notAvailable);
}

void remove(Change&, const StreamBase::LayerID&, const StackID&) { refuse(Refusal::notAvailable); }

// The layer ids on either side of the stack id share one type, so a call with the two swapped
// would still compile.
void duplicate(Change&, const StreamBase::LayerID&, const StackID&, const StreamBase::LayerID&) {
  refuse(Refusal::notAvailable);
}

void rename(Change&, const StreamBase::LayerID&, const StackID&, const std::string&) {
  refuse(Refusal::notAvailable);
}

void lock(Change&, const StreamBase::LayerID&, const StackID&, bool) {
  refuse(Refusal::notAvailable);
}

void see(Change&, const StreamBase::LayerID&, const StackID&, bool) {
  refuse(Refusal::notAvailable);
}

void reorder(Change&, const StreamBase::LayerID&, const StackID&, const Reorder&) {
  refuse(Refusal::notAvailable);
}

// The two scene ids come next to each other and have the same type; the compiler cannot tell a
// caller that mixes them up.
void useWhatLiveHas(Change&, const StreamBase::SceneID&, const StreamBase::SceneID&,
                    const StreamBase::LayerID&) {
  refuse(Refusal::notAvailable);
}

void typeBoxValue(Change&, Field, std::int64_t, const StreamBase::LayerID&, const StackID&) {
  refuse(Refusal::notAvailable);
}

void select(Change&, const Selecting&, const StackID&) { refuse(Refusal::notAvailable); }

void setCanvas(Change&, const StreamBase::CanvasSize&, bool) { refuse(Refusal::notAvailable); }

}  // namespace SceneCore
