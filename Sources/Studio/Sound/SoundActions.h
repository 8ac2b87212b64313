#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "SetupStore/Preferences.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "SoundKit/Listen/ListenChoice.h"
#include "StreamBase/Gain.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Listen/ListenDevice.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Sound/ClapCheck.h"

namespace Studio {

// Everything about sound the operator sets on this computer: listening to the program, to the
// program less some sources or to one source alone, on a sound output of their choice at a
// volume of its own; hearing one web page here while it is browsed; the church's sound settings
// (each source's delay, evening out, noise cut and must-be-heard mark, and the master gain);
// the meters; the two sources a clap check measures and applying the delay it found; and how
// long the program may be silent before the silence alarm.
//
// The listening preferences and the silence delay belong to this computer and live in its
// preferences; the sound settings belong to the church and live in the engine and the week's
// setup. This object keeps no copy of them: every change starts from the engine's settings in
// force, is first put to the sound engine's refusal check when it touches a source (that source
// alone is judged), and reaches the week's setup through the runner (saved after the week's
// debounce).
//
// Main queue only. `runner`, `inputs` and `defaults` outlive the object.
class SoundActions {
 public:
  // The preferences' keys, each holding JSON: a sink name, a number, a list of source ids in
  // ascending order, and a number of seconds.
  static constexpr std::string_view outputKey = "listen.output";
  static constexpr std::string_view volumeKey = "listen.volume";
  static constexpr std::string_view leftOutKey = "listen.leftOut";
  static constexpr std::string_view silenceKey = "alerts.silence";

  static constexpr std::string_view defaultOutputFailed =
      "This computer's sound output could not be opened.";
  static constexpr std::string_view unknownOutput = "That sound output";
  static constexpr std::string_view notConnected = " is not connected.";
  static constexpr std::string_view nothingLeftToHear = "Something must be left to hear.";

  // The delays a source may have, in milliseconds; a negative one brings its sound forward.
  static constexpr int shortestDelayMs = SoundKit::SoundSettings::minDelayMs;
  static constexpr int longestDelayMs = SoundKit::SoundSettings::maxDelayMs;
  static constexpr double loudestMaster = 2;

  // The two sources a clap check measures.
  struct ClapPair {
    StreamBase::SourceID sound;
    StreamBase::SourceID picture;
    bool operator==(const ClapPair&) const = default;
  };
  // Reads the listening preferences and the silence delay; listening is off. The clap check
  // runs its looks on `main`.
  SoundActions(StreamEngine::ServiceRunner& runner, InputActions& inputs,
               SetupStore::Preferences& defaults, Platform::MainQueue& main, Say say);
  SoundActions(const SoundActions&) = delete;
  SoundActions& operator=(const SoundActions&) = delete;

  // --- Observed --------------------------------------------------------------------------------
  // This computer's listening output is open and playing.
  bool listening() const { return listening_.get(); }
  [[nodiscard]] Platform::Observation observeListening(std::function<void(const bool&)> observer) {
    return listening_.observe(std::move(observer));
  }
  // The one source listened to alone; none: the program, less the sources left out.
  const std::optional<StreamBase::SourceID>& hearingOnly() const { return hearingOnly_.get(); }
  [[nodiscard]] Platform::Observation observeHearingOnly(
      std::function<void(const std::optional<StreamBase::SourceID>&)> observer) {
    return hearingOnly_.observe(std::move(observer));
  }
  // The chosen sound output (the sound server's name for it); none: the default output.
  const std::optional<std::string>& output() const { return output_.get(); }
  [[nodiscard]] Platform::Observation observeOutput(
      std::function<void(const std::optional<std::string>&)> observer) {
    return output_.observe(std::move(observer));
  }
  // The listening volume, 0 to 1.
  double volume() const { return volume_.get(); }
  [[nodiscard]] Platform::Observation observeVolume(std::function<void(const double&)> observer) {
    return volume_.observe(std::move(observer));
  }
  // The sound inputs left out of listening to the program.
  const std::set<StreamBase::SourceID>& leftOut() const { return leftOut_.get(); }
  [[nodiscard]] Platform::Observation observeLeftOut(
      std::function<void(const std::set<StreamBase::SourceID>&)> observer) {
    return leftOut_.observe(std::move(observer));
  }
  // The web page whose sound is heard on this computer now.
  const std::optional<StreamBase::SourceID>& hearingPage() const { return hearingPage_.get(); }
  [[nodiscard]] Platform::Observation observeHearingPage(
      std::function<void(const std::optional<StreamBase::SourceID>&)> observer) {
    return hearingPage_.observe(std::move(observer));
  }
  // Seconds of program silence before the silence alarm: one of the health watch's choices.
  double silenceAfter() const { return silenceAfter_.get(); }
  [[nodiscard]] Platform::Observation observeSilenceAfter(
      std::function<void(const double&)> observer) {
    return silenceAfter_.observe(std::move(observer));
  }

  // --- Listening -------------------------------------------------------------------------------
  // On: listens to the program (less the sources left out) or to `only` alone; while listening
  // already, switches what is heard without opening the output again. Off: stops listening, and
  // stops hearing a page here.
  void listen(bool on, const std::optional<StreamBase::SourceID>& only);
  // Hears the web page's sound here and listens to it alone, or stops doing so; stopping
  // another page than the one heard does nothing.
  void hearPage(const StreamBase::SourceID& page, bool on);
  // What the listening output plays for `only`: that source alone when the engine knows it,
  // otherwise the program less the sound inputs left out.
  SoundKit::ListenChoice listenChoice(const std::optional<StreamBase::SourceID>& only) const;
  InputActions::List listenSources() const { return inputs_.sounds(); }
  // The sound outputs of the engine's sound server.
  std::vector<StreamEngine::ListenDevice::Output> outputs() const;
  // Stores the output (none: the default) and, while listening, opens it instead.
  void setOutput(const std::optional<std::string>& output);
  // A finite volume, clamped to 0 … 1, stored and heard at once; any other is ignored.
  void setVolume(double volume);
  // Whether the source may be left out: something else must be left to hear.
  bool canLeaveOut(const StreamBase::SourceID& id) const;
  void setLeftOut(const StreamBase::SourceID& id, bool out);

  // --- The church's sound settings --------------------------------------------------------------
  // The source's entry in the settings in force; none when it has none. Both read the engine's
  // observed settings, so a view reading them follows every change, whoever makes it.
  std::optional<SoundKit::SoundSettings::Source> settings(const StreamBase::SourceID& id) const;
  StreamBase::Gain master() const;
  // A finite gain, clamped to 0 … 2, in force and saved; any other is ignored.
  void setMaster(double gain);
  // The delay clamped to the delays a source may have.
  void setDelay(const StreamBase::SourceID& id, int milliseconds);
  void setEvensOutVolume(const StreamBase::SourceID& id, bool on);
  void setCutsBackgroundNoise(const StreamBase::SourceID& id, bool on);
  void setMustBeHeard(const StreamBase::SourceID& id, bool on);

  // --- Meters -----------------------------------------------------------------------------------
  // The source's linear peak level; none when the engine has no reading of it.
  std::optional<float> meter(const StreamBase::SourceID& id) const;
  float masterMeter() const;

  // --- Clap check and silence alarm -------------------------------------------------------------
  // The sound and the picture to measure for a source, sound or picture; none when one of them
  // cannot be found.
  std::optional<ClapPair> clapPair(const StreamBase::SourceID& id) const;
  ClapCheck& clap() { return clap_; }
  // Once the clap check has measured: sets the delay it proposes as `setDelay` does (the sound
  // engine's refusal said as for any change), then cancels the check either way. In any other
  // phase nothing happens.
  void applyClap();
  // One of the health watch's silence choices, stored; any other is ignored.
  void setSilenceAfter(double seconds);

 private:
  using Change = std::function<void(SoundKit::SoundSettings::Source&)>;

  StreamEngine::StreamEngine& engine() const { return runner_.engine(); }
  // Opens the listening output for `only`; says why when it cannot.
  void open(const std::optional<StreamBase::SourceID>& only);
  // Changes one source's entry when the sound engine takes the result.
  void change(const StreamBase::SourceID& id, const Change& change);

  StreamEngine::ServiceRunner& runner_;
  InputActions& inputs_;
  SetupStore::Preferences& defaults_;
  const Say say_;

  Platform::Observable<bool> listening_{false};
  Platform::Observable<std::optional<StreamBase::SourceID>> hearingOnly_{std::nullopt};
  Platform::Observable<std::optional<std::string>> output_;
  Platform::Observable<double> volume_;
  Platform::Observable<std::set<StreamBase::SourceID>> leftOut_;
  Platform::Observable<std::optional<StreamBase::SourceID>> hearingPage_{std::nullopt};
  Platform::Observable<double> silenceAfter_;
  // Last: cancelled, its watch ended, before anything it reads goes.
  ClapCheck clap_;
};

}  // namespace Studio
