/*
 * Draws straight on the root window through one xcb connection and one graphics context. Drawing
 * calls only queue requests; finish then waits for a reply, so the constructor and moveSquare
 * return with the pixels in place. When the connection fails, failure_ is set and moveSquare does
 * nothing.
 */
#include "Support/X11/TestPattern.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace TestSupport {

TestPattern::TestPattern(const std::string& display, int width, int height)
    : width_(width), height_(height) {
  x_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(x_) != 0) {
    failure_ = "cannot connect to " + display;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
  gc_ = xcb_generate_id(x_);
  xcb_create_gc(x_, gc_, root_, 0, nullptr);
  paintQuadrants();
  finish();
}

TestPattern::~TestPattern() {
  // xcb_connect returns an object even when it fails, and that one has to be disconnected too.
  if (x_ != nullptr) xcb_disconnect(x_);
}

void TestPattern::fill(std::uint32_t colour, int x, int y, int width, int height) {
  xcb_change_gc(x_, gc_, XCB_GC_FOREGROUND, &colour);
  const xcb_rectangle_t rectangle{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                  static_cast<std::uint16_t>(width),
                                  static_cast<std::uint16_t>(height)};
  xcb_poly_fill_rectangle(x_, root_, gc_, 1, &rectangle);
}

void TestPattern::paintQuadrants() {
  const int halfWidth = width_ / 2;
  // The right and bottom quadrants take the remainder, so an odd size leaves no gap: a width of
  // 1921 gives 960 and 961.
  const int halfHeight = height_ / 2;
  fill(topLeft, 0, 0, halfWidth, halfHeight);
  fill(topRight, halfWidth, 0, width_ - halfWidth, halfHeight);
  fill(bottomLeft, 0, halfHeight, halfWidth, height_ - halfHeight);
  fill(bottomRight, halfWidth, halfHeight, width_ - halfWidth, height_ - halfHeight);
}

void TestPattern::moveSquare(int x, int y) {
  if (!failure_.empty()) return;
  // The quadrants come first because they erase the old square; painted afterwards they would
  // cover the new one.
  paintQuadrants();
  fill(square, x, y, squareSide, squareSide);
  finish();
}

void TestPattern::finish() {
  // A round trip: every request before it has been carried out.
  std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
}

}  // namespace TestSupport
