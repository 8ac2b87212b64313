#pragma once

#include <optional>

#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Pointer/CropDrag.h"
#include "SceneCore/Scene/Pointer/Delta.h"
#include "SceneCore/Scene/Pointer/Handle.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/PixelSize.h"

namespace SceneCore {

// The crop geometry of the layer at the press of one of its handles in crop mode, for a whole
// source picture of `source` pixels: where the picture is seen and how much of the source lies
// outside that part on each side. Absent when no part of the picture is seen.
std::optional<CropDrag> cropDragOf(const Layer& layer, const StreamBase::PixelSize& source,
                                   const StreamBase::CanvasSize& canvas);

struct CroppedPlace {
  // The new seen part of the picture, in whole canvas pixels: the layer's new box.
  StreamBase::PixelRect seen;
  StreamBase::Crop crop;

  bool operator==(const CroppedPlace&) const = default;
};

// Where the picture is seen and how it is cropped once the handle has moved by `delta`
// canvas pixels since the press. Each edge the handle owns stops where the whole source shows
// on that side or where the picture would pass the canvas edge, and keeps the seen part at
// least the smallest box, every side at most 45 % and each pair of sides at most 90 %.
CroppedPlace dragged(const CropDrag& drag, Handle handle, const Delta& delta,
                     const StreamBase::CanvasSize& canvas);

}  // namespace SceneCore
