#include "SceneCore/Scene/Editing/CropModeEdits.h"

#include <cmath>

namespace SceneCore {

namespace {

bool isSize(double length) { return std::isfinite(length) && length > 0; }

}  // namespace

void cropMode(Change& change, const std::optional<StreamBase::LayerID>& layer, const StackID& stack,
              const StreamBase::PixelSize& source) {
  if (!layer) {
    // Leaving looks neither at the stack nor at the size.
    if (!change.state.cropping) refuse(Refusal::nothingChanged);
    change.state.cropping.reset();
    return;
  }
  const Change::Found found = change.find(*layer, stack);
  const Layer& cropped = found.layers[found.index];
  Change::requireChangeable(cropped);
  // Cropping a slideshow on the canvas is not offered yet.
  if (cropped.content.is<LayerContent::SlideshowCase>()) refuse(Refusal::notAvailable);
  if (!cropped.content.is<LayerContent::PictureCase>() &&
      !cropped.content.is<LayerContent::ImageCase>()) {
    refuse(Refusal::notAPicture);
  }
  if (!isSize(source.width) || !isSize(source.height)) refuse(Refusal::invalidValue);
  change.select(Selection({*layer}), stack);
  change.state.cropping = CropMode{*layer, stack, source};
}

}  // namespace SceneCore
