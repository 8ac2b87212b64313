/*
 * Collects the seen pictures in front-to-back order and picks by position which of them are drawn,
 * so that the render plan can skip the rest.
 */
#include "SceneCore/Program/DrawnPictures.h"

#include <vector>

namespace SceneCore {

namespace {

constexpr auto mostDrawn = static_cast<std::size_t>(mostPicturesSeen);
constexpr std::size_t frontPicturesKept = 3;

}  // namespace

std::unordered_set<StreamBase::LayerID> drawnPictures(const StreamBase::SharedList<Layer>& layers) {
  std::vector<const StreamBase::LayerID*> seen;
  forEachSeenPicture(layers, [&seen](const Layer& layer) { seen.push_back(&layer.id); });
  std::unordered_set<StreamBase::LayerID> drawn;
  for (std::size_t index = 0; index < seen.size(); ++index) {
    // With six seen pictures, indexes 0, 1, 2 and 5 are kept and 3 and 4 dropped.
    const bool kept =
        seen.size() <= mostDrawn || index < frontPicturesKept || index + 1 == seen.size();
    if (kept) drawn.insert(*seen[index]);
  }
  return drawn;
}

}  // namespace SceneCore
