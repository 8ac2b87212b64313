#pragma once

#include <memory>
#include <vector>

#include "SoundKit/Chain/SoundSettings.h"
#include "SoundKit/Chain/SourceTap.h"
#include "SoundKit/Engine/MixSource.h"
#include "SoundKit/Listen/ListenChoice.h"
#include "SoundKit/Listen/ListenOutput.h"
#include "StreamBase/AudioSink.h"
#include "StreamBase/MixPlan.h"

namespace SoundKit {

// Everything the mix of one block needs to know, built whole by the control side on every
// change and never changed afterwards; the mix thread takes the newest at the start of a block.
struct MixSetup {
  struct Entry {
    std::shared_ptr<MixSource> source;
    SoundSettings::Source own;  // the source's settings, or the neutral ones
    float want;                 // the plan's linear gain for exactly this key, 0 without one
  };

  struct SourceSink {
    StreamBase::InputKey key;
    std::shared_ptr<SourceTap> tap;
  };

  // A must-be-heard source that is on air: the mix sources of its on-air keys, in source order.
  struct MustBeHeard {
    StreamBase::SourceID id;
    std::vector<std::shared_ptr<MixSource>> sources;
    bool isMissing;  // none of its on-air keys has a ring
  };

  StreamBase::MixPlan plan;
  float master = 1;
  std::vector<Entry> entries;  // in the order the sources were made
  ListenChoice listen = ListenChoice::program();
  std::shared_ptr<MixSource> listened;  // the source listened to alone, when it has a ring
  float listenVolume = 1;
  std::vector<std::shared_ptr<StreamBase::AudioSink>> programSinks;
  std::vector<std::shared_ptr<ListenOutput>> listenSinks;
  std::vector<SourceSink> sourceSinks;
  int service = 0;
  std::vector<MustBeHeard> mustBeHeard;  // by id, ascending as text
};

}  // namespace SoundKit
