#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Time/MediaTime.h"

namespace OutputKit {

// Encoded bytes that never change once made: copied once out of an encoder and then shared by
// every destination that sends them.
using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

inline SharedBytes shareBytes(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// One encoded unit on its way from an encoder to the destinations, with its presentation time
// on the host clock. Video packets hold one H.264 access unit, each NAL unit behind a 4-byte
// big-endian length (the form the decoder configuration record describes); audio packets hold
// one raw AAC frame of 1024 sample frames, without ADTS or any other header.
struct StreamPacket {
  // What the bytes are. `video(true)`, `video(false)` and `audio()` are three distinct values.
  class Kind {
   public:
    // One H.264 picture; a key frame is one a decoder can start from.
    static constexpr Kind video(bool keyframe) { return Kind(true, keyframe); }
    static constexpr Kind audio() { return Kind(false, false); }

    constexpr bool isVideo() const { return video_; }
    constexpr bool isAudio() const { return !video_; }
    // True only for a video key frame.
    constexpr bool keyframe() const { return keyframe_; }

    friend constexpr bool operator==(Kind, Kind) = default;

   private:
    constexpr Kind(bool video, bool keyframe) : video_(video), keyframe_(keyframe) {}

    bool video_;
    bool keyframe_;
  };

  Kind kind;
  SharedBytes data;
  Platform::MediaTime time;
};

}  // namespace OutputKit
