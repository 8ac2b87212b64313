#include "Platform/Capture/Camera/CameraFrames.h"

#include <linux/videodev2.h>
#include <turbojpeg.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <array>

#include "Platform/Capture/Camera/PackedPictures.h"

namespace Platform {

namespace {

int coefficientsOf(const ColourTags& tags) {
  if (!tags.matrix) return SWS_CS_ITU601;
  switch (static_cast<int>(*tags.matrix)) {
    case 1:
      return SWS_CS_ITU709;
    case 9:
      return SWS_CS_BT2020;
    case 7:
      return SWS_CS_SMPTE240M;
    default:
      return SWS_CS_ITU601;
  }
}

// Bytes of a row: what the device says, or the tightest when it says less.
std::size_t strideOf(const CameraDevice::Picture& picture, std::size_t tightest) {
  return picture.bytesPerLine >= tightest ? picture.bytesPerLine : tightest;
}

}  // namespace

CameraFrames::CameraFrames() = default;

CameraFrames::~CameraFrames() {
  sws_freeContext(scaler_);
  if (decoder_ != nullptr) tjDestroy(decoder_);
}

PixelBuffer::Ref CameraFrames::convert(const CameraDevice::Picture& picture,
                                       std::span<const std::uint8_t> bytes) {
  const std::size_t width = picture.width;
  const std::size_t height = picture.height;
  const std::size_t chromaRows = (height + 1) / 2;
  Source source{-1, static_cast<int>(width), static_cast<int>(height), picture.fullRange,
                coefficientsOf(picture.tags)};
  Planes planes;
  switch (picture.fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY: {
      const std::size_t stride = strideOf(picture, width * 2);
      if (bytes.size() < stride * height) return nullptr;
      if (width % 2 == 0) return packed(picture, bytes.data(), stride);
      source.format = picture.fourCC == V4L2_PIX_FMT_YUYV ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_UYVY422;
      planes.data[0] = bytes.data();
      planes.strides[0] = static_cast<int>(stride);
      break;
    }
    case V4L2_PIX_FMT_NV12: {
      const std::size_t stride = strideOf(picture, width + (width & 1));
      if (bytes.size() < stride * (height + chromaRows)) return nullptr;
      source.format = AV_PIX_FMT_NV12;
      planes.data = {bytes.data(), bytes.data() + stride * height, nullptr, nullptr};
      planes.strides = {static_cast<int>(stride), static_cast<int>(stride), 0, 0};
      break;
    }
    case V4L2_PIX_FMT_YUV420: {
      const std::size_t stride = strideOf(picture, width + (width & 1));
      const std::size_t chromaStride = stride / 2;
      if (bytes.size() < stride * height + 2 * chromaStride * chromaRows) return nullptr;
      source.format = AV_PIX_FMT_YUV420P;
      const std::uint8_t* cb = bytes.data() + stride * height;
      planes.data = {bytes.data(), cb, cb + chromaStride * chromaRows, nullptr};
      planes.strides = {static_cast<int>(stride), static_cast<int>(chromaStride),
                        static_cast<int>(chromaStride), 0};
      break;
    }
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
      if (!decodeJPEG(picture, bytes, planes, source.format)) return nullptr;
      break;
    default:
      return nullptr;
  }
  return scale(source, planes, picture.tags);
}

bool CameraFrames::decodeJPEG(const CameraDevice::Picture& picture,
                              std::span<const std::uint8_t> bytes, Planes& planes, int& format) {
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
  if (width != static_cast<int>(picture.width) || height != static_cast<int>(picture.height)) {
    return false;
  }
  switch (subsampling) {
    case TJSAMP_420:
      format = AV_PIX_FMT_YUV420P;
      break;
    case TJSAMP_422:
      format = AV_PIX_FMT_YUV422P;
      break;
    case TJSAMP_444:
      format = AV_PIX_FMT_YUV444P;
      break;
    case TJSAMP_440:
      format = AV_PIX_FMT_YUV440P;
      break;
    case TJSAMP_GRAY:
      format = AV_PIX_FMT_GRAY8;
      break;
    default:
      return false;
  }
  const int components = subsampling == TJSAMP_GRAY ? 1 : 3;
  std::array<std::size_t, 3> sizes{};
  std::size_t total = 0;
  for (int component = 0; component < components; ++component) {
    const int planeWidth = tjPlaneWidth(component, width, subsampling);
    const int planeHeight = tjPlaneHeight(component, height, subsampling);
    if (planeWidth <= 0 || planeHeight <= 0) return false;
    planes.strides[component] = planeWidth;
    sizes[component] = static_cast<std::size_t>(planeWidth) * static_cast<std::size_t>(planeHeight);
    total += sizes[component];
  }
  if (decoded_.size() < total) decoded_.resize(total);
  std::array<unsigned char*, 4> into{};
  std::size_t offset = 0;
  for (int component = 0; component < components; ++component) {
    into[component] = decoded_.data() + offset;
    planes.data[component] = into[component];
    offset += sizes[component];
  }
  // A picture that decodes only with warnings is damaged: it is left out.
  return tjDecompressToYUVPlanes(decoder_, bytes.data(), static_cast<unsigned long>(bytes.size()),
                                 into.data(), width, planes.strides.data(), height,
                                 TJFLAG_STOPONWARNING) == 0;
}

PixelBuffer::Ref CameraFrames::packed(const CameraDevice::Picture& picture,
                                      const std::uint8_t* pixels, std::size_t bytesPerRow) {
  PixelBufferPool& pool = poolFor(picture.width, picture.height);
  PixelBuffer::Ref buffer = pool.take();
  if (!buffer) return nullptr;
  PackedPictures::toNV12(pixels, bytesPerRow,
                         picture.fourCC == V4L2_PIX_FMT_YUYV ? PackedPictures::Order::yuyv
                                                             : PackedPictures::Order::uyvy,
                         picture.fullRange, *buffer);
  buffer->setColourTags(picture.tags);
  return buffer;
}

PixelBufferPool& CameraFrames::poolFor(std::int64_t width, std::int64_t height) {
  if (!pool_ || pool_->width() != width || pool_->height() != height) {
    pool_ =
        std::make_unique<PixelBufferPool>(width, height, PixelFormat::yuv420VideoRange, poolLimit);
  }
  return *pool_;
}

PixelBuffer::Ref CameraFrames::scale(const Source& source, const Planes& planes,
                                     const ColourTags& tags) {
  PixelBufferPool& pool = poolFor(source.width, source.height);
  if (scaler_ == nullptr || !(scaled_ == source)) {
    scaler_ = sws_getCachedContext(
        scaler_, source.width, source.height, static_cast<AVPixelFormat>(source.format),
        source.width, source.height, AV_PIX_FMT_NV12, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) return nullptr;
    const int* coefficients = sws_getCoefficients(source.coefficients);
    sws_setColorspaceDetails(scaler_, coefficients, source.fullRange ? 1 : 0, coefficients, 0, 0,
                             1 << 16, 1 << 16);
    scaled_ = source;
  }
  PixelBuffer::Ref buffer = pool.take();
  if (!buffer) return nullptr;
  const PixelPlane& luma = buffer->plane(0);
  const PixelPlane& chroma = buffer->plane(1);
  std::array<std::uint8_t*, 4> out{luma.data, chroma.data, nullptr, nullptr};
  std::array<int, 4> outStrides{static_cast<int>(luma.bytesPerRow),
                                static_cast<int>(chroma.bytesPerRow), 0, 0};
  sws_scale(scaler_, planes.data.data(), planes.strides.data(), 0, source.height, out.data(),
            outStrides.data());
  buffer->setColourTags(tags);
  return buffer;
}

}  // namespace Platform
