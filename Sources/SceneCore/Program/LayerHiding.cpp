/*
 * Hides the pictures of given sources in a copy of a layer, rebuilding groups recursively so that
 * the layer passed in stays untouched.
 */
#include "SceneCore/Program/LayerHiding.h"

namespace SceneCore {

Layer hiding(const Layer& layer, const std::set<StreamBase::SourceID>& sources) {
  Layer result = layer;
  if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) {
    if (sources.contains(picture->source)) result.visible = false;
  } else if (const auto* group = layer.content.as<LayerContent::GroupCase>()) {
    std::vector<Layer> children;
    children.reserve(group->children.size());
    for (const Layer& child : group->children) children.push_back(hiding(child, sources));
    // Only the content is replaced, so the group keeps its id, box and visibility.
    result.content = LayerContent::group(std::move(children));
  }
  return result;
}

}  // namespace SceneCore
