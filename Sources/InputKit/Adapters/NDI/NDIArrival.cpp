/*
 * Checks a raw frame from the bridge and turns it into a typed picture or sound arrival, or into
 * none. The arrival keeps the frame's own pointers and copies no data, so it must not be used
 * after the frame is released.
 */
#include "InputKit/Adapters/NDI/NDIArrival.h"

#include <limits>

#include "SoundKit/Chain/AudioFormat.h"

namespace InputKit {

std::optional<std::int64_t> NDIArrival::timestamp(std::int64_t value) {
  if (value <= 0 || value == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return value;
}

std::optional<NDIArrival> NDIArrival::from(std::int32_t kind, const ndi_frame& frame) {
  if (kind == ndi_frame_video && frame.video != nullptr) {
    const bool alpha = frame.fourcc == NDI_BRIDGE_FOURCC_BGRA;
    if (!alpha && frame.fourcc != NDI_BRIDGE_FOURCC_BGRX) return std::nullopt;
    // The width is bounded before it is multiplied, so 4 × width is at most 32 768 and cannot
    // overflow. A picture 1920 wide needs a stride of at least 7680.
    if (frame.width < 1 || frame.width > largestSide || frame.height < 1 ||
        frame.height > largestSide || frame.stride < 4 * frame.width) {
      return std::nullopt;
    }
    return NDIArrival{Video{frame.video, frame.width, frame.height, frame.stride, alpha,
                            timestamp(frame.timestamp)}};
  }
  if (kind == ndi_frame_audio && frame.audio != nullptr) {
    const double rate = frame.sample_rate;
    if (rate < SoundKit::AudioFormat::lowestRate || rate > SoundKit::AudioFormat::highestRate ||
        frame.channels < 1 || frame.samples < 1) {
      return std::nullopt;
    }
    // The second channel is read as floats from the channel stride on: it must lie wholly
    // after the first one, on a float's boundary.
    if (frame.channels >= 2 && (static_cast<std::int64_t>(frame.channel_stride) <
                                    4 * static_cast<std::int64_t>(frame.samples) ||
                                frame.channel_stride % 4 != 0)) {
      return std::nullopt;
    }
    return NDIArrival{Audio{frame.audio, frame.sample_rate, frame.channels, frame.samples,
                            frame.channel_stride, timestamp(frame.timestamp)}};
  }
  // Reached for a kind other than picture or sound, and for either of these without data.
  return std::nullopt;
}

}  // namespace InputKit
