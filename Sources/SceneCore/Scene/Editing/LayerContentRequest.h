#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "SceneCore/Scene/Editing/SceneState.h"
#include "SceneCore/Scene/Model/GraphicTiming.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/Crop.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// What the small picture beside a layer's name shows: the newest frame of an input, or a
// graphic, and the part of it the layer itself shows.
struct LayerContentRequest {
  StreamBase::DrawSource source;
  // The layer's own crop; absent shows the whole source.
  std::optional<StreamBase::Crop> crop;

  LayerContentRequest(StreamBase::DrawSource source_, std::optional<StreamBase::Crop> crop_)
      : source(std::move(source_)), crop(crop_) {}

  // The size of the part shown of a source of the given full size, so that the picture can be
  // given the proportions of what the layer shows.
  StreamBase::PixelSize shape(const StreamBase::PixelSize& sourceSize) const;

  bool operator==(const LayerContentRequest&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("source", &LayerContentRequest::source),
                                field("crop", &LayerContentRequest::crop));
  }
};

// The current incarnation of a source.
using ResolveSource = std::function<StreamBase::InputKey(const StreamBase::SourceID&)>;

// What the picture of a top-level layer of the stack shows: a picture layer's input as
// `resolve` names it, otherwise the graphic the layer draws with its scene's graphic contents
// (none in the Holding slide) at `timing`. Absent when the layer is not there or draws nothing
// (a group, the Holding slide layer, a graphic the scene has no contents for). Whether the
// layer is seen or locked does not matter.
std::optional<LayerContentRequest> contentRequest(const SceneState& state,
                                                  const StreamBase::LayerID& layer,
                                                  const StackID& stack, const GraphicTiming& timing,
                                                  const ResolveSource& resolve);

}  // namespace SceneCore
