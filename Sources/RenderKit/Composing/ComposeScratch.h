#pragma once

#include <utility>
#include <vector>

#include "RenderKit/Drawing/Quad.h"
#include "StreamBase/InputKey.h"

namespace RenderKit {

// The working sets of composing, owned by whoever composes (a render target, the graphics
// queue's warm-up) and passed to every compose it makes, so that their storage is reused from
// picture to picture. One scratch serves one compose at a time; between composes it holds
// nothing of meaning.
struct ComposeScratch {
  // Inputs not drawn at all in this picture; they point into the plan being composed.
  std::vector<const StreamBase::InputKey*> without;
  // Inputs in the middle of a fade, with how far they have faded (0 < f < 1).
  std::vector<std::pair<const StreamBase::InputKey*, double>> dim;
  // Room for a dissolving side's quads while a list has none.
  std::vector<Quad> spareSide;

  // A graphic picture the compose shows, or one due within the next second, is neither drawn
  // nor being drawn. The composing thread asks the graphic cache for it at once — which
  // allocates and queues work — unless `asksCache` is false (a real-time caller); the compose
  // then only sets `graphicsWanted`, for its caller to hand the asking over to another thread.
  bool asksCache = true;
  bool graphicsWanted = false;
};

}  // namespace RenderKit
