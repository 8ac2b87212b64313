#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "Platform/Dispatch/UnfairLock.h"
#include "SoundKit/Measure/ClapPicture.h"
#include "StreamBase/VideoFrame.h"

namespace Studio {

// The picture half of one clap check. Every picture of the watched input is reduced to its
// motion grid and scored against the one before on the thread it arrives on, without
// allocating; the scores wait under a small lock until the main queue's next look takes them
// into the check's analysis. A check makes a new one when it starts, so a picture that arrives
// after its check ended reaches nothing the next check reads.
class ClapCheckPictures {
 public:
  struct Motion {
    double at;  // the picture's time, seconds of the host clock
    double change;
  };
  // The scores kept between two looks. A look every 0.25 s takes about 8 at 30 pictures a
  // second; a main queue more than 8 s late loses the newest ones.
  static constexpr std::size_t kept = 256;

  // What the picture thread shares with the main queue.
  struct Heard {
    std::int64_t pictures = 0;  // pictures since the start
    std::array<Motion, kept> motions{};
    std::size_t waiting = 0;  // motions not yet taken, the oldest first
  };

  // The input's delivery thread, one picture at a time.
  void see(const StreamBase::VideoFrame& frame);

  // Main queue: hands `body` each motion scored since the last take, oldest first, and answers
  // the pictures received since the start.
  template <class Body>
  std::int64_t take(Body&& body) {
    std::array<Motion, kept> taken;
    std::size_t count = 0;
    std::int64_t pictures = 0;
    {
      const std::lock_guard guard(lock_);
      count = heard_.waiting;
      std::copy_n(heard_.motions.begin(), count, taken.begin());
      heard_.waiting = 0;
      pictures = heard_.pictures;
    }
    for (std::size_t i = 0; i < count; ++i) body(taken[i]);
    return pictures;
  }

 private:
  using Grid = std::array<std::uint8_t, SoundKit::ClapPicture::cells>;

  // The delivery thread's own: the grids of the last two pictures, and which one is the newer.
  std::array<Grid, 2> grids_{};
  int newest_ = -1;  // none before the first picture

  Platform::UnfairLock lock_;
  Heard heard_;  // under `lock_`
};

}  // namespace Studio
