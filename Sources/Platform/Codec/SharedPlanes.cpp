/*
 * Wraps a picture's two planes in an AVFrame whose buffer owns a heap-allocated reference to the
 * picture; when the last reference to that buffer goes, libavutil calls releasePicture, which
 * drops the picture's reference.
 */
#include "Platform/Codec/SharedPlanes.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace Platform {

void FreeFrame::operator()(AVFrame* frame) const { av_frame_free(&frame); }

namespace {

void releasePicture(void* opaque, std::uint8_t*) { delete static_cast<PixelBuffer::Ref*>(opaque); }

}  // namespace

Expected<FramePointer> sharedPlanes(const PixelBuffer::Ref& picture) {
  FramePointer frame(av_frame_alloc());
  if (!frame) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "A picture could not be handed to the encoder.");
  }
  frame->format = AV_PIX_FMT_NV12;
  frame->width = static_cast<int>(picture->width());
  frame->height = static_cast<int>(picture->height());
  for (int index = 0; index < 2; ++index) {
    const PixelPlane& plane = picture->plane(index);
    frame->data[index] = plane.data;
    frame->linesize[index] = static_cast<int>(plane.bytesPerRow);
  }
  const PixelPlane& luma = picture->plane(0);
  auto* keep = new PixelBuffer::Ref(picture);
  // Marked read-only so that av_frame_make_writable copies the samples instead of letting an
  // encoder change the shared picture.
  frame->buf[0] =
      av_buffer_create(luma.data, luma.bytesPerRow * static_cast<std::size_t>(luma.rows),
                       releasePicture, keep, AV_BUFFER_FLAG_READONLY);
  // A failed av_buffer_create does not call releasePicture, so the reference is deleted here; the
  // frame frees itself.
  if (frame->buf[0] == nullptr) {
    delete keep;
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "A picture could not be handed to the encoder.");
  }
  return frame;
}

}  // namespace Platform
