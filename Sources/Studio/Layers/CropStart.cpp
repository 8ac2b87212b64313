/*
 * Decides whether a crop edit can start on a layer and at what size, then sends one scene edit
 * carrying the layer, its stack and that size. An unsuitable layer ends the call silently, while
 * an unknown size is told to the operator.
 */
#include "Studio/Layers/CropStart.h"

#include <string>

namespace Studio {

using SceneCore::LayerContent;

bool isCroppable(const SceneCore::Layer& layer) {
  return !layer.locked && (layer.content.is<LayerContent::PictureCase>() ||
                           layer.content.is<LayerContent::ImageCase>());
}

std::optional<StreamBase::PixelSize> cropSourceSize(const SceneCore::Layer& layer,
                                                    const StreamEngine::StreamEngine& engine) {
  if (const auto* image = layer.content.as<LayerContent::ImageCase>()) {
    return StreamBase::PixelSize{static_cast<double>(image->image.width),
                                 static_cast<double>(image->image.height)};
  }
  const auto* picture = layer.content.as<LayerContent::PictureCase>();
  if (picture == nullptr) return std::nullopt;
  // A source's size takes two lookups: the registry gives the entry for the source, and the
  // entry's key finds the picture in the renderer.
  const std::optional<InputKit::SourceRegistry::Entry> entry =
      engine.sources().entry(picture->source);
  if (!entry) return std::nullopt;
  return engine.renderer().pictureSize(entry->key());
}

void startCrop(const std::optional<SceneCore::Layer>& layer, const SceneCore::StackID& stack,
               const StreamEngine::StreamEngine& engine, const Send& send, const Say& say) {
  if (!layer || !isCroppable(*layer)) return;
  const std::optional<StreamBase::PixelSize> size = cropSourceSize(*layer, engine);
  if (!size) {
    say(std::string(cropNeedsThePicture));
    return;
  }
  // The casts cut off any fraction, so a width of 1919.5 is sent as 1919.
  send(sceneEdit({SceneCore::SceneOperation::CropModeCase{layer->id, stack,
                                                          static_cast<std::int64_t>(size->width),
                                                          static_cast<std::int64_t>(size->height)}}));
}

}  // namespace Studio
