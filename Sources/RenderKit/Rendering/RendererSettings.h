#pragma once

#include <cstdint>
#include <optional>

#include "StreamBase/CanvasSize.h"

namespace RenderKit {

// What the engine may change about a renderer before building it; every member has a default.
struct RendererSettings {
  // The size of the program picture pool before the monitors' allowance; none means
  // `outputFramesFor` the canvas.
  std::optional<int> outputFrames;
  // Ask for real-time scheduling for the render thread.
  bool realTime = true;
  // The longest a live cut waits for its graphics before it is shown anyway, in seconds.
  double longestCutWait = 0.2;
  // The cap of every sink's presentation delay, in seconds.
  double longestMonitorDelay = 0.75;
  // The graphic cache's budget per full-HD canvas area, in bytes.
  std::int64_t graphicBytes = 67108864;
  // Live pictures get the backend's film grain.
  bool grain = true;
  // How often still scene previews are refreshed when nothing is shed, in seconds.
  double stillSeconds = 3.0;

  // The base size of the program picture pool, before the monitors' allowance: 37 up to a
  // height of 1080; for a taller canvas 16 plus as many pictures as fit into 160 MiB, at most 15.
  static int outputFramesFor(const StreamBase::CanvasSize& canvas);
};

}  // namespace RenderKit
