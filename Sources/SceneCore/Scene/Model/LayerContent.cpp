#include "SceneCore/Scene/Model/LayerContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

namespace {

bool isFraction(double value) { return value >= 0 && value <= 1; }

}  // namespace

bool LayerContent::GroupCase::operator==(const GroupCase& other) const {
  return children == other.children;
}

LayerContent LayerContent::group(StreamBase::SharedList<Layer> children) {
  return {GroupCase{std::move(children)}};
}

bool LayerContent::isPicture() const {
  return is<PictureCase>() || is<SlideshowCase>() || is<ImageCase>();
}

bool LayerContent::onlyInTheHoldingSlide() const {
  return is<SlideshowCase>() || is<WordsCase>() || is<ImageCase>();
}

std::optional<std::string> LayerContent::brokenPayload() const {
  if (const auto* image = as<ImageCase>()) {
    if (image->image.width < 1 || image->image.height < 1) return "an image with no size";
  } else if (const auto* text = as<WordsCase>()) {
    const Words& words = text->words;
    if (!(std::isfinite(words.size) && words.size > 0) || !isFraction(words.red) ||
        !isFraction(words.green) || !isFraction(words.blue)) {
      return "words with a size or colour out of range";
    }
  } else if (const auto* slides = as<SlideshowCase>()) {
    if (slides->show.seconds < 1 || slides->show.pictures.empty()) {
      return "a slideshow with no pictures or no time";
    }
  }
  return std::nullopt;
}

bool LayerContent::operator==(const LayerContent& other) const { return value == other.value; }

StreamBase::Json LayerContent::encode() const { return StreamBase::CaseCoding::encode(*this); }

namespace {

// Each group in a document stands one "group" deeper in the coding path than the group that
// holds it. A valid show nests groups one level; reading stops at a small depth well beyond
// that, before walks over the layers (ids, sources, the show's checks) recurse without end.
void requireShallowGroup(const StreamBase::Decoder& payload) {
  const auto components = payload.codingPath().components();
  const auto groups = std::count(components.begin(), components.end(), "group");
  payload.require(groups <= LayerContent::deepestGroups,
                  "groups nest more than " + std::to_string(LayerContent::deepestGroups) + " deep");
}

}  // namespace

LayerContent::GroupCase LayerContent::GroupCase::decode(const StreamBase::Decoder& payload) {
  requireShallowGroup(payload);
  return StreamBase::decodeDescribed<GroupCase>(payload);
}

LayerContent LayerContent::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<LayerContent>(decoder);
}

}  // namespace SceneCore
