#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/SoundRing.h"

namespace {

using SoundKit::AudioFormat;
using SoundKit::SoundRing;

// One thread writes a small ring in buffers of many sizes, several of them larger than the
// margin and one larger than the whole ring, while another reads at both ends of what is
// trusted. Every frame read must be either silence counted as late or lost, or exactly the
// frame asked for: a frame the writer was overwriting must never come out half old, half new.
TEST(SoundRingStress, AReaderNeverSeesTornFramesWhileTheWriterRunsAhead) {
  SoundRing ring(AudioFormat(8000, 2, AudioFormat::Clock::device));
  const std::int64_t capacity = ring.store.capacity();
  const std::int64_t trusted = capacity - ring.store.margin();
  ASSERT_EQ(ring.store.margin(), 4096);
  const std::int64_t sizes[] = {100, 4096, 5000, 12000, 3000, 777, 9000, 20000, 4097, 64};
  // Frame f holds its number (kept below 2^22, so a Float holds it exactly) and its negative.
  const auto number = [](std::int64_t f) { return static_cast<float>(f % (1 << 22) + 1); };
  std::atomic<bool> done{false};
  std::atomic<std::int64_t> reads{0};

  // The writer goes on until the reader has read many times while it ran.
  std::thread writer([&] {
    std::vector<float> buffer;
    std::int64_t next = 0;
    for (std::size_t i = 0; next < 3'000'000 || reads < 2000; ++i) {
      const std::int64_t frames = sizes[i % std::size(sizes)];
      buffer.clear();
      for (std::int64_t f = next; f < next + frames; ++f) {
        buffer.push_back(number(f));
        buffer.push_back(-number(f));
      }
      ring.write(buffer, Platform::MediaTime::make(next, 8000));
      next += frames;
    }
    done = true;
  });

  std::int64_t torn = 0;
  std::int64_t miscounted = 0;
  std::vector<float> out(2 * 3000);
  while (!done) {
    const std::int64_t w = ring.store.written.now();
    for (const std::int64_t from : {w - trusted - 500, w - 1500}) {
      const auto missing = ring.store.read(from, 3000, {}, out.data());
      std::int64_t silent = 0;
      for (std::int64_t j = 0; j < 3000; ++j) {
        const float left = out[static_cast<std::size_t>(2 * j)];
        const float right = out[static_cast<std::size_t>(2 * j + 1)];
        if (left == 0 && right == 0) {
          ++silent;
        } else if (left != number(from + j) || right != -left) {
          ++torn;
        }
      }
      // Silence only where the read says so (frames before 0 are outside the ring's history).
      const std::int64_t beforeStart = std::clamp<std::int64_t>(-from, 0, 3000);
      if (silent != missing.late + missing.lost + beforeStart) ++miscounted;
      ++reads;
    }
  }
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(miscounted, 0);
}

}  // namespace
