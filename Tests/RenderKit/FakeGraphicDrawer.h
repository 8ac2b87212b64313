#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "StreamBase/GraphicDrawer.h"

namespace RenderKitTesting {

// Stands in for the inputs' drawer of graphics, which is not part of this module: it draws a
// plain picture of the size asked for whose first pixel tells the variant, answers looks from a
// rule the test sets, records every drawing, can hold drawings until the test lets them go,
// can fail chosen variants and tells which of its pictures are still held.
class FakeGraphicDrawer final : public StreamBase::GraphicDrawer {
 public:
  struct Drawing {
    std::string name;  // the lower third's name line
    std::int64_t variant;
    std::int64_t width;
    std::int64_t height;

    bool operator==(const Drawing&) const = default;
  };

  using LookRule = std::function<StreamBase::GraphicLook(const StreamBase::Graphic&,
                                                         const StreamBase::FrameTime&)>;

  StreamBase::GraphicLook look(const StreamBase::Graphic& graphic,
                               const StreamBase::FrameTime& time) override;
  void prepare(const std::vector<StreamBase::Graphic>& graphics,
               StreamBase::CanvasSize canvas) override;
  Platform::PixelBuffer::Ref draw(const StreamBase::Graphic& graphic, std::int64_t variant,
                                  std::int64_t width, std::int64_t height,
                                  StreamBase::CanvasSize canvas) override;

  void setLooks(LookRule rule);
  void failVariant(std::int64_t variant);
  // Drawings wait from now on until `release`.
  void hold();
  void release();
  // Waits until `count` drawings have started.
  void waitForStarted(std::size_t count);

  std::vector<Drawing> drawings() const;
  // What each drawing made, in the order of `drawings` (empty for a failed one), without
  // holding it: a test can tell whether a picture has been let go.
  std::vector<std::weak_ptr<Platform::PixelBuffer>> pictures() const;
  std::size_t preparations() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  LookRule looks_;
  std::set<std::int64_t> failing_;
  bool holding_ = false;
  std::size_t started_ = 0;
  std::vector<Drawing> drawings_;
  std::vector<std::weak_ptr<Platform::PixelBuffer>> pictures_;
  std::size_t preparations_ = 0;
};

// A lower third of that name, designed at 960 × 160.
StreamBase::Graphic lowerThird(const std::string& name, double width = 960, double height = 160);

// The variant a picture drawn by the fake drawer stands for.
std::int64_t variantOf(const Platform::PixelBuffer& picture);

}  // namespace RenderKitTesting
