#pragma once

#include <xcb/xfixes.h>

#include <cstddef>
#include <cstdint>

namespace Platform {

// Draws the pointer's picture as XFixes gives it (premultiplied ARGB, its top-left at `left`,
// `top` of the screen picture) over a screen picture of blue, green, red, unused bytes, within
// the picture's bounds. A reply whose pixels did not all arrive draws nothing: xcb counts them
// from the width and height the server wrote, not from what it sent.
void drawPointerPicture(const xcb_xfixes_get_cursor_image_reply_t& cursor, int left, int top,
                        std::uint8_t* pixels, std::size_t bytesPerRow, int width, int height);

}  // namespace Platform
