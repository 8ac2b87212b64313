#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "NDIBridge/NDIBridge.h"

namespace InputKit {

// One frame as the receive loop hands it to the NDI input, pointing into the runtime's buffers
// until the frame is given back. Only frames whose layout can be read safely become arrivals:
// any other layout would be read past its end.
struct NDIArrival {
  // Rows of 4-byte pixels, blue, green, red and alpha (or an unused fourth byte).
  struct Video {
    const std::uint8_t* pixels;
    int width;
    int height;
    int stride;  // bytes from one row to the next, at least 4 × width
    bool alpha;  // 'BGRA'; otherwise 'BGRX', without transparency
    std::optional<std::int64_t> timestamp;
  };
  // Planar 32-bit float channels.
  struct Audio {
    const float* firstChannel;
    int rate;
    int channels;
    int samples;        // per channel
    int channelStride;  // bytes between channels; with 2 or more, a multiple of 4, ≥ 4 × samples
    std::optional<std::int64_t> timestamp;
  };

  std::variant<Video, Audio> value;

  // The largest picture side taken.
  static constexpr int largestSide = 8192;

  // The frame `ndi_recv_next` described as that kind; none for no frame and for one that is not
  // taken: a picture other than 'BGRA' or 'BGRX', with a side outside 1 … 8192 or rows shorter
  // than 4 × width; sound outside 8000 … 192 000 Hz, without channels or samples, or with two or
  // more channels closer together than their samples.
  static std::optional<NDIArrival> from(std::int32_t kind, const ndi_frame& frame);

  // A sender's timestamp, or none for the values that mean none: 0, negative and the largest
  // 64-bit value.
  static std::optional<std::int64_t> timestamp(std::int64_t value);
};

}  // namespace InputKit
