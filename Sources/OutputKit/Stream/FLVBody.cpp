/*
 * Puts the head bytes of an FLV body in front of encoded video or audio, and tells from the first
 * two bytes what a body carries.
 */
#include "OutputKit/Stream/FLVBody.h"

#include <initializer_list>

namespace OutputKit {

namespace {

Bytes body(std::initializer_list<std::uint8_t> head, std::span<const std::uint8_t> data) {
  Bytes bytes;
  bytes.reserve(head.size() + data.size());
  bytes.insert(bytes.end(), head);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

}  // namespace

Bytes FLVBody::videoConfiguration(std::span<const std::uint8_t> record) {
  return body({0x17, 0x00, 0x00, 0x00, 0x00}, record);
}

Bytes FLVBody::video(std::span<const std::uint8_t> picture, bool keyframe) {
  // The high four bits tell the picture's kind: 0x17 >> 4 is 1, a keyframe, and 0x27 >> 4 is 2.
  // The three zeros are the composition time.
  return body({keyframe ? std::uint8_t{0x17} : std::uint8_t{0x27}, 0x01, 0x00, 0x00, 0x00},
              picture);
}

Bytes FLVBody::audioConfiguration(std::span<const std::uint8_t> config) {
  return body({0xAF, 0x00}, config);
}

Bytes FLVBody::audio(std::span<const std::uint8_t> frame) { return body({0xAF, 0x01}, frame); }

bool FLVBody::isKeyframe(std::span<const std::uint8_t> body) {
  return !body.empty() && (body[0] >> 4) == 1;
}

bool FLVBody::isConfiguration(std::span<const std::uint8_t> body) {
  // Holds for video and audio alike, as both carry 0 in the second byte for a configuration and 1
  // for media.
  return body.size() >= 2 && body[1] == 0;
}

}  // namespace OutputKit
