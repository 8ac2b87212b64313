#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Capture/Camera/CameraDevice.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

struct SwsContext;

namespace Platform {

// Turns a camera's pictures, in whichever of the taken formats they come, into '420v' (NV12,
// video range) buffers of a pool of its own, tagged with the camera's colours. Motion-JPEG
// pictures are decoded first; the decoder supplies the Huffman tables many cameras leave out.
// A picture short for its size, a JPEG that does not decode cleanly or is of another size gives
// none, and nothing is ever written past a buffer. One thread at a time.
class CameraFrames {
 public:
  static constexpr int poolLimit = 6;

  CameraFrames();
  ~CameraFrames();
  CameraFrames(const CameraFrames&) = delete;
  CameraFrames& operator=(const CameraFrames&) = delete;

  PixelBuffer::Ref convert(const CameraDevice::Picture& picture,
                           std::span<const std::uint8_t> bytes);

 private:
  struct Source {
    int format = -1;  // the AVPixelFormat
    int width = 0;
    int height = 0;
    bool fullRange = false;
    int coefficients = 0;  // the SWS_CS_ matrix
    bool operator==(const Source&) const = default;
  };
  struct Planes {
    // Four, as the scaler reads.
    std::array<const std::uint8_t*, 4> data{};
    std::array<int, 4> strides{};
  };

  bool decodeJPEG(const CameraDevice::Picture& picture, std::span<const std::uint8_t> bytes,
                  Planes& planes, int& format);
  PixelBuffer::Ref scale(const Source& source, const Planes& planes, const ColourTags& tags);
  PixelBuffer::Ref packed(const CameraDevice::Picture& picture, const std::uint8_t* pixels,
                          std::size_t bytesPerRow);
  PixelBufferPool& poolFor(std::int64_t width, std::int64_t height);

  SwsContext* scaler_ = nullptr;
  Source scaled_;
  void* decoder_ = nullptr;  // the tjhandle
  std::vector<std::uint8_t> decoded_;
  std::unique_ptr<PixelBufferPool> pool_;
};

}  // namespace Platform
