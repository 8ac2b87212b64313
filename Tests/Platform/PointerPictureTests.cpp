/*
 * Builds cursor replies in memory and draws each into a black 8x8 picture, then counts the white
 * pixels that landed. Position, claimed size and number of pixels sent vary by case, so the counts
 * show both the clipping at the edges and the refusal of a reply that carries too few pixels.
 */
#include "Platform/Capture/Screen/PointerPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Platform {
namespace {

// A cursor reply as xcb hands it over: 32 bytes, then as many pixels as `sent`, all opaque
// white, whatever `width` and `height` claim.
std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, decltype(&std::free)> cursorReply(
    int width, int height, int sent) {
  // The block is exactly as long as the pixels sent, so a reader trusting `width` and `height`
  // alone would run past its end.
  const std::size_t bytes = sizeof(xcb_xfixes_get_cursor_image_reply_t) + sent * 4;
  auto* reply = static_cast<xcb_xfixes_get_cursor_image_reply_t*>(std::calloc(1, bytes));
  reply->width = static_cast<std::uint16_t>(width);
  reply->height = static_cast<std::uint16_t>(height);
  reply->length = static_cast<std::uint32_t>(sent);
  std::fill_n(reinterpret_cast<std::uint32_t*>(reply + 1), sent, 0xFFFFFFFFu);
  return {reply, &std::free};
}

int whitePixels(const std::vector<std::uint8_t>& picture) {
  int count = 0;
  for (std::size_t i = 0; i < picture.size(); i += 4) count += picture[i] == 0xFF;
  return count;
}

TEST(PointerPicture, DrawsWithinThePictureOnlyWhatArrived) {
  struct Case {
    const char* what;
    int width, height, sent, left, top;
    int white;
  };
  // Clipping example: a 4x4 cursor at (-2, -3) keeps 2 columns and 1 row, and one at (7, 6) keeps
  // 1 column and 2 rows, 2 pixels each.
  for (const Case& c : {Case{"whole", 4, 4, 16, 2, 2, 16},
                        Case{"over the top-left corner", 4, 4, 16, -2, -3, 2},
                        Case{"over the bottom-right corner", 4, 4, 16, 7, 6, 2},
                        Case{"beyond the picture", 4, 4, 16, 8, 0, 0},
                        Case{"pixels short of its size", 4, 4, 15, 2, 2, 0},
                        Case{"a size without pixels", 64, 64, 0, 0, 0, 0}}) {
    std::vector<std::uint8_t> picture(8 * 8 * 4, 0);
    const auto reply = cursorReply(c.width, c.height, c.sent);
    drawPointerPicture(*reply, c.left, c.top, picture.data(), 8 * 4, 8, 8);
    EXPECT_EQ(whitePixels(picture), c.white) << c.what;
  }
}

}  // namespace
}  // namespace Platform
