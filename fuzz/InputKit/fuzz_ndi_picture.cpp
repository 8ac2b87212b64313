// A picture as an NDI runtime describes it, and its bytes: taken or refused by its description,
// then copied into a pooled buffer and tested for black, never read past the bytes it has. The
// input is 17 bytes of description (width, height, row stride and four-character code as 32-bit
// little-endian numbers, then whether the input is opaque) followed by the picture's bytes. A
// runtime's picture always holds stride × height bytes, so a description that claims more than
// the bytes given is not a frame a runtime could deliver and goes no further than the check.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <variant>

#include "InputKit/Adapters/NDI/NDIArrival.h"
#include "InputKit/Adapters/NDI/NDIPictures.h"
#include "InputKit/Adapters/NDI/NDIPixels.h"

namespace {

std::uint32_t word(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t header = 17;
  if (size < header) return 0;
  const std::size_t length = size - header;
  // The picture's bytes on their own, exactly as many as given.
  const std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[length == 0 ? 1 : length]);
  std::memcpy(pixels.get(), data + header, length);
  ndi_frame frame{};
  frame.video = length == 0 ? nullptr : pixels.get();
  frame.width = static_cast<std::int32_t>(word(data));
  frame.height = static_cast<std::int32_t>(word(data + 4));
  frame.stride = static_cast<std::int32_t>(word(data + 8));
  frame.fourcc = word(data + 12);
  const bool opaque = (data[16] & 1) != 0;
  const std::optional<InputKit::NDIArrival> arrival =
      InputKit::NDIArrival::from(ndi_frame_video, frame);
  if (!arrival) return 0;
  const auto& video = std::get<InputKit::NDIArrival::Video>(arrival->value);
  if (static_cast<std::uint64_t>(video.stride) * static_cast<std::uint64_t>(video.height) >
      length) {
    return 0;
  }
  static InputKit::NDIPictures pictures;
  (void)pictures.take(video, opaque);
  (void)InputKit::NDIPixels::isBlack(video.pixels, static_cast<std::size_t>(video.stride),
                                     video.width, video.height, video.alpha);
  return 0;
}
