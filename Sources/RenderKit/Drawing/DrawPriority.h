#pragma once

namespace RenderKit {

// Which picture a draw makes: the program picture (and the warm-up draws that stand in for it)
// or anything else (monitors, scene and Next previews, thumbnails). Drawing of one priority
// never holds up drawing of the other.
enum class DrawPriority { live, preview };

}  // namespace RenderKit
