#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "StreamBase/GraphicContent.h"
#include "StreamBase/GraphicRegion.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// An overlay the program draws itself: what to draw, the size in pixels of the 1920 × 1080
// design canvas at which the part that shows was designed, and which part of the full picture
// shows (absent: all of it). The full picture measures `designedSize` divided by the region's
// width and height. A region that is present but not valid draws as the whole picture, yet
// such a graphic is still a different graphic from one without a region.
//
// Equality and hashing are the key of the compositor's picture cache and tell render plans
// whether anything changed, so they follow the contents' rules exactly.
struct Graphic {
  using Content = GraphicContent;
  using Region = GraphicRegion;

  Content content;
  PixelSize designedSize;
  std::optional<Region> region;

  Graphic(Content content_, PixelSize designedSize_, std::optional<Region> region_ = std::nullopt)
      : content(std::move(content_)), designedSize(designedSize_), region(region_) {}

  bool operator==(const Graphic&) const = default;
  static constexpr auto description() {
    return describe(field("content", &Graphic::content),
                    field("designedSize", &Graphic::designedSize),
                    field("region", &Graphic::region));
  }
};

}  // namespace StreamBase
