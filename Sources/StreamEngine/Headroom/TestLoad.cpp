/*
 * Makes the synthetic load of the check: input keys, test pictures and the plan that draws them.
 * The feeder and `plan` both take their keys from `inputs`, which is how a fed picture finds its
 * quarter. Nothing is kept between calls.
 */
#include "StreamEngine/Headroom/TestLoad.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "RenderKit/Frames/PixelBuffers.h"

namespace StreamEngine::Headroom::TestLoad {

namespace {

using StreamBase::Draw;
using StreamBase::PixelRect;

void fill(Platform::PixelBuffer& pixels, int number) {
  const Platform::PixelPlane& luma = pixels.plane(0);
  for (std::int64_t row = 0; row < luma.rows; ++row) {
    // Rows are stepped by `bytesPerRow`, which may be larger than the visible width.
    std::uint8_t* line = luma.data + static_cast<std::size_t>(row) * luma.bytesPerRow;
    for (std::int64_t column = 0; column < luma.width; ++column) {
      // Stays within 16 to 235, the video range of luma. Picture 1, row 2, column 3 gives 37 + 4 +
      // 3 + 16 = 60.
      line[column] = static_cast<std::uint8_t>((37 * number + 2 * row + column) % 220 + 16);
    }
  }
  const Platform::PixelPlane& chroma = pixels.plane(1);
  for (std::int64_t row = 0; row < chroma.rows; ++row) {
    std::uint8_t* line = chroma.data + static_cast<std::size_t>(row) * chroma.bytesPerRow;
    // Chroma holds two interleaved bytes per sample; `byte / 2` gives both the same value, between
    // 64 and 191.
    for (std::int64_t byte = 0; byte < 2 * chroma.width; ++byte) {
      line[byte] = static_cast<std::uint8_t>((row + byte / 2 + 53 * number) % 128 + 64);
    }
  }
}

Draw drawOf(StreamBase::DrawSource source, PixelRect box, StreamBase::Fit fit) {
  return Draw{std::move(source), box, std::nullopt, fit, std::nullopt, 1.0, std::nullopt, false};
}

}  // namespace

// The keys are built from fixed texts, so separate calls return equal ones.
std::array<StreamBase::InputKey, inputCount> inputs() {
  const auto key = [](int k) {
    return StreamBase::InputKey(StreamBase::SourceID("headroom " + std::to_string(k)), 0);
  };
  return {key(0), key(1), key(2), key(3)};
}

std::vector<Platform::PixelBuffer::Ref> pictures() {
  std::vector<Platform::PixelBuffer::Ref> made;
  for (int number = 0; number < pictureCount; ++number) {
    auto pixels = RenderKit::PixelBuffers::make(pictureWidth, pictureHeight,
                                                Platform::PixelFormat::yuv420VideoRange);
    // A buffer that cannot be made is left out, so the list may be shorter than `pictureCount` or
    // even empty.
    if (!pixels) continue;
    fill(*pixels, number);
    made.push_back(std::move(pixels));
  }
  return made;
}

StreamBase::RenderPlan plan(StreamBase::CanvasSize canvas) {
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  const double halfWidth = width / 2;
  const double halfHeight = height / 2;
  const auto keys = inputs();
  StreamBase::RenderPlan plan;
  // On a 1920 by 1080 canvas each quarter is 960 by 540; the order matches that of `inputs`.
  const std::array<PixelRect, inputCount> quarters{
      PixelRect{0, 0, halfWidth, halfHeight}, PixelRect{halfWidth, 0, halfWidth, halfHeight},
      PixelRect{0, halfHeight, halfWidth, halfHeight},
      PixelRect{halfWidth, halfHeight, halfWidth, halfHeight}};
  for (int k = 0; k < inputCount; ++k) {
    plan.draws.push_back(drawOf(keys[k], quarters[k], StreamBase::Fit::fill));
  }
  // Added last so that the words lie over the quarters. Their graphic keeps its 1920 by 1080 size
  // on every canvas, and only the box follows the canvas.
  plan.draws.push_back(drawOf(
      StreamBase::Graphic(StreamBase::GraphicContent::Words{"Checking this computer", 1, 1, 1, 96},
                          StreamBase::PixelSize{1920, 1080}),
      {0, 0, width, height}, StreamBase::Fit::fit));
  return plan;
}

}  // namespace StreamEngine::Headroom::TestLoad
