#include "RenderKit/Rendering/RendererSettings.h"

#include <algorithm>
#include <cstdint>

namespace RenderKit {

int RendererSettings::outputFramesFor(const StreamBase::CanvasSize& canvas) {
  if (canvas.height <= 1080) return 37;
  constexpr std::int64_t budget = 167772160;  // 160 MiB
  // A canvas of more pixels than the budget has bytes leaves no room for extra pictures (and its
  // byte count might not fit in 64 bits).
  if (canvas.width > budget / canvas.height) return 16;
  // The bytes of one '420v' picture of the canvas.
  const std::int64_t picture = canvas.width * canvas.height * 3 / 2;
  return static_cast<int>(16 + std::min<std::int64_t>(15, budget / picture));
}

}  // namespace RenderKit
