#pragma once

#include "StreamBase/CanvasSize.h"

namespace RenderKit {

// The renderer's sizes that follow from the canvas.
struct RendererSettings {
  // The base size of the program picture pool, before the monitors' allowance: 37 up to a
  // height of 1080; for a taller canvas 16 plus as many pictures as fit into 160 MiB, at most 15.
  static int outputFrames(const StreamBase::CanvasSize& canvas);
};

}  // namespace RenderKit
