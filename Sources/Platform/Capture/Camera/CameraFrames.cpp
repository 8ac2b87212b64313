/*
 * Turns a camera picture into a pooled pixel buffer. `convert` describes the source bytes as luma
 * and chroma planes, each with a row stride and a sample step, and `PixelTransfer` fills the
 * buffer from them. Raw formats are described in place, while JPEG pictures are first decoded into
 * a scratch buffer that is reused between pictures. A null result means that the picture is to be
 * left out. The decoder, scratch buffer and pool are kept from call to call.
 */
#include "Platform/Capture/Camera/CameraFrames.h"

#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <array>

#include "Platform/Codec/PixelTransfer.h"

namespace Platform {

namespace {

// The matrix the camera's numbers were made with; untagged pictures are BT.601, as most
// cameras make them.
YCbCrMatrix matrixOf(const ColourTags& tags) { return tags.matrix.value_or(YCbCrMatrix::bt601); }

// Bytes of a row: what the device says, or the tightest when it says less.
std::size_t strideOf(const CameraDevice::Picture& picture, std::size_t tightest) {
  // For NV12 at width 639 the tightest row is 640 bytes: a reported 0 gives 640, and a reported
  // 704 is kept.
  return picture.bytesPerLine >= tightest ? picture.bytesPerLine : tightest;
}

// A plane of samples one byte apart.
YCbCrPlanes::Samples plane(const std::uint8_t* data, std::size_t bytesPerRow) {
  return {data, bytesPerRow, 1};
}

}  // namespace

CameraFrames::CameraFrames() = default;

CameraFrames::~CameraFrames() {
  if (decoder_ != nullptr) tjDestroy(decoder_);
}

PixelBuffer::Ref CameraFrames::convert(const CameraDevice::Picture& picture,
                                       std::span<const std::uint8_t> bytes) {
  const std::size_t width = picture.width;
  const std::size_t height = picture.height;
  // Halved chroma is rounded up to cover an odd last column or row: width 641 gives 642, and
  // height 481 gives 241 chroma rows.
  const std::size_t evenWidth = width + (width & 1);
  const std::size_t chromaRows = (height + 1) / 2;
  YCbCrPlanes planes;
  planes.width = static_cast<std::int64_t>(width);
  planes.height = static_cast<std::int64_t>(height);
  planes.matrix = matrixOf(picture.tags);
  planes.fullRange = picture.fullRange;
  switch (picture.fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY: {
      // A pair of pixels shares its chroma, so a row of odd width holds a last whole pair.
      const std::size_t stride = strideOf(picture, evenWidth * 2);
      // The size is checked before any pointer into the bytes is made: 640x480 at a stride of 1280
      // needs 614,400 bytes.
      if (bytes.size() < stride * height) return nullptr;
      const bool yuyv = picture.fourCC == V4L2_PIX_FMT_YUYV;
      const std::uint8_t* pixels = bytes.data();
      // YUYV stores two pixels as Y Cb Y Cr and UYVY as Cb Y Cr Y. Luma therefore recurs every 2
      // bytes and each chroma sample every 4, and only the starting offsets differ.
      planes.luma = {pixels + (yuyv ? 0 : 1), stride, 2};
      planes.cb = {pixels + (yuyv ? 1 : 0), stride, 4};
      planes.cr = {pixels + (yuyv ? 3 : 2), stride, 4};
      // Chroma is shared across a row only; each row carries its own.
      planes.chromaRows = 1;
      break;
    }
    case V4L2_PIX_FMT_NV12: {
      const std::size_t stride = strideOf(picture, evenWidth);
      if (bytes.size() < stride * (height + chromaRows)) return nullptr;
      // One plane of alternating Cb and Cr bytes follows the luma rows with the same stride, hence
      // the step of 2 and the offset of 1 for Cr.
      const std::uint8_t* chroma = bytes.data() + stride * height;
      planes.luma = plane(bytes.data(), stride);
      planes.cb = {chroma, stride, 2};
      planes.cr = {chroma + 1, stride, 2};
      break;
    }
    case V4L2_PIX_FMT_YUV420: {
      const std::size_t stride = strideOf(picture, evenWidth);
      const std::size_t chromaStride = stride / 2;
      // Two chroma planes of half the stride follow the luma, Cb first. At 640x480 that is 307,200
      // + 2 × 320 × 240 = 460,800 bytes.
      if (bytes.size() < stride * height + 2 * chromaStride * chromaRows) return nullptr;
      const std::uint8_t* cb = bytes.data() + stride * height;
      planes.luma = plane(bytes.data(), stride);
      planes.cb = plane(cb, chromaStride);
      planes.cr = plane(cb + chromaStride * chromaRows, chromaStride);
      break;
    }
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
      // On success the planes point into `decoded_`, which the next JPEG overwrites, so the
      // transfer below has to finish within this call.
      if (!decodeJPEG(picture, bytes, planes)) return nullptr;
      break;
    default:
      return nullptr;
  }
  PixelBufferPool& pool = poolFor(planes.width, planes.height);
  PixelBuffer::Ref buffer = pool.take();
  if (!buffer || !PixelTransfer::transfer(planes, *buffer)) return nullptr;
  // The camera's own tags only chose the source matrix above; the finished buffer is tagged BT.709
  // whatever they were.
  buffer->setColourTags(ColourTags::bt709());
  return buffer;
}

bool CameraFrames::decodeJPEG(const CameraDevice::Picture& picture,
                              std::span<const std::uint8_t> bytes, YCbCrPlanes& planes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  if (decoder_ == nullptr) decoder_ = tjInitDecompress();
  if (decoder_ == nullptr) return false;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  if (tjDecompressHeader3(decoder_, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                          &height, &subsampling, &colourspace) != 0) {
    return false;
  }
  // The planes were given the picture's size by `convert`, so a JPEG of another size would be read
  // with the wrong bounds.
  if (width != static_cast<int>(picture.width) || height != static_cast<int>(picture.height)) {
    return false;
  }
  // The two factors say how many luma columns and rows share one chroma sample. Other layouts are
  // refused.
  switch (subsampling) {
    case TJSAMP_420:
      planes.chromaColumns = 2;
      planes.chromaRows = 2;
      break;
    case TJSAMP_422:
      planes.chromaColumns = 2;
      planes.chromaRows = 1;
      break;
    case TJSAMP_444:
    case TJSAMP_GRAY:
      planes.chromaColumns = 1;
      planes.chromaRows = 1;
      break;
    case TJSAMP_440:
      planes.chromaColumns = 1;
      planes.chromaRows = 2;
      break;
    default:
      return false;
  }
  const int components = subsampling == TJSAMP_GRAY ? 1 : 3;
  std::array<int, 3> strides{};
  std::array<std::size_t, 3> sizes{};
  std::size_t total = 0;
  for (int component = 0; component < components; ++component) {
    const int planeWidth = tjPlaneWidth(component, width, subsampling);
    const int planeHeight = tjPlaneHeight(component, height, subsampling);
    if (planeWidth <= 0 || planeHeight <= 0) return false;
    // Rows are packed without padding, so the stride equals the plane's width. A 640x480 picture
    // in 4:2:0 takes 307,200 + 76,800 + 76,800 = 460,800 bytes in total.
    strides[component] = planeWidth;
    sizes[component] = static_cast<std::size_t>(planeWidth) * static_cast<std::size_t>(planeHeight);
    total += sizes[component];
  }
  // The scratch buffer only grows, so pictures of a steady size cause no new allocation. Pointers
  // into it are taken after this, because resizing may move it.
  if (decoded_.size() < total) decoded_.resize(total);
  std::array<unsigned char*, 3> into{};
  std::size_t offset = 0;
  for (int component = 0; component < components; ++component) {
    into[component] = decoded_.data() + offset;
    offset += sizes[component];
  }
  // A picture that decodes only with warnings is damaged: it is left out.
  if (tjDecompressToYUVPlanes(decoder_, bytes.data(), static_cast<unsigned long>(bytes.size()),
                              into.data(), width, strides.data(), height,
                              TJFLAG_STOPONWARNING) != 0) {
    return false;
  }
  planes.luma = plane(into[0], static_cast<std::size_t>(strides[0]));
  if (components == 1) {
    // A grey picture's chroma is the one neutral sample, wherever it is read.
    static constexpr std::uint8_t neutral = 128;
    // A stride and step of 0 make each read land on the same byte. That byte is static because the
    // planes are read after this function has returned.
    planes.cb = {&neutral, 0, 0};
    planes.cr = {&neutral, 0, 0};
  } else {
    planes.cb = plane(into[1], static_cast<std::size_t>(strides[1]));
    planes.cr = plane(into[2], static_cast<std::size_t>(strides[2]));
  }
  return true;
}

// The pool is replaced when the size changes, so a returned reference holds only until a call with
// another size.
PixelBufferPool& CameraFrames::poolFor(std::int64_t width, std::int64_t height) {
  if (!pool_ || pool_->width() != width || pool_->height() != height) {
    pool_ =
        std::make_unique<PixelBufferPool>(width, height, PixelFormat::yuv420VideoRange, poolLimit);
  }
  return *pool_;
}

}  // namespace Platform
