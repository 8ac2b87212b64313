#pragma once

#include <optional>
#include <string_view>

#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/PixelSize.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "Studio/Base/Send.h"

namespace Studio {

inline constexpr std::string_view cropNeedsThePicture =
    "Crop needs the picture: wait until it shows.";

// Unlocked, and showing a source's picture or a picture file: the layers a crop edit may start on.
bool isCroppable(const SceneCore::Layer& layer);

// The size of the whole source a crop of the layer starts at: a picture file's stored size, or
// the size of the newest picture the renderer has of the source's current revision; none before
// the first, for a source the engine does not know, and for other contents.
std::optional<StreamBase::PixelSize> cropSourceSize(const SceneCore::Layer& layer,
                                                    const StreamEngine::StreamEngine& engine);

// Starts crop editing of the layer in that stack at its source's size in whole pixels; says
// `cropNeedsThePicture` while the size is not known. A missing layer, or one that is not
// croppable, changes nothing and says nothing.
void startCrop(const std::optional<SceneCore::Layer>& layer, const SceneCore::StackID& stack,
               const StreamEngine::StreamEngine& engine, const Send& send, const Say& say);

}  // namespace Studio
