#pragma once

#include <memory>

#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "Integration/Pipeline/MarkerPhase.h"
#include "SceneCore/Program/SoundPage.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace ServiceHarness {

// The church a harnessed service runs: one camera (the marked test picture) and one sound
// device (the marked tone), and a show of two scenes that each show the camera over the whole
// canvas, so the marker is seen whichever is on Live.
struct HarnessChurch {
  static constexpr const char* camera = "camera";
  static constexpr const char* tone = "tone";
  static constexpr const char* welcome = "welcome";
  static constexpr const char* sermon = "sermon";

  // The devices the camera and the tone stand for.
  static InputKit::CameraConfig cameraConfig() { return {"video0", "video0"}; }
  static InputKit::SoundDeviceConfig toneConfig() {
    return {"desk", "desk", InputKit::SoundChannels::pair(1)};
  }
  static InputKit::SourceRegistry sources();
  // The starting show, used when the week has none saved.
  static SceneCore::SceneSetup show();
  // The tone heard on the program.
  static SceneCore::SoundPage soundPage();
};

// Makes the inputs of the church's sources: every sound device the marked tone, every other
// source the marked test picture.
class MarkedInputs final : public InputKit::InputMaker {
 public:
  MarkedInputs(std::shared_ptr<SoundKit::SoundEngine> sound,
               std::shared_ptr<const MarkerPhase> phase)
      : sound_(std::move(sound)), phase_(std::move(phase)) {}

  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const StreamBase::InputKey& key,
                                        const InputKit::InputConfig& config) override;

 private:
  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<const MarkerPhase> phase_;
};

}  // namespace ServiceHarness
