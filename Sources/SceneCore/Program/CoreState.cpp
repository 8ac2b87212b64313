/*
 * Sets up the start state and derives compositions and the changed-since-taken answer from the
 * saved scenes and the source revisions. composition builds a fresh value on each call, so scene
 * edits and raised revisions reach Next without being pushed there. liveDiffersFromSaved goes the
 * other way and measures the saved scene against what the last take recorded.
 */
#include "SceneCore/Program/CoreState.h"

namespace SceneCore {

CoreState::CoreState(SceneState scenes_, std::map<StreamBase::SourceID, std::int64_t> revisions_,
                     const Moment& at)
    : scenes(std::move(scenes_)), revisions(std::move(revisions_)), nextSince(at) {
  // This reads the member, because the parameter scenes_ has already been moved from.
  live.side.composition = Composition::holdingSlideOnly(scenes.setup.holdingSlide.layers);
  live.side.slideshowStart = at.host;
}

std::int64_t CoreState::currentRevision(const StreamBase::SourceID& source) const {
  const auto found = revisions.find(source);
  return found == revisions.end() ? 0 : found->second;
}

std::optional<Composition> CoreState::composition(const StreamBase::SceneID& id) const {
  const Scene* saved = scenes.setup.scene(id);
  if (!saved) return std::nullopt;
  Composition made;
  made.scene = id;
  made.layers = saved->layers;
  made.graphics = saved->graphics;
  made.sound = saved->sound;
  made.holdingSlide = scenes.setup.holdingSlide.layers;
  // These entries take part in equality, so a changed source alone makes the Next composition
  // differ.
  for (const StreamBase::SourceID& source : saved->inputs()) {
    made.revisions.emplace(source, currentRevision(source));
  }
  return made;
}

std::optional<Composition> CoreState::nextComposition() const {
  if (!next) return std::nullopt;
  return composition(*next);
}

bool CoreState::liveDiffersFromSaved() const {
  const Composition& onAir = live.side.composition;
  if (!onAir.scene || !live.taken) return false;
  const Scene* saved = scenes.setup.scene(*onAir.scene);
  if (!saved) return false;
  const Scene& taken = *live.taken;
  // Compared with the scene as recorded at the take, not with the layers on air, so clearing or
  // carrying a layer on Live does not count.
  if (saved->layers != taken.layers || saved->graphics != taken.graphics ||
      saved->sound != taken.sound) {
    return true;
  }
  for (const StreamBase::SourceID& source : saved->inputs()) {
    if (currentRevision(source) != onAir.revision(source)) return true;
  }
  return live.side.showsHoldingSlide() && onAir.holdingSlide != scenes.setup.holdingSlide.layers;
}

}  // namespace SceneCore
