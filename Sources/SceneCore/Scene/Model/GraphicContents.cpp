/*
 * Picks one of a scene's graphics by its kind and answers where that kind is designed to sit.
 * Comparing and copying both go through withPart, which turns the kind into a pointer to the
 * matching member, so neither needs a switch of its own. designedBox turns the pixels of
 * designedPlace into a box. brokenInvariant looks only at graphics that are present.
 */
#include "SceneCore/Scene/Model/GraphicContents.h"

#include "StreamBase/CanvasSize.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

namespace {

constexpr double designWidth = 1920;
constexpr double designHeight = 1080;

// What `visit` gives for the member that holds the graphic of that kind.
template <class Visit>
decltype(auto) withPart(GraphicKind kind, Visit visit) {
  switch (kind) {
    case GraphicKind::lowerThird:
      return visit(&GraphicContents::lowerThird);
    case GraphicKind::message:
      return visit(&GraphicContents::message);
    case GraphicKind::countdown:
      return visit(&GraphicContents::countdown);
    case GraphicKind::seriesBar:
      return visit(&GraphicContents::seriesBar);
    case GraphicKind::sermonSlides:
      break;
  }
  return visit(&GraphicContents::sermonSlides);
}

}  // namespace

bool GraphicContents::samePart(GraphicKind kind, const GraphicContents& other) const {
  return withPart(kind, [&](auto part) { return this->*part == other.*part; });
}

void GraphicContents::takePart(GraphicKind kind, const GraphicContents& from) {
  withPart(kind, [&](auto part) { this->*part = from.*part; });
}

StreamBase::PixelRect GraphicContents::designedPlace(GraphicKind kind) const {
  switch (kind) {
    case GraphicKind::lowerThird:
    case GraphicKind::message:
      return {96, 840, 960, 160};
    case GraphicKind::countdown:
      if (countdown && countdown->design) return {0, 0, designWidth, designHeight};
      // Centred on the design canvas: 610 + 700 + 610 is 1920 and 390 + 300 + 390 is 1080. The
      // size matches the one Layer::graphic gives a countdown without a design.
      return {610, 390, 700, 300};
    case GraphicKind::seriesBar: {
      const StreamBase::Graphic::Region region =
          seriesBar ? seriesBar->region : SeriesBar::broadcast;
      // The region holds fractions: a width of 0.25 becomes 480 pixels, a height of 0.25 becomes
      // 270.
      return {region.x * designWidth, region.y * designHeight, region.width * designWidth,
              region.height * designHeight};
    }
    case GraphicKind::sermonSlides:
      break;
  }
  return {0, 0, designWidth, designHeight};
}

Box GraphicContents::designedBox(GraphicKind kind) const {
  return Box(designedPlace(kind), StreamBase::CanvasSize::hd);
}

std::optional<std::string> GraphicContents::brokenInvariant() const {
  if (countdown && !countdown->ends.isValid()) return "a countdown's end is out of range";
  if (seriesBar && !seriesBar->region.isValid()) {
    return "a Series bar's region is outside its picture";
  }
  if (sermonSlides && sermonSlides->files.empty()) return "sermon slides with no slides";
  return std::nullopt;
}

}  // namespace SceneCore
