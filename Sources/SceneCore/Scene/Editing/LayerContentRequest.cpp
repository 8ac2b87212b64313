/*
 * Works out which source, and which part of it, the small picture of a layer shows.
 */
#include "SceneCore/Scene/Editing/LayerContentRequest.h"

namespace SceneCore {

StreamBase::PixelSize LayerContentRequest::shape(const StreamBase::PixelSize& sourceSize) const {
  // Crop sides are fractions of the source: 1920 x 1080 with left and right at 0.25 and no other
  // cut gives 960 x 1080.
  if (!crop) return sourceSize;
  return {sourceSize.width * ((1 - crop->left) - crop->right),
          sourceSize.height * ((1 - crop->top) - crop->bottom)};
}

std::optional<LayerContentRequest> contentRequest(const SceneState& state,
                                                  const StreamBase::LayerID& id,
                                                  const StackID& stack, const GraphicTiming& timing,
                                                  const ResolveSource& resolve) {
  const std::optional<Layer> layer = state.layer(id, stack);
  if (!layer) return std::nullopt;
  // A picture layer is answered here, before any graphic contents are gathered, because only its
  // source and crop matter.
  if (const auto* picture = layer->content.as<LayerContent::PictureCase>()) {
    return LayerContentRequest(resolve(picture->source), layer->crop);
  }
  GraphicContents contents;
  if (const auto* scene = std::get_if<StackID::Scene>(&stack.value)) {
    contents = state.setup.scene(scene->scene)->graphics;
  }
  auto graphic = layer->graphic(contents, timing);
  if (!graphic) return std::nullopt;
  return LayerContentRequest(std::move(*graphic), layer->crop);
}

}  // namespace SceneCore
