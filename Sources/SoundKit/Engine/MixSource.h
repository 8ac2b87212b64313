#pragma once

#include <memory>
#include <optional>

#include "SoundKit/Chain/DelayLine.h"
#include "SoundKit/Chain/Fader.h"
#include "SoundKit/Chain/Leveler.h"
#include "SoundKit/Chain/NoiseGate.h"
#include "SoundKit/Chain/RingReader.h"
#include "SoundKit/Measure/SourceMeter.h"
#include "StreamBase/AudioBlock.h"
#include "StreamBase/InputKey.h"

namespace SoundKit {

// One incarnation of an input as the mix hears it: its ring's reader, its chain, its fader and
// its meter. The control side makes it and hands it to the mix thread inside a setup; from then
// on only the mix thread touches its state, and the control side reads only the key and the
// ring. Everything a block needs is allocated here, once.
struct MixSource {
  MixSource(StreamBase::InputKey key, std::shared_ptr<SoundRing> ring);
  MixSource(const MixSource&) = delete;
  MixSource& operator=(const MixSource&) = delete;

  const StreamBase::InputKey key;
  RingReader reader;
  SourceMeter meter;
  DelayLine delay;
  std::optional<NoiseGate> gate;   // while the noise cut is on
  std::optional<Leveler> leveler;  // while evening out is on
  Fader fader;                     // starts at 0, so a new source fades in
  int logged = 0;                  // the reader's recoveries last written to the log
  bool saidOffHostClock = false;
  bool isNew = true;      // until its first block has been processed
  double aheadAsked = 0;  // seconds of read-ahead asked at the previous block
  double ahead = 0;       // seconds of read-ahead in use
  bool saidReadAheadCut = false;
  StreamBase::AudioBlock::Samples block{};  // the processed sound of the latest block
};

}  // namespace SoundKit
