#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "Platform/Power/ThermalState.h"
#include "RenderKit/Rendering/RenderStats.h"
#include "SoundKit/Engine/NotHeard.h"
#include "SoundKit/Engine/SourceLevel.h"
#include "SoundKit/Measure/Loudness.h"
#include "StreamBase/InputHealth.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace StreamEngine {

class StreamEngine;
class ProgramController;

// One snapshot of everything the running engine measures: which sources Live and Next picture
// and how each is doing, which sources have sound and whether viewers hear them, the loudness
// verdict, the outputs' status, the compositor's statistics and the computer's heat. A plain
// value holding copies only; whatever compares one snapshot with the next lives with its
// reader.
struct EngineReadings {
  // One input source drawn on one side.
  struct Picture {
    StreamBase::SourceID id;
    // The registry's name, or the identity's text without an entry.
    std::string name;
    // Drawn on Live; false for Next.
    bool onLive;
    // The drawn input's last health; starting while the runtime holds none.
    StreamBase::InputHealth health;
    // The drawn revision is configured as a camera and the source is no switcher.
    bool isCamera;
    // The input tap's last picture signature of the drawn input.
    std::optional<std::uint64_t> look{};
    // The 95th percentile of the drawn input's arrival lateness, seconds; none before a frame.
    std::optional<double> lag{};
    // A capture device fed by a video switcher.
    bool isSwitcher = false;
    // The input tap's last black verdict of the drawn input.
    std::optional<bool> isBlack{};

    bool operator==(const Picture&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("id", &Picture::id), field("name", &Picture::name),
          field("onLive", &Picture::onLive), field("health", &Picture::health),
          field("isCamera", &Picture::isCamera), field("look", &Picture::look),
          field("lag", &Picture::lag), field("isSwitcher", &Picture::isSwitcher),
          field("isBlack", &Picture::isBlack));
    }
  };

  // One source of the program's sound page.
  struct Sound {
    StreamBase::SourceID id;
    std::string name;
    bool mustBeHeard;
    // The live mix's linear gain for it; 0 when the mix has none.
    float liveGain;
    // The sound engine's latest reading of it.
    std::optional<SoundKit::SourceLevel> level{};
    // Its sound belongs to something viewers see on Live.
    bool seenOnLive = false;

    bool operator==(const Sound&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("id", &Sound::id), field("name", &Sound::name),
          field("mustBeHeard", &Sound::mustBeHeard), field("liveGain", &Sound::liveGain),
          field("level", &Sound::level), field("seenOnLive", &Sound::seenOnLive));
    }
  };

  // Seconds of the host clock when the snapshot was taken.
  double time;
  std::optional<OutputKit::Recorder::Status> recorder{};
  std::optional<OutputKit::StreamOutput::Status> stream{};
  // The input sources drawn on Live, then those drawn in Next and not on air.
  std::vector<Picture> pictures;
  // Every source of the sound page, by the text of its identity.
  std::vector<Sound> sounds;
  std::vector<SoundKit::NotHeard> notHeard;
  SoundKit::Loudness::Word loudness;
  float programLevel = 0;
  bool musicBreak;
  // The scene on Live is meant to be silent.
  bool meantToBeSilent;
  bool serviceOpen;
  RenderKit::RenderStats render;
  Platform::ThermalState heat;
  // Why the crash journal could not take the open run's entry, while its last write failed:
  // a crash now could not be carried on.
  std::optional<std::string> journalProblem{};

  // Reads the engine's components one after another, each under its own lock and never two
  // at once, and the controller's state and sound page. Main queue.
  static EngineReadings of(const StreamEngine& engine, const ProgramController& controller,
                           std::optional<OutputKit::Recorder::Status> recorder,
                           std::optional<OutputKit::StreamOutput::Status> stream, bool serviceOpen,
                           double time);

  bool operator==(const EngineReadings&) const = default;
};

}  // namespace StreamEngine
