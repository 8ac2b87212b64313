#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Editing/Field.h"
#include "SceneCore/Scene/Editing/Reorder.h"
#include "SceneCore/Scene/Editing/Selecting.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Fit.h"

namespace SceneCore {

// The edits that add, remove, copy, name, lock, show, move, size and select layers, and the
// canvas size. Each refuses through `refuse` and writes layers through `Change::commit`.

void addPicture(Change& change, const StreamBase::SourceID& source,
                const StreamBase::SceneID& scene, const StreamBase::LayerID& id,
                StreamBase::Fit fit, bool see);
void addGraphic(Change& change, GraphicKind kind, const StreamBase::SceneID& scene,
                const StreamBase::LayerID& id);
void remove(Change& change, const StreamBase::LayerID& layer, const StackID& stack);
void duplicate(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
               const StreamBase::LayerID& as);
void rename(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
            const std::string& to);
void lock(Change& change, const StreamBase::LayerID& layer, const StackID& stack, bool locked);
void see(Change& change, const StreamBase::LayerID& layer, const StackID& stack, bool seen);
void reorder(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
             const Reorder& move);
void useWhatLiveHas(Change& change, const StreamBase::SceneID& into,
                    const StreamBase::SceneID& from, const StreamBase::LayerID& id);
// A value typed for one of the layer's box values, in canvas pixels.
void typeBoxValue(Change& change, Field field, std::int64_t value, const StreamBase::LayerID& layer,
                  const StackID& stack);
void select(Change& change, const Selecting& selecting, const StackID& stack);
void setCanvas(Change& change, const StreamBase::CanvasSize& size, bool busy);

// Hides the first Holding slide layer of the list when it lies behind `index`, so that a
// picture shown at that place is not drawn over the Holding slide.
void hideTheHoldingSlideBehind(std::size_t index, std::vector<Layer>& layers);

}  // namespace SceneCore
