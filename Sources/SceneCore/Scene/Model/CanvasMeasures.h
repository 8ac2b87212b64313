#pragma once

#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelSize.h"

namespace SceneCore {

// The margin, in pixels, at which the editor's snapping guides run on both axes: a fortieth
// of the canvas width (48 pixels on a 1920-pixel canvas).
inline double canvasMargin(const StreamBase::CanvasSize& canvas) {
  return static_cast<double>(canvas.width) / 40;
}

// The smallest size of a box on this canvas, in pixels (16 x 16 on 1920 x 1080).
inline StreamBase::PixelSize canvasFloor(const StreamBase::CanvasSize& canvas) {
  return {static_cast<double>(canvas.width) / 120, static_cast<double>(canvas.height) / 67.5};
}

}  // namespace SceneCore
