#pragma once

#include <array>
#include <cstdint>

#include "OutputKit/Encoder/StreamPacket.h"
#include "StreamBase/CanvasSize.h"

namespace OutputKit {

// What a receiver needs before it can decode the first picture: the H.264 decoder
// configuration record ("avcC") of the current picture encoder and the picture size it
// belongs to. The sound has one fixed configuration, `audio`.
struct StreamConfiguration {
  // Null until the encoder has made its first key frame.
  SharedBytes video;
  StreamBase::CanvasSize size;

  // The AudioSpecificConfig of the sound encoder's output: AAC LC, 48,000 Hz, stereo.
  static constexpr std::array<std::uint8_t, 2> audio{0x11, 0x90};

  // Equal when the sizes are equal and either both have no record or both have records of
  // equal bytes.
  friend bool operator==(const StreamConfiguration& a, const StreamConfiguration& b);
};

}  // namespace OutputKit
