/*
 * Turns a render target into a pair of closures over the rig's monitors, which are held by
 * reference, while the scene or target is copied.
 */
#include "QovVovividir/Pieces/Monitors/MonitorFeed.h"

#include <utility>

#include "Studio/Session/Rig.h"

namespace QovVovividir {

MonitorFeed MonitorFeed::of(Studio::Rig& rig, const StreamBase::RenderTarget& target) {
  Studio::Monitors& monitors = rig.monitors();
  const StreamBase::CanvasSize canvas = rig.runner().engine().renderer().canvas();
  // A scene's token goes back together with its scene; the token from attach suffices alone.
  if (const auto& scene = target.sceneID()) {
    return {[&monitors, scene = *scene](FeedImage::Sink sink) {
              return monitors.still(scene, std::move(sink));
            },
            [&monitors, scene = *scene](int token) { monitors.forgetStill(scene, token); },
            canvas};
  }
  return {[&monitors, target](FeedImage::Sink sink) {
            return monitors.attach(target, std::move(sink));
          },
          [&monitors](int token) { monitors.detach(token); }, canvas};
}

}  // namespace QovVovividir
