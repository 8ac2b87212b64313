/*
 * Wraps a synthetic video input and slips a marking sink between it and the caller's sink. Each
 * video frame has the patch painted into its own pixels and then goes on, while stills, health and
 * blanking pass through unchanged.
 */
#include "Integration/Pipeline/MarkedPicture.h"

#include <algorithm>
#include <utility>

#include "Integration/Pipeline/Marker.h"
#include "StreamBase/HostTicker.h"

namespace ServiceHarness {
namespace {

// Paints the patch into each picture on its way to the next sink.
class MarkingSink final : public StreamBase::InputSink {
 public:
  explicit MarkingSink(std::shared_ptr<StreamBase::InputSink> next) : next_(std::move(next)) {}

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override {
    // Painting comes before the hand-over, as it writes into the frame itself. A frame stamped
    // 12.98 is 0.02 s short of 13, less than 1/30, so it turns white; one at 12.95 stays dark.
    paint(*frame.pixels, Marker::flashes(frame.time.seconds()) ? Marker::white : Marker::dark);
    next_->video(frame, from);
  }
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override {
    next_->still(frame, from);
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override {
    next_->health(health, from);
  }
  void blank(bool blanked, const StreamBase::InputKey& from) override {
    next_->blank(blanked, from);
  }

 private:
  // Luma `value` and neutral colour over the patch of a '420v' picture.
  static void paint(Platform::PixelBuffer& pixels, std::uint8_t value) {
    const Platform::PixelPlane& luma = pixels.plane(0);
    // Clamped so that a picture smaller than the patch is not written past its edge.
    const std::int64_t width = std::min(Marker::patchWidth, luma.width);
    const std::int64_t height = std::min(Marker::patchHeight, luma.rows);
    for (std::int64_t row = 0; row < height; ++row) {
      std::fill_n(luma.data + row * static_cast<std::int64_t>(luma.bytesPerRow), width, value);
    }
    const Platform::PixelPlane& chroma = pixels.plane(1);
    // Chroma has half the rows and columns, rounded up, with two bytes for each position: the
    // 480×270 patch covers 135 rows of 480 bytes.
    for (std::int64_t row = 0; row < (height + 1) / 2 && row < chroma.rows; ++row) {
      std::fill_n(chroma.data + row * static_cast<std::int64_t>(chroma.bytesPerRow),
                  std::min((width + 1) / 2, chroma.width) * 2, std::uint8_t{128});
    }
  }

  const std::shared_ptr<StreamBase::InputSink> next_;
};

}  // namespace

MarkedPicture::MarkedPicture(StreamBase::InputKey key)
    : picture_(std::make_shared<InputKit::SyntheticVideo>(
          std::move(key), std::make_shared<StreamBase::HostTicker>(false, "Tessary test picture"),
          StreamBase::FrameCadence::fps30, StreamBase::CanvasSize::hd)) {}

void MarkedPicture::start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) {
  // Each start makes a new marking sink around the sink it is given.
  picture_->start(std::make_shared<MarkingSink>(std::move(sink)), std::move(done));
}

void MarkedPicture::stop(InputKit::Done done) { picture_->stop(std::move(done)); }

}  // namespace ServiceHarness
