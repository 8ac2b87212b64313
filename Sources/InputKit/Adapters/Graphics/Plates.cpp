/*
 * Draws the band and the countdown plate from fixed proportions times a scale. Both fit their
 * lines first, since the measured widths decide the plate's width or the centring, then fill the
 * plate and draw the text over it. Layout is done with y pointing up, and `Upward` converts each
 * rectangle and point just before it is drawn.
 */
#include "InputKit/Adapters/Graphics/Plates.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "InputKit/Adapters/Graphics/InterfaceFonts.h"
#include "InputKit/Adapters/Graphics/LineFitting.h"
#include "InputKit/Adapters/Graphics/Upward.h"
#include "Platform/Draw/Path.h"
#include "Platform/Draw/TextLine.h"

namespace InputKit::Plates {

namespace {

// A rectangle with rounded corners; the radius is kept to half the shorter side.
Platform::Path roundedRect(const Platform::Rect& rect, double radius) {
  // Without this limit neighbouring arcs would overlap on a small rectangle.
  const double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
  const double left = rect.x;
  const double top = rect.y;
  const double right = rect.x + rect.width;
  const double bottom = rect.y + rect.height;
  Platform::Path path;
  path.moveTo({left + r, top});
  path.addTangentArc({right, top}, {right, bottom}, r);
  path.addTangentArc({right, bottom}, {left, bottom}, r);
  path.addTangentArc({left, bottom}, {left, top}, r);
  path.addTangentArc({left, top}, {right, top}, r);
  path.close();
  return path;
}

Platform::Path plainRect(const Platform::Rect& rect) {
  Platform::Path path;
  path.addRect(rect);
  return path;
}

bool hasText(const std::string& title) {
  return title.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

void band(const std::string& name, const std::string& title, double scale,
          Platform::DrawContext& context, int height) {
  const double s = scale;
  const Upward up{static_cast<double>(height)};
  // The widest plate, 960, less the 48 kept free at either side of the text.
  const double widest = 864 * s;
  const auto large =
      LineFitting{std::max(64 * s, 1.0), 36 * s, widest}.line(name, InterfaceFonts::bold());
  const auto second = hasText(title) ? LineFitting{std::max(40 * s, 1.0), 28 * s, widest}.line(
                                           title, InterfaceFonts::regular())
                                     : nullptr;
  const double textWidth = second ? std::max(large->width(), second->width()) : large->width();

  const Platform::Rect plateRect{0, height - 160 * s, std::min(96 * s + textWidth, 960 * s),
                                 160 * s};
  context.fill(roundedRect(up.rect(plateRect), 20 * s), plate);
  context.fill(plainRect(up.rect({plateRect.x, plateRect.y, 10 * s, plateRect.height})), edge);

  const double x = plateRect.x + 48 * s;
  // A single line is centred on the plate by its ink; two lines have fixed baselines, 88 and 34
  // above the plate's lower edge at scale 1.
  if (!second) {
    const double middle = plateRect.y + plateRect.height / 2;
    context.drawText(*large, up.point({x, middle - inkMiddle(*large)}), white);
    return;
  }
  context.drawText(*large, up.point({x, plateRect.y + plateRect.height - 72 * s}), white);
  context.drawText(*second, up.point({x, plateRect.y + 34 * s}), soft);
}

// 125 gives "2:05" and 3725 gives "1:02:05"; the leading field is not padded.
std::string time(std::int64_t secondsLeft) {
  const std::int64_t seconds = std::max<std::int64_t>(secondsLeft, 0);
  char text[64];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600,
                  (seconds / 60) % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
  }
  return text;
}

void countdown(const std::string& text, const Platform::Rect& rect, double scale,
               Platform::DrawContext& context) {
  const double s = scale;
  // The height comes from the context, so `rect` must be measured from the lower edge of that
  // context's picture.
  const Upward up{static_cast<double>(context.height())};
  context.fill(roundedRect(up.rect(rect), 20 * s), plate);
  // Leaves 32 × scale free at either side.
  const double widest = rect.width - 64 * s;
  const auto top =
      LineFitting{std::max(48 * s, 1.0), 20 * s, widest}.line(heading, InterfaceFonts::regular());
  const auto bottom =
      LineFitting{std::max(160 * s, 1.0), 28 * s, widest}.line(text, InterfaceFonts::bold());
  const double middle = rect.x + rect.width / 2;
  // Each line is centred by its own width, on baselines fixed from the plate's upper edge for the
  // heading and its lower edge for the time, so a shrunken line keeps its baseline.
  context.drawText(*top, up.point({middle - top->width() / 2, rect.y + rect.height - 76 * s}),
                   soft);
  context.drawText(*bottom, up.point({middle - bottom->width() / 2, rect.y + 52 * s}), white);
}

}  // namespace InputKit::Plates
