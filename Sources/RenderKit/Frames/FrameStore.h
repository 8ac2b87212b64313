#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/RealTime/RetiredReferences.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Frames/FramePool.h"
#include "RenderKit/Frames/StampFit.h"
#include "StreamBase/InputHealth.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/VideoFrame.h"

namespace RenderKit {

// The renderer's memory of its inputs. For every input it keeps the few pictures that arrived
// last (or the still it shows instead) and what the compositor must know of its condition: the
// last health, since when it has been lost, its blank fade, and how many of its pictures came
// late or without BT.709 tags.
//
// Which kept frame is shown for a time: every arrival is numbered by a stamp fit, the wanted time
// becomes a fractional frame position on the fitted line, and a remembered phase (the lane)
// keeps the choice steady when render ticks fall close to the input's frame boundaries. A choice
// half a frame or more away from the stamps (a line learned over frames lost at the start) gives
// way to the frame the stamps choose.
//
// While copies succeed, at most the two newest frames stay in the buffers the source delivered;
// older ones are copied into a pool of the store's own per input, so that a capture device with
// few buffers is never starved by pictures the compositor still holds.
//
// All times are on the host clock. Inputs feed the store on their own queues (one input's frames
// in order), the render and preview threads read it, the control side reads its measurements.
// One lock guards everything; it is held only for small map and list updates, pixels are copied
// outside it, and buffers are let go after it is left. A picture the store lets go of while a
// reader still holds it (the render thread draws the picture it read for a frame longer) is
// kept until the reader is done, and freed at a later report: the reader's release is never the
// last, so the render thread never frees a picture. Pooled buffers are the exception: their
// last release only hands them back to their pool, which a source with few buffers needs at once.
class FrameStore {
 public:
  FrameStore() = default;
  FrameStore(const FrameStore&) = delete;
  FrameStore& operator=(const FrameStore&) = delete;

  // A video frame of an input; the frame has pixels and a valid time (the program stops
  // otherwise).
  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& key);
  // The input shows a still instead of moving pictures; none shows nothing.
  void still(const std::optional<StreamBase::VideoFrame>& frame, const StreamBase::InputKey& key);
  // The input's condition, reported at `time`.
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& key,
              Platform::MediaTime time);
  // Whether the input's picture is black, reported at `time`: the input fades out while it is.
  void blank(bool black, const StreamBase::InputKey& key, Platform::MediaTime time);

  // The picture to draw of the input for a frame time, or its newest picture for none.
  Platform::PixelBuffer::Ref picture(const StreamBase::InputKey& key,
                                     std::optional<Platform::MediaTime> time);
  // How far the input has faded out at a time: 0 shown ... 1 fully blank.
  double blankLevel(const StreamBase::InputKey& key, Platform::MediaTime time) const;
  // Whether the input has a picture to draw at a time: not after 3 s of lost signal.
  bool hasPicture(const StreamBase::InputKey& key, Platform::MediaTime time) const;
  // The stamp of the newest live frame drawn; frames stamped earlier arrive late.
  void noteDrawn(Platform::MediaTime stamp);

  // The input's measured frames per second, once its arrivals have settled.
  std::optional<double> rate(const StreamBase::InputKey& key) const;
  std::optional<StreamBase::PixelSize> pictureSize(const StreamBase::InputKey& key) const;
  // Inputs with frames that arrived later than the drawn stamp, and how many.
  std::unordered_map<StreamBase::InputKey, int> lateArrivals() const;
  // Inputs with frames or stills not tagged BT.709, and how many.
  std::unordered_map<StreamBase::InputKey, int> offColour() const;
  // Lets go of everything about the input; a later report starts afresh.
  void forget(const StreamBase::InputKey& key);

 private:
  struct Entry {
    Platform::MediaTime time;
    std::int64_t index;
    Platform::PixelBuffer::Ref pixels;
    // The pixels are the store's copy in the input's pool, not the source's buffer.
    bool own;
  };

  struct Input {
    Input();

    std::vector<Entry> frames;  // oldest first, strictly rising in time
    Platform::PixelBuffer::Ref still;
    StreamBase::InputHealth health = StreamBase::InputHealth::starting();
    std::optional<Platform::MediaTime> lostSince;
    int lateArrivals = 0;
    int offColour = 0;
    std::shared_ptr<const FramePool> pool;
    StampFit fit;
    std::optional<double> lane;
    std::optional<Platform::MediaTime> pickedAt;
    std::optional<Platform::MediaTime> blankSince;
    std::optional<Platform::MediaTime> shownSince;
  };

  struct State {
    std::unordered_map<StreamBase::InputKey, Input> inputs;
    std::optional<Platform::MediaTime> drawn;
  };

  struct Choice {
    std::int64_t index;
    double lane;
  };

  class Released;
  struct Job;

  static bool isRec709(const Platform::PixelBuffer& buffer);
  static Choice pick(double position, std::optional<double> lane);
  static bool copy(const Platform::PixelBuffer& source, Platform::PixelBuffer& destination);
  static double fadeLevel(const Input& input, Platform::MediaTime time);
  static bool lostTooLong(const Input& input, Platform::MediaTime time);
  const Input* find(const StreamBase::InputKey& key) const;
  // The inputs whose counter is above 0, with its value.
  std::unordered_map<StreamBase::InputKey, int> counts(int Input::*counter) const;

  mutable Platform::UnfairLock lock_;
  State state_;
  Platform::RetiredReferences<Platform::PixelBuffer> retired_;
};

}  // namespace RenderKit
