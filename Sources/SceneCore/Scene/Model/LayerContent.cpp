#include "SceneCore/Scene/Model/LayerContent.h"

#include <cmath>

#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/Coding/EmptyCase.h"

namespace SceneCore {

namespace {

using StreamBase::Json;

Json payloadWith(const char* label, Json value) {
  Json payload = Json::object();
  payload[label] = std::move(value);
  return payload;
}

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

Json LayerContent::encode() const {
  return std::visit(
      [](const auto& content) -> Json {
        using Case = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Case, PictureCase>) {
          return StreamBase::oneCaseObject("picture",
                                           payloadWith("source", content.source.encode()));
        } else if constexpr (std::is_same_v<Case, GraphicCase>) {
          return StreamBase::oneCaseObject(
              "graphic", payloadWith("kind", StreamBase::encodeJson(content.kind)));
        } else if constexpr (std::is_same_v<Case, GroupCase>) {
          return StreamBase::oneCaseObject(
              "group", payloadWith("children", StreamBase::encodeJson(content.children)));
        } else if constexpr (std::is_same_v<Case, HoldingSlideCase>) {
          return StreamBase::oneCaseObject("holdingSlide");
        } else if constexpr (std::is_same_v<Case, SlideshowCase>) {
          return StreamBase::oneCaseObject("slideshow", payloadWith("show", content.show.encode()));
        } else if constexpr (std::is_same_v<Case, WordsCase>) {
          return StreamBase::oneCaseObject("words", payloadWith("words", content.words.encode()));
        } else {
          return StreamBase::oneCaseObject("image", payloadWith("image", content.image.encode()));
        }
      },
      value);
}

LayerContent LayerContent::decode(const StreamBase::Decoder& decoder) {
  const auto [position, payload] = decoder.oneCase(
      {"picture", "graphic", "group", "holdingSlide", "slideshow", "words", "image"});
  switch (position) {
    case 0:
      return picture(payload.decode<StreamBase::SourceID>("source"));
    case 1:
      return graphic(payload.decode<GraphicKind>("kind"));
    case 2:
      return group(payload.decode<StreamBase::SharedList<Layer>>("children"));
    case 3:
      StreamBase::readEmptyCase(payload);
      return holdingSlide();
    case 4:
      return slideshow(payload.decode<Slideshow>("show"));
    case 5:
      return words(payload.decode<Words>("words"));
    default:
      return image(payload.decode<ImageFile>("image"));
  }
}

}  // namespace SceneCore

std::size_t std::hash<SceneCore::LayerContent>::operator()(
    const SceneCore::LayerContent& content) const noexcept {
  using Content = SceneCore::LayerContent;
  const std::size_t position = content.value.index();
  return std::visit(
      [position](const auto& payload) -> std::size_t {
        using Case = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Case, Content::PictureCase>) {
          return Platform::hashFields(position, payload.source);
        } else if constexpr (std::is_same_v<Case, Content::GraphicCase>) {
          return Platform::hashFields(position, static_cast<int>(payload.kind));
        } else if constexpr (std::is_same_v<Case, Content::GroupCase>) {
          return Platform::hashFields(position, payload.children);
        } else if constexpr (std::is_same_v<Case, Content::HoldingSlideCase>) {
          return Platform::hashFields(position);
        } else if constexpr (std::is_same_v<Case, Content::SlideshowCase>) {
          return Platform::hashFields(position, payload.show);
        } else if constexpr (std::is_same_v<Case, Content::WordsCase>) {
          return Platform::hashFields(position, payload.words);
        } else {
          return Platform::hashFields(position, payload.image);
        }
      },
      content.value);
}
