// This test program counts every allocation made through the global operator new, so a test can
// show that the work of the mix thread allocates nothing once set up.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/DelayLine.h"
#include "SoundKit/Fader.h"
#include "SoundKit/Leveler.h"
#include "SoundKit/Limiter.h"
#include "SoundKit/NoiseGate.h"
#include "SoundKit/RingReader.h"
#include "SoundKit/SourceTap.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// All kept out of line: inlined, the compiler would pair memory from malloc with a delete, or
// memory from new with free, and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;

TEST(MixPath, AllocatesNothingOnceSetUp) {
  struct Source {
    std::shared_ptr<SoundKit::SoundRing> ring;
    SoundKit::RingReader reader;
    std::vector<float> buffer;
  };
  // One input of each kind of reading: resampled, followed at the mix rate, copied, one channel.
  std::vector<Source> sources;
  for (const AudioFormat format : {AudioFormat(44100, 2, AudioFormat::Clock::device),
                                   AudioFormat(48000, 2, AudioFormat::Clock::device),
                                   AudioFormat(48000, 2, AudioFormat::Clock::host),
                                   AudioFormat(96000, 1, AudioFormat::Clock::device)}) {
    auto ring = std::make_shared<SoundKit::SoundRing>(format);
    sources.push_back(Source{ring, SoundKit::RingReader(ring),
                             std::vector<float>(static_cast<std::size_t>(format.sampleRate / 100 * format.channels))});
  }
  SoundKit::NoiseGate gate;
  SoundKit::Leveler leveler;
  SoundKit::DelayLine delay;
  SoundKit::Fader fader;
  SoundKit::Limiter limiter;
  SoundKit::SourceTap tap;
  StreamBase::AudioBlock::Samples block{};
  std::vector<float> gains(480);

  // The count sees allocations at all.
  const long unused = allocations.load();
  ::operator delete(::operator new(16));
  ASSERT_EQ(allocations.load() - unused, 1);

  const long before = allocations.load();
  for (int n = 0; n < 300; ++n) {
    const double at = n / 100.0;
    for (Source& source : sources) {
      const int channels = source.ring->format.channels;
      for (std::size_t i = 0; i < source.buffer.size(); ++i) {
        source.buffer[i] = 0.8f * static_cast<float>(std::sin(0.02 * static_cast<double>(n * 1000 + static_cast<int>(i) / channels)));
      }
      source.ring->write(source.buffer, MediaTime::make(n + 10, 100));
      source.reader.read(at, 0, block);
      gate.process(block.data(), 480);
      leveler.process(block.data(), 480);
      delay.process(block.data(), 2400);
      if (n % 50 == 0) fader.waiting = SoundKit::Fader::Move{0, n % 100 == 0 ? 1.0f : 0.3f, n * 480, 480};
      if (!fader.gains(n * 480, gains.data())) {
        for (int j = 0; j < 960; ++j) block[static_cast<std::size_t>(j)] *= gains[static_cast<std::size_t>(j / 2)];
      }
      tap.write(block, MediaTime::make(n, 100));
    }
    limiter.process(block.data(), 480, 2.0f);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  for (const Source& source : sources) EXPECT_TRUE(source.reader.isPlaced());
}

}  // namespace
