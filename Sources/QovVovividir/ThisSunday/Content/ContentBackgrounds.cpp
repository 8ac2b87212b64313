/*
 * Walks the parts in order and each part's own layers, picks the picture layers whose source is no
 * camera, and sorts the result by saved name.
 */
#include "QovVovividir/ThisSunday/Content/ContentBackgrounds.h"

#include <algorithm>

namespace QovVovividir {

std::vector<ContentBackground> contentBackgrounds(
    const StreamBase::SharedList<SceneCore::Scene>& parts,
    const std::unordered_set<StreamBase::SourceID>& cameras,
    const std::unordered_map<StreamBase::SourceID, std::string>& names) {
  std::vector<ContentBackground> found;
  std::unordered_set<StreamBase::SourceID> seen;
  for (const SceneCore::Scene& part : parts) {
    for (const SceneCore::Layer& layer : part.layers) {
      const auto* picture = layer.content.as<SceneCore::LayerContent::PictureCase>();
      if (picture == nullptr || cameras.contains(picture->source)) continue;
      // Two parts showing the same source give one entry, at the place of the first.
      if (!seen.insert(picture->source).second) continue;
      const auto name = names.find(picture->source);
      // An input without a saved name is left out.
      if (name != names.end()) found.push_back({picture->source, name->second});
    }
  }
  // Strings of UTF-8 compare byte by byte as unsigned values, which is code-point order.
  std::stable_sort(found.begin(), found.end(),
                   [](const ContentBackground& one, const ContentBackground& other) {
                     // The stable sort keeps inputs of the same name in the order the parts first
                     // show them.
                     return one.name < other.name;
                   });
  return found;
}

}  // namespace QovVovividir
