/*
 * Builds and reads layers, and answers questions about a layer or a whole stack by walking down
 * through its groups. The picture counts go through forEachSeenPicture and so skip hidden layers,
 * while the walks for identities and sources include them. Reading applies no layer rules;
 * brokenContent reports those afterwards.
 */
#include "SceneCore/Scene/Model/Layer.h"

#include "Platform/Random/Uuid.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

namespace {

void collectIDs(const StreamBase::SharedList<Layer>& layers,
                std::vector<StreamBase::LayerID>& ids) {
  for (const Layer& layer : layers) {
    // Added before going into the children, which puts a group ahead of them. Repeated identities
    // are kept, so a caller can find duplicates in the result.
    ids.push_back(layer.id);
    if (const auto* group = layer.content.as<LayerContent::GroupCase>()) {
      collectIDs(group->children, ids);
    }
  }
}

}  // namespace

Layer::Layer(StreamBase::LayerID id_, LayerContent content_, std::optional<std::string> name_,
             Box box_, StreamBase::Fit fit_, std::optional<StreamBase::Crop> crop_, bool visible_,
             bool locked_, bool sticky_)
    : id(std::move(id_)),
      content(std::move(content_)),
      name(std::move(name_)),
      box(box_),
      fit(fit_),
      crop(crop_),
      visible(visible_),
      locked(locked_),
      sticky(sticky_) {}

std::int64_t Layer::seenPictures() const {
  std::int64_t count = 0;
  // Needs a name, because the overload for a single layer takes its visitor by non-const reference
  // and a temporary would not bind.
  auto counting = [&count](const Layer&) { ++count; };
  forEachSeenPicture(*this, counting);
  return count;
}

std::vector<StreamBase::SourceID> Layer::sources() const {
  if (const auto* picture = content.as<LayerContent::PictureCase>()) return {picture->source};
  std::vector<StreamBase::SourceID> named;
  if (const auto* group = content.as<LayerContent::GroupCase>()) {
    for (const Layer& child : group->children) {
      const auto childSources = child.sources();
      named.insert(named.end(), childSources.begin(), childSources.end());
    }
  }
  return named;
}

std::vector<StreamBase::LayerID> Layer::ids(const StreamBase::SharedList<Layer>& layers) {
  std::vector<StreamBase::LayerID> result;
  collectIDs(layers, result);
  return result;
}

std::optional<std::string> Layer::brokenContent() const {
  if (!box.isInsideAndAboveTheFloor()) return "outside the canvas or below the floor";
  // A name such as " Choir" breaks the rule because trimming changes it.
  if (name && (name->empty() || trimmedOfWhiteSpace(*name) != *name)) {
    return "an untrimmed or empty name";
  }
  // Slideshows and images count as pictures here too, so they may be cropped.
  if (crop && !content.isPicture()) return "a crop but not a picture";
  if (sticky && !isGraphic()) return "sticky but not a graphic";
  return content.brokenPayload();
}

Layer Layer::decode(const StreamBase::Decoder& decoder) {
  // The names bind by position, so they must keep the order of description(). Swapping visible,
  // locked and sticky would still compile, as all three are bools.
  auto [id, content, name, box, fit, crop, visible, locked, sticky, seeThroughBlack] =
      StreamBase::decodeMembers<Layer>(decoder);
  Layer layer(std::move(id), std::move(content), std::move(name), box, fit, crop, visible, locked,
              sticky);
  // The constructor has no parameter for this field, so without this line a value that was read
  // would be lost.
  layer.seeThroughBlack = seeThroughBlack;
  return layer;
}

std::int64_t seenPictures(const StreamBase::SharedList<Layer>& layers) {
  std::int64_t count = 0;
  forEachSeenPicture(layers, [&count](const Layer&) { ++count; });
  return count;
}

StreamBase::LayerID newLayerID() { return StreamBase::LayerID(Platform::newUuidText()); }

}  // namespace SceneCore
