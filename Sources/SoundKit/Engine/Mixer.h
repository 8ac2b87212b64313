#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/Limiter.h"
#include "SoundKit/Engine/MixLog.h"
#include "SoundKit/Engine/MixSetup.h"
#include "SoundKit/Measure/LoudnessMeter.h"
#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// The mix thread's side of the sound engine: mixes one 10 ms block at a time from a setup.
// For each source it reads the ring (reading ahead where a negative delay asks for it),
// meters it, runs its chain and delay, feeds its taps and adds it to the mix through its
// fader; sources that have just left fade out over one block; then the master gain, the
// limiter and the loudness meter, and last the listen block. Everything it works on is
// allocated when it is made: a block allocates and frees nothing.
class Mixer {
 public:
  struct Blocks {
    StreamBase::AudioBlock program;
    StreamBase::AudioBlock listen;
  };

  explicit Mixer(MixLog& log) : log_(log) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Mixes the block at `time` (a host time later than the previous block's) with `setup`,
  // which it keeps until the next block so that the sources that leave can still be heard.
  Blocks render(const std::shared_ptr<const MixSetup>& setup, const Platform::MediaTime& time);

  const Loudness& loudness() const { return meter_.loudness(); }
  // The program's peak level after the limiter, falling 20 dB a second.
  float programLevel() const { return held_; }

 private:
  // Reads, meters and processes one source into its block.
  void hear(const std::shared_ptr<MixSource>& source, const SoundSettings::Source& own,
            double seconds);
  void readAhead(const std::shared_ptr<MixSource>& source, const SoundSettings::Source& own);
  // The noise cut, evening out, a crossfade after either changed, and the delay.
  void process(MixSource& source, const SoundSettings::Source& own);
  // Gives the fader the move to `want` when it is not already heading there.
  void aim(MixSource& source, float want, const StreamBase::MixPlan& plan, std::int64_t frame);
  // Adds the source's block through its fader into the mix, and into the listen mix too.
  void add(MixSource& source, std::int64_t frame, bool intoListen);
  void applyMaster(float wanted);
  StreamBase::AudioBlock listenBlock(const MixSetup& setup, const Platform::MediaTime& time,
                                     const StreamBase::AudioBlock& program);

  MixLog& log_;
  std::optional<double> epoch_;           // host seconds of the first block ever mixed
  std::shared_ptr<const MixSetup> used_;  // the setup of the previous block
  float master_ = 1;
  int service_ = 0;
  StreamBase::AudioBlock::Samples spare_{};  // a source's block through its chain as it was
  Limiter limiter_;
  LoudnessMeter meter_;
  float held_ = 0;
  StreamBase::AudioBlock::Samples mix_{};
  StreamBase::AudioBlock::Samples listenMix_{};
  std::array<float, StreamBase::AudioBlock::frames> gains_{};
};

}  // namespace SoundKit
