#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Observe/Observable.h"
#include "SoundKit/Chain/SourceTap.h"
#include "SoundKit/Measure/ClapAnalyzer.h"
#include "SoundKit/Measure/ClapPicture.h"
#include "SoundKit/Measure/ClapResult.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Sound/ClapCheckPhase.h"

namespace Studio {

class ClapCheckPictures;

// Measures how far a sound source is out of step with a picture source from three hand claps:
// for 12 seconds it hears the claps in the sound source's processed sound and sees them as
// bursts of motion in the picture, then proposes the sound source's delay that brings the two
// together and says so in one sentence. It gives up after 5 seconds, naming the source, when
// no picture or no sound has arrived.
//
// While a check runs the engine watches both inputs, so they run even when no scene shows
// them; finishing or cancelling ends the watch and the look timer. Pictures are scored on the
// input's delivery thread (see ClapCheckPictures); sound is taken from the source's tap and
// heard at each look, on the main queue.
//
// Main queue only. The runner and `main` outlive the check.
class ClapCheck {
 public:
  using Phase = ClapCheckPhase;
  // The names of the saved inputs.
  using Names = std::function<std::unordered_map<StreamBase::SourceID, std::string>()>;

  // The delay to apply to the sound source.
  struct Proposal {
    StreamBase::SourceID sound;
    int delayMs;
    bool operator==(const Proposal&) const = default;
  };

  // Seconds of listening before the claps are judged.
  static constexpr double seconds = 12;
  // Seconds after which a check with no picture or no sound gives up.
  static constexpr double earlySeconds = 5;
  static constexpr double lookInterval = 0.25;
  // Offsets nearer than this to zero, either way, count as together.
  static constexpr int togetherMs = 10;

  ClapCheck(StreamEngine::ServiceRunner& runner, Platform::MainQueue& main, Names names);
  ClapCheck(const ClapCheck&) = delete;
  ClapCheck& operator=(const ClapCheck&) = delete;
  // Ends a running check's watch.
  ~ClapCheck();

  // --- Observed --------------------------------------------------------------------------------
  const Phase& phase() const { return phase_.get(); }
  // The sources of the last check started.
  const std::optional<StreamBase::SourceID>& sound() const { return sound_.get(); }
  const std::optional<StreamBase::SourceID>& picture() const { return picture_.get(); }
  [[nodiscard]] Platform::Observation observePhase(std::function<void(const Phase&)> observer) {
    return phase_.observe(std::move(observer));
  }

  // --- The check -------------------------------------------------------------------------------
  // Cancels any check and starts a new one of `sound` against `picture`; fails at once,
  // keeping the earlier sources, when either is not in the engine's sources.
  void start(const StreamBase::SourceID& sound, const StreamBase::SourceID& picture);
  // Ends a running check; the phase is idle.
  void cancel();
  // One look of the running check at that time on the main queue's clock, in seconds: the
  // look timer's work.
  void look(double now);
  // Present only once measured.
  std::optional<Proposal> proposal() const;

  // --- The rules ---------------------------------------------------------------------------------
  // The phase an analysis gives when the sound source's delay is `currentMs`.
  static Phase result(const SoundKit::ClapResult& analysis, int currentMs);
  // The sentence to show for a phase; none while listening or idle.
  static std::optional<std::string> sentence(const Phase& phase);
  // The motion grid of one picture: its luma plane when it has two planes, its 4-byte pixels
  // otherwise; zeros when it cannot be sampled.
  static std::vector<std::uint8_t> grid(const Platform::PixelBuffer& picture);
  static void grid(const Platform::PixelBuffer& picture,
                   std::span<std::uint8_t, SoundKit::ClapPicture::cells> into);

 private:
  bool isRunning() const;
  void stop();
  void finish(Phase phase);
  std::string nameOf(const StreamBase::SourceID& id, const char* otherwise) const;

  StreamEngine::ServiceRunner& runner_;
  Platform::MainQueue& main_;
  const Names names_;
  Platform::Observable<Phase> phase_{Phase::idle()};
  Platform::Observable<std::optional<StreamBase::SourceID>> sound_{std::nullopt};
  Platform::Observable<std::optional<StreamBase::SourceID>> picture_{std::nullopt};
  // The running check's: when it started, on the main queue's clock; its analysis, heard and
  // seen on the main queue; the sound blocks it has heard; its picture half and its tap.
  double started_ = 0;
  SoundKit::ClapAnalyzer analyzer_;
  std::int64_t blocks_ = 0;
  std::shared_ptr<ClapCheckPictures> pictures_;
  std::shared_ptr<SoundKit::SourceTap> ears_;
  // Last, so it is cancelled before anything its work reads goes.
  Platform::RepeatingTimer timer_;
};

}  // namespace Studio
