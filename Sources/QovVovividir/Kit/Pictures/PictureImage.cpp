#include "QovVovividir/Kit/Pictures/PictureImage.h"

#include <QPainter>

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace QovVovividir::PictureImage {

namespace {

// libswscale's sizes are ints; no picture of the engine comes near this.
constexpr std::int64_t largestSide = 16384;

// One libswscale conversion a thread, made again only when the sizes or formats change.
class ThreadConversion {
 public:
  ThreadConversion() = default;
  ~ThreadConversion() { sws_freeContext(context_); }
  ThreadConversion(const ThreadConversion&) = delete;
  ThreadConversion& operator=(const ThreadConversion&) = delete;

  // The context for that conversion, or none when libswscale refuses it.
  SwsContext* context(AVPixelFormat from, int width, int height, int toWidth, int toHeight) {
    const Shape shape{from, width, height, toWidth, toHeight};
    if (context_ != nullptr && shape == shape_) return context_;
    // The fast bilinear filter keeps flat colours within 2 of exact, as the full one does, and
    // converts a 1080p frame in about three quarters of its time.
    context_ = sws_getCachedContext(context_, width, height, from, toWidth, toHeight,
                                    AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (context_ == nullptr) return nullptr;
    if (from == AV_PIX_FMT_NV12) {
      // The engine's pictures are BT.709 in video range; the result is full-range RGB.
      const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
      if (sws_setColorspaceDetails(context_, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16) < 0) {
        sws_freeContext(context_);
        context_ = nullptr;
        return nullptr;
      }
    }
    shape_ = shape;
    return context_;
  }

 private:
  struct Shape {
    AVPixelFormat from = AV_PIX_FMT_NONE;
    int width = 0;
    int height = 0;
    int toWidth = 0;
    int toHeight = 0;
    bool operator==(const Shape&) const = default;
  };

  SwsContext* context_ = nullptr;
  Shape shape_;
};

bool sizeFits(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= largestSide && height <= largestSide;
}

void releasePixels(void* held) { delete static_cast<Platform::PixelBuffer::Ref*>(held); }

// Packed premultiplied pixels scaled by the raster painter's bilinear filter, which keeps them
// exact: libswscale would take them through planar Y'CbCr and back, in four times the time (a
// browsed page's 1280 × 720 to its 1180 × 664 host: 0.9 ms here, 4.3 there).
bool drawScaled(const Platform::PixelBuffer& pixels, QImage& into) {
  const Platform::PixelPlane& plane = pixels.plane(0);
  const QImage source(static_cast<const uchar*>(plane.data), static_cast<int>(pixels.width()),
                      static_cast<int>(pixels.height()),
                      static_cast<qsizetype>(plane.bytesPerRow),
                      QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&into);
  if (!painter.isActive()) return false;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // In the image's own points: a painter on it is scaled by its pixel ratio.
  painter.drawImage(QRectF(QPointF(0, 0), into.deviceIndependentSize()), source);
  return true;
}

}  // namespace

QImage image(const Platform::PixelBuffer::Ref& pixels) {
  if (!pixels || !sizeFits(pixels->width(), pixels->height())) return {};
  const int width = static_cast<int>(pixels->width());
  const int height = static_cast<int>(pixels->height());
  if (pixels->format() == Platform::PixelFormat::bgra) {
    const Platform::PixelPlane& plane = pixels->plane(0);
    // Read-only pixels: a painter or a write on the image detaches it into a copy of its own.
    return QImage(static_cast<const uchar*>(plane.data), width, height,
                  static_cast<qsizetype>(plane.bytesPerRow), QImage::Format_ARGB32_Premultiplied,
                  releasePixels, new Platform::PixelBuffer::Ref(pixels));
  }
  if (pixels->format() != Platform::PixelFormat::yuv420VideoRange) return {};
  QImage converted(width, height, QImage::Format_ARGB32_Premultiplied);
  if (converted.isNull() || !convert(*pixels, converted)) return {};
  return converted;
}

bool convert(const Platform::PixelBuffer& pixels, QImage& into) {
  if (into.isNull() || into.format() != QImage::Format_ARGB32_Premultiplied) return false;
  if (!sizeFits(pixels.width(), pixels.height()) || !sizeFits(into.width(), into.height())) {
    return false;
  }
  AVPixelFormat from = AV_PIX_FMT_NONE;
  switch (pixels.format()) {
    case Platform::PixelFormat::yuv420VideoRange:
      from = AV_PIX_FMT_NV12;
      break;
    case Platform::PixelFormat::bgra:
      return drawScaled(pixels, into);
    case Platform::PixelFormat::yuv420TenBitVideoRange:
      return false;
  }
  thread_local ThreadConversion conversion;
  SwsContext* context =
      conversion.context(from, static_cast<int>(pixels.width()), static_cast<int>(pixels.height()),
                         into.width(), into.height());
  if (context == nullptr) return false;
  const std::uint8_t* sources[4] = {};
  int sourceStrides[4] = {};
  for (int index = 0; index < pixels.planeCount(); ++index) {
    sources[index] = pixels.plane(index).data;
    sourceStrides[index] = static_cast<int>(pixels.plane(index).bytesPerRow);
  }
  // bits() copies an image whose pixels are shared; the caller's own image is not.
  std::uint8_t* const targets[4] = {into.bits(), nullptr, nullptr, nullptr};
  const int targetStrides[4] = {static_cast<int>(into.bytesPerLine()), 0, 0, 0};
  const int rows = sws_scale(context, sources, sourceStrides, 0, static_cast<int>(pixels.height()),
                             targets, targetStrides);
  return rows > 0;
}

}  // namespace QovVovividir::PictureImage
