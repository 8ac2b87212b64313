/*
 * Sorts layer contents into the kinds that rows show, and gives each kind its title and its raw
 * value. The row builders use the kind to choose a fallback name, a wording for the place and a
 * note.
 */
#include "Studio/Layers/LayerRowKind.h"

#include "StreamBase/Values/Overloaded.h"

namespace Studio {

LayerRowKind layerRowKind(const SceneCore::LayerContent& content, bool isCamera) {
  using Content = SceneCore::LayerContent;
  // There is no catch-all here, so a new content type does not compile until it is given a kind.
  return std::visit(
      StreamBase::Overloaded{
          [isCamera](const Content::PictureCase&) {
            return isCamera ? LayerRowKind::camera : LayerRowKind::picture;
          },
          [](const Content::GraphicCase& graphic) {
            // Without a default label, compilers can warn when a graphic kind is added but not
            // handled.
            switch (graphic.kind) {
              case SceneCore::GraphicKind::lowerThird:
                return LayerRowKind::lowerThird;
              case SceneCore::GraphicKind::countdown:
                return LayerRowKind::countdown;
              case SceneCore::GraphicKind::message:
                return LayerRowKind::message;
              case SceneCore::GraphicKind::seriesBar:
                return LayerRowKind::seriesBar;
              case SceneCore::GraphicKind::sermonSlides:
                return LayerRowKind::sermonSlides;
            }
            // Reached only by a value outside the named graphic kinds; the lambda must still
            // return something.
            return LayerRowKind::lowerThird;
          },
          [](const Content::GroupCase&) { return LayerRowKind::group; },
          [](const Content::HoldingSlideCase&) { return LayerRowKind::holdingSlide; },
          [](const Content::SlideshowCase&) { return LayerRowKind::picture; },
          [](const Content::WordsCase&) { return LayerRowKind::picture; },
          [](const Content::ImageCase&) { return LayerRowKind::picture; },
      },
      content.value);
}

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enum gives an empty title.
std::string_view title(LayerRowKind kind) {
  switch (kind) {
    case LayerRowKind::camera:
      return "Camera";
    case LayerRowKind::picture:
      return "Picture";
    case LayerRowKind::lowerThird:
      return "Lower third";
    case LayerRowKind::countdown:
      return "Countdown";
    case LayerRowKind::message:
      return "Message";
    case LayerRowKind::seriesBar:
      return "Series bar";
    case LayerRowKind::sermonSlides:
      return "Sermon slides";
    case LayerRowKind::holdingSlide:
      return "Holding slide";
    case LayerRowKind::group:
      return "Group";
  }
  return "";
}

bool isGraphic(LayerRowKind kind) {
  switch (kind) {
    case LayerRowKind::lowerThird:
    case LayerRowKind::countdown:
    case LayerRowKind::message:
    case LayerRowKind::seriesBar:
    case LayerRowKind::sermonSlides:
      return true;
    // A new graphic kind falls in here until it is listed above, and `place` would then describe
    // its box instead of giving its title.
    default:
      return false;
  }
}

// This is the case name, such as "lowerThird", not the operator's "Lower third" from `title`. It
// shares one table with the reading function below, so the two directions agree.
std::string_view rawValue(LayerRowKind kind) {
  return StreamBase::caseTexts<LayerRowKind>.text(kind);
}

std::optional<LayerRowKind> layerRowKindFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<LayerRowKind>.value(text);
}

}  // namespace Studio
