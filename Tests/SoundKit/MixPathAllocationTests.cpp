// The work of the mix thread allocates nothing once set up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/DelayLine.h"
#include "SoundKit/Fader.h"
#include "SoundKit/Leveler.h"
#include "SoundKit/Limiter.h"
#include "SoundKit/NoiseGate.h"
#include "SoundKit/RingReader.h"
#include "SoundKit/SourceTap.h"
#include "Support/Allocations/ThreadAllocations.h"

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

  using TestSupport::ThreadAllocations;
  // The count sees allocations at all.
  const ThreadAllocations unused = ThreadAllocations::current();
  ::operator delete(::operator new(16));
  ASSERT_EQ(ThreadAllocations::current().since(unused).allocations, 1);

  const ThreadAllocations before = ThreadAllocations::current();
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
  const ThreadAllocations during = ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  for (const Source& source : sources) EXPECT_TRUE(source.reader.isPlaced());
}

}  // namespace
