#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "FakeGraphicDrawer.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Composing/Composer.h"
#include "StreamBase/Draw.h"
#include "StreamBase/RenderPlan.h"

namespace ComposerTesting {

using StreamBase::Draw;
using StreamBase::Fit;
using StreamBase::PixelRect;

inline Platform::MediaTime at(double seconds) {
  return Platform::MediaTime::make(std::llround(seconds * 1e9),
                                   Platform::MediaTime::nanosecondTimescale);
}

inline StreamBase::FrameTime frameTime(double seconds) {
  return {at(seconds), Platform::Date{seconds}};
}

inline const PixelRect wholeCanvas{0, 0, 1920, 1080};

inline Draw inputDraw(const StreamBase::InputKey& key, PixelRect box = wholeCanvas,
                      double opacity = 1) {
  return Draw{key, box, std::nullopt, Fit::fill, std::nullopt, opacity, std::nullopt, false};
}

inline Draw graphicDraw(const StreamBase::Graphic& graphic, PixelRect box, double opacity = 1,
                        std::optional<StreamBase::LayerID> layer = std::nullopt) {
  return Draw{graphic, box, std::nullopt, Fit::fit, std::nullopt, opacity, layer, false};
}

// A composer over a real frame store and graphic cache, with the fake drawer standing in for
// the inputs' drawer of graphics, on the 1920 × 1080 canvas.
class ComposerTest : public testing::Test {
 protected:
  ComposerTest()
      : store(std::make_shared<RenderKit::FrameStore>()),
        drawer(std::make_shared<RenderKitTesting::FakeGraphicDrawer>()),
        cache(std::make_shared<RenderKit::GraphicCache>(drawer, canvas, 64 << 20)),
        composer(canvas, store, cache, drawer) {}

  // A picture of the input arrives at that time; returns it.
  Platform::PixelBuffer::Ref show(const StreamBase::InputKey& key, double seconds,
                                  std::int64_t width = 64, std::int64_t height = 36) {
    auto pixels =
        Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
    pixels->setColourTags(Platform::ColourTags::bt709());
    store->video(StreamBase::VideoFrame{pixels, at(seconds)}, key);
    return pixels;
  }

  // The plan composed for the tick at that time (its frame time 0.1 s earlier), each input's
  // newest picture drawn.
  RenderKit::Composer::Composed compose(const StreamBase::RenderPlan& plan, double tick) {
    return composer.compose(plan, at(tick), frameTime(tick - 0.1), true, memory);
  }

  // Waits until the graphic cache has finished what was queued so far.
  void settle() {
    std::promise<void> done;
    cache->afterDraws([&] { done.set_value(); });
    done.get_future().wait();
  }

  const StreamBase::CanvasSize canvas = StreamBase::CanvasSize(1920, 1080);
  std::shared_ptr<RenderKit::FrameStore> store;
  std::shared_ptr<RenderKitTesting::FakeGraphicDrawer> drawer;
  std::shared_ptr<RenderKit::GraphicCache> cache;
  RenderKit::Composer composer;
  RenderKit::LayerMemory memory;
  const StreamBase::InputKey camera{StreamBase::SourceID("camera"), 1};
  const StreamBase::InputKey other{StreamBase::SourceID("other"), 1};
};

}  // namespace ComposerTesting
