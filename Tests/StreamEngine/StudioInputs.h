#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "EngineFixtures.h"
#include "InputKit/Synthetic/SyntheticVideo.h"
#include "StreamBase/HostTicker.h"
#include "ToneInput.h"

namespace EngineFixtures {

// The scripted maker of a studio's inputs: every camera is the test picture on a host ticker of
// its own, every sound device a test tone whose sound starts at `onset` (host seconds; a test
// that shares it may move it).
class StudioInputs final : public InputKit::InputMaker {
 public:
  StudioInputs(std::shared_ptr<SoundKit::SoundEngine> sound,
               std::shared_ptr<const std::atomic<double>> onset)
      : sound_(std::move(sound)), onset_(std::move(onset)) {}
  StudioInputs(std::shared_ptr<SoundKit::SoundEngine> sound, double onset)
      : StudioInputs(std::move(sound), std::make_shared<std::atomic<double>>(onset)) {}

  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& key,
                                        const InputKit::InputConfig& config) override {
    if (config.isSoundDevice()) {
      auto tone = std::make_shared<ToneInput>(key, sound_, onset_);
      tones.push_back(tone);
      return tone;
    }
    return std::make_shared<InputKit::SyntheticVideo>(
        key, std::make_shared<StreamBase::HostTicker>(false), StreamBase::FrameCadence::fps30,
        StreamBase::CanvasSize::hd);
  }

  std::vector<std::shared_ptr<ToneInput>> tones;

 private:
  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<const std::atomic<double>> onset_;
};

}  // namespace EngineFixtures
