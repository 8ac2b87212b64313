#pragma once

#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/RenderTarget.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// Where a monitor's frames come from: an attach/detach pair over one picture of the studio,
// and the canvas whose shape the picture has.
struct MonitorFeed {
  FeedImage::Attach attach;
  FeedImage::Detach detach;
  StreamBase::CanvasSize canvas;

  // The frames of the target through the studio's monitors: Live and Next as they are drawn, a
  // scene through its still preview, which the engine draws only while someone shows it.
  // The rig outlives every monitor made over it.
  static MonitorFeed of(Studio::Rig& rig, const StreamBase::RenderTarget& target);
};

}  // namespace QovVovividir
