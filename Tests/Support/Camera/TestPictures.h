#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

// Camera pictures of a test's own making: one colour over the whole picture, as a device would
// send it.
struct TestPictures {
  struct YCbCr {
    std::uint8_t y = 0;
    std::uint8_t cb = 128;
    std::uint8_t cr = 128;
  };

  // Packed 4:2:2, Y0 Cb Y1 Cr.
  static std::vector<std::uint8_t> yuyv(int width, int height, YCbCr colour);
  // A baseline JPEG of the colour (full range), 4:2:2 as cameras send them.
  static std::vector<std::uint8_t> jpeg(int width, int height, YCbCr colour);
  // The same JPEG without its Huffman tables, as many cameras send Motion-JPEG.
  static std::vector<std::uint8_t> withoutHuffmanTables(const std::vector<std::uint8_t>& jpeg);
};

}  // namespace TestSupport
