#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "InputKit/Contract/ColourFix.h"
#include "InputKit/Contract/FileConfig.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/Playable.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Container/PictureReader.h"
#include "Platform/Container/SoundReader.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/HostClock.h"
#include "SoundKit/Chain/SoundRing.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/VideoFrame.h"

namespace InputKit {

// A video file played as a live source: its pictures reach the sink when they fall due on the
// host clock, its sound (every track mixed) is written half a second ahead into the sound
// engine's ring for the key, and at the end it holds its last picture or loops without a seam,
// as the configuration says. Play, pause and seek come through `Playable`.
//
// Reading is organised in passes: a pass reads the file from a media time on, with the host time
// at which media time zero of that pass is due (its zero). Pausing drops the passes; playing
// opens one at the paused picture; looping opens the next pass shortly before the current one
// ends, its zero exactly one file length later.
//
// Everything but `Shown` lives on the queue "input.file.<id>.<revision>", where the file is opened
// and read and the sound ring written, paced by a timer 120 times a second. Held by
// `std::shared_ptr`: the work it queues holds it weakly, and does nothing once it is gone.
class FileInput final : public Input,
                        public Playable,
                        public std::enable_shared_from_this<FileInput> {
 public:
  using Clock = std::function<Platform::MediaTime()>;
  // `byHand` leaves the timer out, for tests that pump with `pumpNow`.
  enum class Pacing { timer, byHand };

  // What the controls read, from any thread.
  struct Shown {
    bool isPlaying = false;
    double position = 0;  // seconds
    double duration = 0;  // seconds
    bool operator==(const Shown&) const = default;
  };

  static constexpr double pumpInterval = 1.0 / 120;
  static constexpr std::int64_t startDelay = 50'000'000;   // ns after now
  static constexpr std::int64_t soundAhead = 500'000'000;  // ns
  static constexpr std::int64_t soundTail = 250'000'000;   // ns
  static constexpr std::int64_t loopLead = 1'000'000'000;  // ns before a pass ends
  static constexpr std::size_t scratchSamples = 16384;     // floats
  static constexpr std::int32_t seekTimescale = 600;

  FileInput(StreamBase::InputKey key, FileConfig config,
            std::shared_ptr<SoundKit::SoundEngine> engine, Clock now = Platform::HostClock::now,
            Pacing pacing = Pacing::timer);
  ~FileInput() override;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;

  // Opens the file on the queue and shows its first picture (a file that loops plays at once);
  // a second start while started does nothing.
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  // Posted to the queue; they return at once.
  void play() override;
  void pause() override;
  // A time that is not a number is 0; times are kept between 0 and the file's length.
  void seek(double seconds) override;

  bool isPlaying() const override;
  double position() const override;
  double duration() const override;

  // For an input paced by hand: runs one tick of playback on the queue after the work posted
  // before it, and waits for it. Not from the queue.
  void pumpNow();
  // How many reading passes are open; waits for the queue. For tests and figures.
  int openPasses();

 private:
  struct Pass {
    std::unique_ptr<Platform::PictureReader> pictures;
    std::unique_ptr<Platform::SoundReader> sounds;  // none for a file without sound
    std::int64_t zero;                              // host ns at which media time 0 is due
    std::optional<Platform::DecodedPicture> pending;
    bool picturesDone = false;
    bool followed = false;
    bool soundsDone;
    bool failed = false;
  };

  std::int64_t nowNanoseconds() const;
  void begin();
  void pump();
  void halt();
  void hold();
  void show(std::int64_t at);
  std::unique_ptr<Pass> open(std::int64_t at, std::int64_t zero);
  void deliverPictures(std::int64_t now);
  void writeSound(std::int64_t until);
  void startOnQueue(std::shared_ptr<StreamBase::InputSink> sink);
  void seekOnQueue(double seconds);
  void pauseOnQueue();
  void tellFailed();
  template <class Change>
  void changeShown(Change change);
  // Queues `work` to run on the input while it is still there.
  void post(void (FileInput::*work)());

  const StreamBase::InputKey key_;
  const FileConfig config_;
  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const Clock now_;
  const Pacing pacing_;

  mutable Platform::UnfairLock shownLock_;
  Shown shown_;

  // Only on the queue:
  std::shared_ptr<StreamBase::InputSink> sink_;
  HealthSaid said_;
  std::optional<std::filesystem::path> path_;  // set once the file proved playable
  bool hasVideo_ = false;
  int soundStreams_ = 0;
  std::int64_t length_ = 0;                    // ns
  std::vector<std::unique_ptr<Pass>> passes_;  // oldest first
  bool playing_ = false;
  Platform::RepeatingTimer timer_;
  std::optional<StreamBase::VideoFrame> last_;
  std::int64_t lastMedia_ = 0;  // ns
  bool ended_ = false;
  std::shared_ptr<SoundKit::SoundRing> ring_;
  std::int64_t soundUntil_ = 0;  // host ns
  std::vector<float> samples_;
  StampOrder order_;
  ColourFix colour_;
  // Work handed to the queue holds the input weakly, so the input may go while work waits.
  std::unique_ptr<Platform::SerialQueue> queue_;
};

}  // namespace InputKit
