#pragma once

#include <array>
#include <optional>

#include "Platform/Draw/Geometry.h"

namespace QovVovividir {

// A handle of the part chooser by where it sits on the part's border: x is −1 left, 0 middle,
// 1 right; y is −1 top, 0 middle, 1 bottom.
struct ChooserHandle {
  int x = 0;
  int y = 0;

  bool isCorner() const { return x != 0 && y != 0; }
  friend bool operator==(const ChooserHandle&, const ChooserHandle&) = default;
};

// What lies under a point of the chooser: a handle, the part, or the washed-out rest.
struct ChooserZone {
  enum class Kind { outside, inside, handle };
  Kind kind = Kind::outside;
  ChooserHandle handle;  // which one, for `Kind::handle`

  friend bool operator==(const ChooserZone&, const ChooserZone&) = default;
};

// A drag in progress: the handle pressed (none when the whole part moves), the pointer at the
// press in view points and the area at the press.
struct ChooserGrab {
  std::optional<ChooserHandle> handle;
  Platform::Point start;
  Platform::Rect from;
};

// Where the caption of the part goes, and whether it is shown.
struct CaptionPlace {
  Platform::Point origin;
  bool shown = true;

  friend bool operator==(const CaptionPlace&, const CaptionPlace&) = default;
};

// The part chooser's geometry over a view of `width` × `height` points (origin top-left, y
// down) that stands for the whole picture. `area` is the chosen part in fractions of the
// picture; `rect` is the same part in the view's points.
struct ChooserGeometry {
  double width = 0;
  double height = 0;

  // The eight handles clockwise from the top-left corner; earlier ones win ties.
  static constexpr std::array<ChooserHandle, 8> sides{
      {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

  Platform::Rect rect(const Platform::Rect& area) const;
  static Platform::Point centre(const Platform::Rect& rect, ChooserHandle handle);
  // The handle's drawn rounded rectangle about its centre (larger while under the pointer)
  // and its corner radius.
  static Platform::Rect handleShape(const Platform::Rect& rect, ChooserHandle handle,
                                    bool hovered);
  static double handleRadius(ChooserHandle handle);

  // The handle whose centre is nearest, among those within 18 points each way; else inside
  // or outside the part.
  ChooserZone zone(const Platform::Rect& area, const Platform::Point& point) const;

  // The area after dragging to `pointer`, always from the grab's own area: moved within the
  // picture, or resized (keeping its proportions with `keepShape`) down to the least size.
  // None when the view has no width or height.
  std::optional<Platform::Rect> dragged(const ChooserGrab& grab, const Platform::Point& pointer,
                                        bool keepShape) const;

  // The least part across and down, in fractions: 24 points or a tenth, the larger.
  double leastWidth() const;
  double leastHeight() const;

  // The caption 12 points above the part when there is room, else 8 points inside its
  // top-left corner, hidden there when the part cannot hold it with 8 points to spare.
  static CaptionPlace caption(const Platform::Rect& rect, double captionWidth,
                              double captionHeight);
};

}  // namespace QovVovividir
