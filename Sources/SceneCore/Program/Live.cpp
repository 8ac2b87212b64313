#include "SceneCore/Program/Live.h"

namespace SceneCore {

namespace {

void addOnAir(const LiveSide& side, std::unordered_set<StreamBase::InputKey>& keys) {
  if (side.holding) return;
  for (const StreamBase::SourceID& source : side.composition.drawnSources()) {
    keys.emplace(source, side.composition.revision(source));
  }
}

}  // namespace

bool Live::isFading(const Platform::MediaTime& at) const {
  // Written so that a time that cannot be measured against the start counts as still fading.
  return fade && !(fade->seconds <= at.seconds(fade->start));
}

std::unordered_set<StreamBase::InputKey> Live::onAir() const {
  std::unordered_set<StreamBase::InputKey> keys;
  addOnAir(side, keys);
  if (fade) addOnAir(fade->from, keys);
  return keys;
}

}  // namespace SceneCore
