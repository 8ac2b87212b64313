/*
 * `idleEngine` assembles a StreamEngine from parts that do no work of their own, so that a
 * benchmark times the engine's decisions. The engine gets its inputs through `IdleInputs`, which
 * answers each request with an `IdleInput` holding only its key. The main queue and the heat
 * source stay the caller's and are handed on by reference, so keep both alive longer than the
 * engine.
 */
#pragma once

#include <memory>
#include <utility>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputMaker.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Power/ThermalSource.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "StreamBase/ManualTicker.h"
#include "StreamEngine/Engine/StreamEngine.h"

// An engine for benchmarks of what runs beside the pictures and the sound: the compositor on
// the CPU backend, tickers that never tick, and inputs that start and stop at once and do
// nothing else.
namespace StreamEngineBench {

class IdleInput final : public InputKit::Input {
 public:
  explicit IdleInput(StreamBase::InputKey key) : key_(std::move(key)) {}
  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  // `done` runs inside this call, before it returns, and the sink is let go unused: no picture,
  // sound or health report ever comes from this input.
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }

 private:
  StreamBase::InputKey key_;
};

struct IdleInputs final : InputKit::InputMaker {
  using InputMaker::make;
  // The configuration is ignored, and a key asked for twice gets two separate inputs.
  std::shared_ptr<InputKit::Input> make(const StreamBase::InputKey& key,
                                        const InputKit::InputConfig&) override {
    return std::make_shared<IdleInput>(key);
  }
};

// Constant answers keep the machine's real heat and power mode out of the engine's behaviour, so
// runs stay comparable.
struct SteadyHeat final : Platform::ThermalSource {
  Platform::ThermalState thermalState() const override { return Platform::ThermalState::nominal; }
  bool isLowPowerModeEnabled() const override { return false; }
};

inline std::unique_ptr<StreamEngine::StreamEngine> idleEngine(InputKit::SourceRegistry sources,
                                                              Platform::MainQueue& main,
                                                              Platform::ThermalSource& heat) {
  StreamEngine::StreamEngine::Settings settings;
  settings.render.realTime = false;
  // Both tickers are made here and not handed back, so a caller of this function has no handle to
  // advance them with.
  return std::make_unique<StreamEngine::StreamEngine>(
      settings, std::move(sources), SoundKit::SoundSettings{StreamBase::Gain::unity, {}},
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
      std::make_shared<RenderKit::CpuBackend>(),
      [](std::shared_ptr<SoundKit::SoundEngine>) { return std::make_shared<IdleInputs>(); },
      StreamEngine::StreamEngine::Tickers{std::make_shared<StreamBase::ManualTicker>(main.now()),
                                          std::make_shared<StreamBase::ManualTicker>(main.now())},
      RenderKit::RenderClock::system(), main, heat);
}

}  // namespace StreamEngineBench
