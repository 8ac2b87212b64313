// How a composition is prepared before it goes on air, wherever it comes from.

#include <algorithm>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Program/LayerHiding.h"

namespace SceneCore {

// When no picture is seen, makes the first top-level Holding slide layer visible. A list without
// such a layer comes back unchanged.
StreamBase::SharedList<Layer> CoreState::neverBlack(StreamBase::SharedList<Layer> layers) {
  if (seenPictures(layers) != 0) return layers;
  layers.edit([](std::vector<Layer>& all) {
    const auto holdingSlideLayer = std::find_if(
        all.begin(), all.end(), [](const Layer& layer) { return layer.isHoldingSlide(); });
    if (holdingSlideLayer != all.end()) holdingSlideLayer->visible = true;
  });
  return layers;
}

StreamBase::SharedList<Layer> CoreState::asTaken(
    const StreamBase::SharedList<Layer>& layers) const {
  if (removed.empty()) return neverBlack(layers);
  std::vector<Layer> prepared;
  prepared.reserve(layers.size());
  // Hiding has to come before neverBlack, since removing a source may take away the last seen
  // picture.
  for (const Layer& layer : layers) prepared.push_back(hiding(layer, removed));
  return neverBlack(std::move(prepared));
}

LiveSide CoreState::side(Composition composition, const LiveSide& after, const Moment& at) {
  LiveSide made;
  // Slideshows keep their start when the side before was showing the Holding slide; otherwise they
  // begin anew at this moment.
  made.slideshowStart = after.showsHoldingSlide() ? after.slideshowStart : at.host;
  // Must be set before continueCountdown, which reads the countdown from the new side.
  made.composition = std::move(composition);
  continueCountdown(made, after, at);
  return made;
}

void CoreState::continueCountdown(LiveSide& side, const LiveSide& after, const Moment& at) {
  const std::optional<Countdown>& countdown = side.composition.graphics.countdown;
  side.countdownEnd.reset();
  side.countdownTotal = 0;
  if (!countdown) return;
  // The same countdown runs on only if the side before both showed it and had an end. Otherwise
  // its end is resolved afresh from the wall clock: an end 300 seconds away gives a total of 300.
  const bool runsOn = after.composition.graphics.countdown == countdown &&
                      after.composition.shows(GraphicKind::countdown) && after.countdownEnd;
  if (runsOn) {
    side.countdownEnd = after.countdownEnd;
    side.countdownTotal = after.countdownTotal;
    return;
  }
  side.countdownEnd = countdown->ends.end(at.wall, at.calendar);
  if (side.countdownEnd) side.countdownTotal = side.countdownEnd->seconds(at.wall);
}

}  // namespace SceneCore
