/*
 * Blends a premultiplied pointer image into a 32-bit screen picture in place, clipped to the part
 * where they overlap, leaving each pixel's fourth byte as it was.
 */
#include "Platform/Capture/Screen/PointerPicture.h"

#include <algorithm>

namespace Platform {

void drawPointerPicture(const xcb_xfixes_get_cursor_image_reply_t& cursor, int left, int top,
                        std::uint8_t* pixels, std::size_t bytesPerRow, int width, int height) {
  const int cursorWidth = cursor.width;
  const int cursorHeight = cursor.height;
  // The reply's length counts its 32-bit words after the first 32 bytes: its pixels.
  if (static_cast<std::size_t>(cursorWidth) * static_cast<std::size_t>(cursorHeight) >
      cursor.length) {
    return;
  }
  const std::uint32_t* argb = xcb_xfixes_get_cursor_image_cursor_image(&cursor);
  // Starting at -top skips the rows above the screen: with top = -3 the first row drawn is 3,
  // which lands on screen row 0.
  for (int row = std::max(0, -top); row < cursorHeight && top + row < height; ++row) {
    for (int column = std::max(0, -left); column < cursorWidth && left + column < width;
         ++column) {
      // Premultiplied: the pointer's colour plus what shows through it.
      const std::uint32_t over = argb[row * cursorWidth + column];
      const std::uint32_t alpha = over >> 24;
      if (alpha == 0) continue;
      std::uint8_t* under = pixels + static_cast<std::size_t>(top + row) * bytesPerRow +
                            static_cast<std::size_t>(left + column) * 4;
      for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t source = (over >> (8 * channel)) & 0xFF;
        // With alpha 128, source 100 and 200 beneath, this gives 100 + 200 * 127 / 255 = 199. The
        // cap keeps a colour brighter than its alpha allows from wrapping past 255.
        under[channel] = static_cast<std::uint8_t>(
            std::min<std::uint32_t>(255, source + under[channel] * (255 - alpha) / 255));
      }
    }
  }
}

}  // namespace Platform
