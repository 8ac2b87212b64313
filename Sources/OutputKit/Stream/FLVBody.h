#pragma once

#include <span>

#include "OutputKit/Stream/RTMPBytes.h"

namespace OutputKit {

// The bodies of FLV audio and video tags that RTMP audio and video messages carry: H.264 and
// AAC with their sequence headers, the composition time always 0.
struct FLVBody {
  // The AVC sequence header for a decoder configuration record ("avcC").
  static Bytes videoConfiguration(std::span<const std::uint8_t> record);
  // One coded picture in its length-prefixed form.
  static Bytes video(std::span<const std::uint8_t> picture, bool keyframe);
  // The AAC sequence header for an AudioSpecificConfig.
  static Bytes audioConfiguration(std::span<const std::uint8_t> config);
  // One raw AAC frame.
  static Bytes audio(std::span<const std::uint8_t> frame);

  // Whether the body is a key frame's (its first byte's high four bits are 1).
  static bool isKeyframe(std::span<const std::uint8_t> body);
  // Whether the body is a sequence header (its second byte is 0).
  static bool isConfiguration(std::span<const std::uint8_t> body);
};

}  // namespace OutputKit
