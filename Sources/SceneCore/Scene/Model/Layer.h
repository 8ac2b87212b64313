#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Scene/Model/Box.h"
#include "SceneCore/Scene/Model/LayerContent.h"
#include "StreamBase/Crop.h"
#include "StreamBase/Fit.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

struct GraphicContents;
struct GraphicTiming;

// One entry of a layer stack. Nothing is checked when a layer is made or read; brokenContent
// names the first rule it breaks, and the show's check covers the rest.
struct Layer {
  StreamBase::LayerID id;
  LayerContent content;
  // The layer's own name; when present neither empty nor starting or ending with white space.
  std::optional<std::string> name;
  // Fractions of the canvas, or of its group's drawn rectangle for a child of a group.
  Box box;
  StreamBase::Fit fit;
  // Only picture contents may be cropped.
  std::optional<StreamBase::Crop> crop;
  // A hidden layer draws nothing and counts no pictures; a hidden group hides its children.
  bool visible;
  // The editor refuses changes to a locked layer.
  bool locked;
  // Only graphic layers may be sticky: carried on air into the next scene that lacks it.
  bool sticky;
  // Black lets what lies under the layer show through; absent counts as off.
  std::optional<bool> seeThroughBlack;

  // Every field but seeThroughBlack, which is left absent.
  Layer(StreamBase::LayerID id, LayerContent content, std::optional<std::string> name, Box box,
        StreamBase::Fit fit, std::optional<StreamBase::Crop> crop, bool visible, bool locked,
        bool sticky);

  bool isGraphic() const { return content.is<LayerContent::GraphicCase>(); }
  bool isHoldingSlide() const { return content.is<LayerContent::HoldingSlideCase>(); }

  // How many pictures the layer shows: 0 when hidden; for a group its seen children's.
  std::int64_t seenPictures() const;
  // The sources its contents name, a group's children's in order; seen or hidden, repeats kept.
  std::vector<StreamBase::SourceID> sources() const;
  // Every identity in the list, depth first, each group before its children.
  static std::vector<StreamBase::LayerID> ids(const StreamBase::SharedList<Layer>& layers);

  // The phrase of the first rule the layer itself breaks (its group's children are not
  // looked at); absent when it breaks none.
  std::optional<std::string> brokenContent() const;

  // The graphic a drawn layer shows, made from the scene's graphic contents and the timing of
  // the moment; absent for a picture, a group, the Holding slide layer, and a graphic whose
  // contents or timing are missing.
  std::optional<StreamBase::Graphic> graphic(const GraphicContents& contents,
                                             const GraphicTiming& timing) const;

  bool operator==(const Layer&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &Layer::id), field("content", &Layer::content), field("name", &Layer::name),
        field("box", &Layer::box), field("fit", &Layer::fit), field("crop", &Layer::crop),
        field("visible", &Layer::visible), field("locked", &Layer::locked),
        field("sticky", &Layer::sticky), field("seeThroughBlack", &Layer::seeThroughBlack));
  }
  static Layer decode(const StreamBase::Decoder& decoder);
};

// The pictures a list of layers shows, summed.
std::int64_t seenPictures(const StreamBase::SharedList<Layer>& layers);

// A stack shows at most this many pictures at once.
inline constexpr std::int64_t mostPicturesSeen = 4;

// Calls `visit(const Layer&)` for every layer that shows a picture, front first: the layer
// itself when it is a visible picture, slideshow or image, and for a visible group those among
// its members. These are the pictures that `seenPictures` counts and that are drawn.
template <class Visit>
void forEachSeenPicture(const Layer& layer, Visit& visit) {
  if (!layer.visible) return;
  if (const auto* group = layer.content.as<LayerContent::GroupCase>()) {
    for (const Layer& member : group->children) forEachSeenPicture(member, visit);
  } else if (layer.content.isPicture()) {
    visit(layer);
  }
}

template <class Visit>
void forEachSeenPicture(const StreamBase::SharedList<Layer>& layers, Visit visit) {
  for (const Layer& layer : layers) forEachSeenPicture(layer, visit);
}

// The identity of a new layer: a fresh random UUID in upper-case text.
StreamBase::LayerID newLayerID();

}  // namespace SceneCore
