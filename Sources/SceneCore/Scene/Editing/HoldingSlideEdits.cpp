#include "SceneCore/Scene/Editing/HoldingSlideEdits.h"

#include <algorithm>

#include "SceneCore/Scene/Editing/LayerEdits.h"
#include "SceneCore/Scene/Editing/PlacementEdits.h"

namespace SceneCore {

namespace {

// Where a new image goes. The first picture fills the canvas; one beside others is a third
// of the canvas wide at the bottom-right spot, as high as its proportions ask but never higher
// than the canvas, and always inside it.
Box boxOfANewImage(const ImageFile& image, bool firstPicture,
                   const StreamBase::CanvasSize& canvas) {
  if (firstPicture) return Box::full;
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  const double third = width / 3;
  const double tall = std::min(
      third * static_cast<double>(image.height) / static_cast<double>(image.width), height);
  return Box(spot(Spot::bottomRight, {0, 0, third, tall}, canvas), canvas);
}

}  // namespace

bool holds(const LayerContent& content) {
  return content.onlyInTheHoldingSlide() && !content.brokenPayload();
}

void addToHoldingSlide(Change& change, const LayerContent& content, const StreamBase::LayerID& id) {
  if (!holds(content)) refuse(Refusal::invalidValue);
  const StackID stack = StackID::holdingSlide();
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  const std::int64_t seen = seenPictures(layers);
  if (content.isPicture() && seen >= mostPicturesSeen) refuse(Refusal::tooManyPictures);
  change.unused({id});

  const auto* image = content.as<LayerContent::ImageCase>();
  const bool slideshow = content.is<LayerContent::SlideshowCase>();
  const Box box = image ? boxOfANewImage(image->image, seen == 0, change.state.canvas) : Box::full;
  Layer made(id, content, std::nullopt, box,
             slideshow ? StreamBase::Fit::fill : StreamBase::Fit::fit, std::nullopt, true, false,
             false);
  // A slideshow is a backdrop: it goes behind everything; words and images go in front.
  layers.edit([&](std::vector<Layer>& all) {
    all.insert(slideshow ? all.end() : all.begin(), std::move(made));
  });
  change.commit(std::move(layers), stack, Selection({id}), true);
}

void setHoldingContent(Change& change, const LayerContent& content,
                       const StreamBase::LayerID& layer) {
  if (!holds(content)) refuse(Refusal::invalidValue);
  change.changeLayer(layer, StackID::holdingSlide(), [&content](Layer& changed) {
    if (changed.locked) refuse(Refusal::locked);
    // Words stay words, an image an image and a slideshow a slideshow.
    if (changed.content.value.index() != content.value.index()) refuse(Refusal::invalidValue);
    changed.content = content;
  });
}

void resetHoldingSlide(Change& change) {
  const StackID stack = StackID::holdingSlide();
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  std::vector<StreamBase::LayerID> taken;
  layers.edit([&](std::vector<Layer>& all) {
    std::erase_if(all, [&taken](const Layer& layer) {
      const bool goes = !layer.locked && (layer.content.is<LayerContent::ImageCase>() ||
                                          layer.content.is<LayerContent::SlideshowCase>());
      if (goes) taken.push_back(layer.id);
      return goes;
    });
  });
  if (taken.empty()) refuse(Refusal::nothingChanged);
  std::vector<StreamBase::LayerID> selected = change.state.selection(stack).ids;
  std::erase_if(selected, [&taken](const StreamBase::LayerID& id) {
    return std::find(taken.begin(), taken.end(), id) != taken.end();
  });
  change.commit(std::move(layers), stack, Selection(std::move(selected)), true);
}

}  // namespace SceneCore
