#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/RealTime/PlanSwap.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/SoundRing.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "SoundKit/Chain/SourceTap.h"
#include "SoundKit/Engine/MixLog.h"
#include "SoundKit/Engine/MixSetup.h"
#include "SoundKit/Engine/Mixer.h"
#include "SoundKit/Engine/NotHeard.h"
#include "SoundKit/Engine/SourceLevel.h"
#include "SoundKit/Listen/ListenChoice.h"
#include "SoundKit/Listen/ListenOutput.h"
#include "SoundKit/Measure/Loudness.h"
#include "StreamBase/AudioSink.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/MixPlan.h"
#include "StreamBase/Values/Describe.h"

namespace SoundKit {

// Makes the program sound: every 10 ms block of 48 kHz stereo is mixed from the sound of every
// input that has a ring, by the current mix plan and the saved sound settings, measured, and
// handed to the program sinks, the listen outputs and the source taps.
//
// Any thread may call the control side. Each change is made under the control lock, and a new
// immutable setup built from the whole control state is handed to the mix thread, which takes
// the newest at its next block; replaced setups (and the sources, rings and sinks only they
// hold) are released on the control side, never on the mix thread. The mix loop calls
// `render` on the mix thread alone; it takes no lock but the setup hand-over's and the status
// lock, logs through a writer thread of its own and allocates and frees nothing.
class SoundEngine {
 public:
  using Source = MixSource;
  using Setup = MixSetup;

  // Names one attachment of any kind.
  struct Token {
    int id;
    bool operator==(const Token&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("id", &Token::id));
    }
  };

  // The block times one tick of the mix ticker mixes, oldest first: at most 100.
  class BlockTimes {
   public:
    const Platform::MediaTime* begin() const { return times_.data(); }
    const Platform::MediaTime* end() const { return times_.data() + count_; }
    std::size_t size() const { return count_; }
    const Platform::MediaTime& operator[](std::size_t i) const { return times_[i]; }

   private:
    friend class SoundEngine;
    std::array<Platform::MediaTime, 100> times_{};
    std::size_t count_ = 0;
  };

  struct Blocks {
    StreamBase::AudioBlock program;
    StreamBase::AudioBlock listen;
  };

  // The loudest listen volume: four times the program.
  static constexpr float loudestListenVolume = 4;

  explicit SoundEngine(SoundSettings settings);
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // Mix thread. The times of the blocks that fall due at a tick, each 0.2 s before its own
  // tick and 10 ms after the previous one; `after` is the tick handled last (none at first).
  // After a stall only the latest 100 blocks are mixed.
  static BlockTimes stamps(std::int64_t tick, const Platform::MediaTime& at,
                           std::optional<std::int64_t> after);

  // Mix thread. Mixes the block at `blockAt`, publishes the readings, hands the program block
  // to every program sink and then the listen block to every listen output, and returns both.
  // Blocks come one at a time, in increasing time.
  Blocks render(const Platform::MediaTime& blockAt);

  // The ring an input writes into. The same key with an equal format keeps its ring and its
  // source; another format makes a new source, and the old one fades out.
  std::shared_ptr<SoundRing> ring(const StreamBase::InputKey& key, const AudioFormat& format);
  // Drops every source with that key.
  void remove(const StreamBase::InputKey& key);
  void setPlan(StreamBase::MixPlan plan);
  void setSettings(SoundSettings settings);
  Token attachProgram(std::shared_ptr<StreamBase::AudioSink> sink);
  Token attachListen(std::shared_ptr<ListenOutput> output);
  // The tap gets every processed block of the source with that key.
  Token attachSource(const StreamBase::InputKey& key, std::shared_ptr<SourceTap> tap);
  // Drops the attachment with that token, whatever its kind.
  void detach(Token token);
  // Starts the measurement of a new service's loudness at the next block.
  void startService();
  // What the listen mix plays, and how loud: a volume that is not a number plays at 1, one
  // below 0 at 0, one above the loudest at the loudest.
  void listen(ListenChoice choice, float volume);

  // The readings of the last block mixed; before the first, their start values.
  std::unordered_map<StreamBase::InputKey, SourceLevel> levels() const;
  Loudness loudness() const;
  float programLevel() const;
  std::vector<NotHeard> notHeard() const;
  // How far a source can be brought forward now, in whole milliseconds; none without a reading.
  std::optional<int> readAheadMs(const StreamBase::SourceID& id) const;
  // Why these settings cannot be used now, or none: the first source, by id, whose negative
  // delay is more than it can be brought forward.
  std::optional<std::string> refusal(const SoundSettings& settings) const;

  // The setup the next block is mixed with. The state of its sources belongs to the mix thread;
  // other threads read only their keys and rings.
  std::shared_ptr<const Setup> setup() const { return setup_.plan(); }

 private:
  struct Control {
    template <class Sink>
    struct Attached {
      int id;
      Sink sink;
    };
    struct Tap {
      int id;
      StreamBase::InputKey key;
      std::shared_ptr<SourceTap> tap;
    };

    StreamBase::MixPlan plan = StreamBase::MixPlan::silence;
    SoundSettings settings;
    std::vector<std::shared_ptr<MixSource>> sources{};
    ListenChoice listen = ListenChoice::program();
    float listenVolume = 1;
    std::vector<Attached<std::shared_ptr<StreamBase::AudioSink>>> programSinks{};
    std::vector<Attached<std::shared_ptr<ListenOutput>>> listenSinks{};
    std::vector<Tap> sourceSinks{};
    int tokens = 0;
    int service = 0;
  };

  // The readings the mix thread publishes after every block. The lists have room for every
  // setup handed over, made by the control side, so publishing never allocates.
  struct Status {
    std::shared_ptr<const MixSetup> setup;                  // what the lists describe
    std::vector<SourceLevel> levels;                        // one per entry of `setup`
    std::vector<std::optional<NotHeard::Reason>> notHeard;  // one per must-be-heard item
    Loudness loudness = Loudness::silence;
    float programLevel = 0;
  };

  // Makes a change under the control lock and hands the setup built from it to the mix thread.
  template <class Change>
  auto change(Change&& body);
  static MixSetup build(const Control& control);
  void makeRoom(const MixSetup& setup);
  void publish(const std::shared_ptr<const MixSetup>& setup);
  // A copy of the status, taken without allocating under the status lock.
  Status copyStatus() const;

  std::mutex controlLock_;  // the mix thread never takes it
  Control control_;
  Platform::PlanSwap<MixSetup> setup_;
  mutable Platform::UnfairLock statusLock_;
  Status status_;
  MixLog log_;
  Mixer mixer_;
};

}  // namespace SoundKit
