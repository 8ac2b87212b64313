#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Capture/Camera/CameraDevice.h"
#include "Platform/Codec/PixelTransferPlanes.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace Platform {

// Turns a camera's pictures, in whichever of the taken formats they come, into '420v' BT.709
// (NV12, video range) buffers of a pool of its own, in one pass from the camera's matrix and
// range; like every conversion to BT.709 here, it leaves the camera's primaries and transfer
// function as they are (a webcam's are sRGB's), and the picture is tagged BT.709. Motion-JPEG
// pictures are decoded first; the decoder supplies the Huffman tables many cameras leave out.
// A picture short for its size (a packed row of odd width holds its last whole pair), a JPEG
// that does not decode cleanly or is of another size gives none, and nothing is ever written
// past a buffer. One thread at a time.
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
  bool decodeJPEG(const CameraDevice::Picture& picture, std::span<const std::uint8_t> bytes,
                  YCbCrPlanes& planes);
  PixelBufferPool& poolFor(std::int64_t width, std::int64_t height);

  void* decoder_ = nullptr;  // the tjhandle
  std::vector<std::uint8_t> decoded_;
  std::unique_ptr<PixelBufferPool> pool_;
};

}  // namespace Platform
