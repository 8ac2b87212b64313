#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace TestSupport {

// A client of an X server that paints the root window: four quadrants of known colours, and a
// small square it moves on request.
class TestPattern {
 public:
  // Colours as 0xRRGGBB.
  static constexpr std::uint32_t topLeft = 0xFF0000;
  static constexpr std::uint32_t topRight = 0x00FF00;
  static constexpr std::uint32_t bottomLeft = 0x0000FF;
  static constexpr std::uint32_t bottomRight = 0xFFFFFF;
  static constexpr std::uint32_t square = 0x000000;
  static constexpr int squareSide = 32;

  // Paints the quadrants of a screen of that size on the display; `failure` says why not.
  TestPattern(const std::string& display, int width, int height);
  ~TestPattern();
  TestPattern(const TestPattern&) = delete;
  TestPattern& operator=(const TestPattern&) = delete;

  const std::string& failure() const { return failure_; }

  // Paints the quadrants again where the square was and the square at (x, y); returns once the
  // server has drawn it.
  void moveSquare(int x, int y);

 private:
  void fill(std::uint32_t colour, int x, int y, int width, int height);
  void paintQuadrants();
  void finish();

  xcb_connection_t* x_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint32_t gc_ = 0;
  int width_;
  int height_;
  std::string failure_;
};

}  // namespace TestSupport
