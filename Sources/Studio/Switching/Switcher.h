#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Observe/Observable.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "SetupStore/Preferences.h"
#include "StreamBase/SceneID.h"
#include "StreamEngine/Program/ProgramController.h"
#include "Studio/Base/Send.h"
#include "Studio/Session/ServiceSession.h"

namespace Studio {

// The vision mixer's controls: Take, Cut, hold, music break, clearing the graphics and the
// choice of Next, each a program operation handed to the studio's send, whose refusal it drops
// (the send has shown it). It also keeps the operator's fade length, a setting of this computer,
// and answers the Live column's questions about the program state.
//
// Main queue only. `controller` and `defaults` outlive the switcher.
class Switcher {
 public:
  using Recorder = ServiceSession::Recorder;

  // Where the fade length is kept, as a JSON number of seconds.
  static constexpr const char* transitionKey = "transition.seconds";
  // The fade lengths the fade-length control offers, in seconds.
  static constexpr std::array<double, 4> fadeChoices{0.25, 0.5, 1, 2};
  // The longest fade; 0 is a cut.
  static constexpr double longestFade = 5;

  // Reads the stored fade length. Usage events go to `record`: by default the app's telemetry.
  Switcher(StreamEngine::ProgramController& controller, Send send,
           SetupStore::Preferences& defaults, Recorder record = ServiceSession::sharedTelemetry());
  Switcher(const Switcher&) = delete;
  Switcher& operator=(const Switcher&) = delete;

  // --- The fade length -------------------------------------------------------------------------
  // Seconds of the fade of Take, of holding and of the music break; always within 0 and 5.
  double fadeSeconds() const { return fadeSeconds_.get(); }
  [[nodiscard]] Platform::Observation observeFadeSeconds(
      std::function<void(const double&)> observer) {
    return fadeSeconds_.observe(std::move(observer));
  }
  // Sets the fade length, kept within 0 and 5, and stores it every time.
  void setTransition(double seconds);
  // A fade of the fade length, or a cut when that is 0.
  SceneCore::SceneTransition style() const;

  // --- Readings of the program state ---------------------------------------------------------
  std::optional<StreamBase::SceneID> next() const;
  // The live side shows the Holding slide.
  bool holding() const;
  bool musicBreakOn() const;
  // A music break is on and it put the Holding slide on air itself.
  bool musicBreakOwnsHold() const;
  // What is live differs from the saved scene it was taken from.
  bool changedSinceTaken() const;

  // --- Operations ------------------------------------------------------------------------------
  // Puts the scene in Next; none empties Next.
  void putInNext(const std::optional<StreamBase::SceneID>& scene);
  // The digit keys: puts the scene at that place in the show (1 is the first) in Next. Only 1 up
  // to the number of scenes, and never above 9, choose a scene; any other number does nothing.
  void putNumberInNext(std::int64_t number);
  // Take and Cut first end a crop edit in progress, and record a usage event, also when the
  // operation was refused.
  void take();
  void cut();
  // Turns the hold, or the music break, on or off with the current style.
  void hold();
  void musicBreak();
  // Takes the graphics on air off.
  void clearAll();

  // The label of the button that ends a music break: "Back to" the scene when the break put the
  // Holding slide on air, "End music break" otherwise.
  std::string musicBreakReturn(const std::optional<std::string>& sceneName) const;

 private:
  const SceneCore::CoreState& state() const { return controller_.state(); }
  void endCropEdit();

  Platform::Observable<double> fadeSeconds_;
  StreamEngine::ProgramController& controller_;
  Send send_;
  SetupStore::Preferences& defaults_;
  Recorder record_;
};

}  // namespace Studio
