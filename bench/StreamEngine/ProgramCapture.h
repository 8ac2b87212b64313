// A program sink that keeps the first pictures it is given as raw NV12 in memory, rows packed,
// so that another encoder can be fed exactly the program a benchmark's service made. The
// memory is taken when the capture is made; `video` only copies into it, so the render thread
// neither allocates nor waits. Pictures of another size than the capture's are left out.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StreamBase/ProgramSink.h"

namespace StreamEngineBench {

class ProgramCapture final : public StreamBase::ProgramSink {
 public:
  ProgramCapture(std::int64_t width, std::int64_t height, int pictures);

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock&) override {}

  bool full() const { return kept_.load() == pictures_; }
  std::int64_t width() const { return width_; }
  std::int64_t height() const { return height_; }
  int kept() const { return kept_.load(); }
  // The pictures kept so far, one after another; read once `full` or the sink is detached.
  const std::uint8_t* bytes() const { return bytes_.data(); }
  std::size_t pictureBytes() const { return pictureBytes_; }

 private:
  const std::int64_t width_;
  const std::int64_t height_;
  const int pictures_;
  const std::size_t pictureBytes_;
  std::vector<std::uint8_t> bytes_;
  std::atomic<int> kept_{0};
};

}  // namespace StreamEngineBench
