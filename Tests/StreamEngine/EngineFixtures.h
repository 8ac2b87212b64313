#pragma once

#include <functional>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Power/ThermalSource.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "StreamBase/ManualTicker.h"
#include "StreamEngine/Engine/StreamEngine.h"

// The engine over its real parts (compositor on the CPU backend, sound engine, input runtime)
// on manual tickers and a manual main queue, with inputs made by a scripted maker.
namespace EngineFixtures {

using Platform::MediaTime;
using StreamBase::InputKey;
using StreamBase::SourceID;

inline MediaTime at(double seconds) {
  return MediaTime::make(static_cast<std::int64_t>(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// The computer's thermal state as a test sets it; counts how often it is read.
class FakeThermalSource final : public Platform::ThermalSource {
 public:
  Platform::ThermalState thermalState() const override {
    ++reads;
    return state;
  }
  bool isLowPowerModeEnabled() const override { return false; }
  void change(Platform::ThermalState to) {
    state = to;
    postThermalStateChange();
  }

  Platform::ThermalState state = Platform::ThermalState::nominal;
  mutable int reads = 0;
};

// An input that does what it is told at once and remembers what it was told.
class ScriptedInput final : public InputKit::Input {
 public:
  explicit ScriptedInput(InputKey key, std::optional<StreamBase::InputHealth> health)
      : key_(std::move(key)), health_(std::move(health)) {}

  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) override {
    started = true;
    sink_ = std::move(sink);
    if (health_) sink_->health(*health_, key_);
    done();
  }
  void stop(InputKit::Done done) override {
    stopped = true;
    sink_.reset();
    done();
  }
  void onAir(bool isOnAir, double over) override {
    onAirs.push_back(isOnAir);
    fades.push_back(over);
  }
  void seen(bool isSeen) override { seens.push_back(isSeen); }

  // Hands a picture of that luma on, as the input would.
  void deliver(double seconds, std::uint8_t luma = 128) {
    auto pixels = Platform::PixelBuffer::make(64, 36, Platform::PixelFormat::yuv420VideoRange);
    // Grey: the luma given, both colour differences neutral.
    for (int index : {0, 1}) {
      const Platform::PixelPlane& plane = pixels->plane(index);
      const std::uint8_t value = index == 0 ? luma : 128;
      for (std::int64_t row = 0; row < plane.rows; ++row) {
        std::fill_n(plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow),
                    plane.width * (index == 0 ? 1 : 2), value);
      }
    }
    sink_->video({std::move(pixels), at(seconds)}, key_);
  }

  bool started = false;
  bool stopped = false;
  std::vector<bool> seens;
  std::vector<bool> onAirs;
  std::vector<double> fades;

 private:
  InputKey key_;
  std::optional<StreamBase::InputHealth> health_;
  std::shared_ptr<StreamBase::InputSink> sink_;
};

// Makes scripted inputs and keeps every one it made, in order. Inputs of the sources in
// `healths` report that health as they start.
class ScriptedInputMaker final : public InputKit::InputMaker {
 public:
  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& key,
                                        const InputKit::InputConfig& config) override {
    if (real) {
      if (std::shared_ptr<InputKit::Input> input = real(key, config)) {
        realMade.push_back(input);
        return input;
      }
    }
    std::optional<StreamBase::InputHealth> health;
    if (const auto found = healths.find(key.id); found != healths.end()) health = found->second;
    auto input = std::make_shared<ScriptedInput>(key, health);
    made.push_back(input);
    return input;
  }
  void hearPageHere(const std::optional<SourceID>& source) override { heard.push_back(source); }

  // The newest input made for the key; null when none was.
  std::shared_ptr<ScriptedInput> newest(const InputKey& key) const {
    for (auto each = made.rbegin(); each != made.rend(); ++each) {
      if ((*each)->key() == key) return *each;
    }
    return nullptr;
  }

  std::map<SourceID, StreamBase::InputHealth> healths;
  // For tests that run real inputs of some kinds: the input it gives, when it gives one, is
  // made instead of a scripted one (and is not kept in `made`).
  std::function<std::shared_ptr<InputKit::Input>(const InputKey&, const InputKit::InputConfig&)>
      real;
  // Whether every real input made has ended. Real inputs finish their work on threads of their
  // own and tell the main queue from there, so a test's main queue must outlive them.
  bool realInputsEnded() const {
    return std::all_of(realMade.begin(), realMade.end(),
                       [](const std::weak_ptr<InputKit::Input>& input) { return input.expired(); });
  }
  std::vector<std::shared_ptr<ScriptedInput>> made;
  std::vector<std::weak_ptr<InputKit::Input>> realMade;
  std::vector<std::optional<SourceID>> heard;
};

inline InputKit::InputConfig camera(const std::string& device) {
  return InputKit::CameraConfig{device, device};
}
inline InputKit::InputConfig soundDevice(const std::string& device) {
  return InputKit::SoundDeviceConfig{device, device, InputKit::SoundChannels::pair(1)};
}
inline InputKit::InputConfig appSound(const std::string& app) {
  return InputKit::AppSoundConfig{app, app, false};
}
inline InputKit::InputConfig picture(const std::string& file) {
  return InputKit::InputConfig::image(Platform::Url("file:///pictures/" + file));
}

inline void add(InputKit::SourceRegistry& registry, const std::string& id,
                InputKit::InputConfig config) {
  const auto added = registry.add(std::move(config), id, SourceID(id), InputKit::InputRole::camera,
                                  std::nullopt, std::nullopt, {});
  EXPECT_TRUE(added.has_value()) << id;
}

// A full-canvas step drawing the input.
inline StreamBase::Draw drawOf(const InputKey& key) {
  return {StreamBase::DrawSource(key),
          StreamBase::PixelRect{0, 0, 1920, 1080},
          std::nullopt,
          StreamBase::Fit::fill,
          std::nullopt,
          1.0,
          std::nullopt,
          false};
}

inline StreamBase::RenderPlan planOf(std::vector<InputKey> keys,
                                     std::vector<InputKey> fallback = {}) {
  StreamBase::RenderPlan plan;
  for (const InputKey& key : keys) plan.draws.push_back(drawOf(key));
  for (const InputKey& key : fallback) plan.fallback.push_back(drawOf(key));
  return plan;
}

inline StreamBase::MixPlan mixOf(std::vector<std::pair<InputKey, float>> gains) {
  StreamBase::MixPlan plan;
  for (const auto& [key, gain] : gains) plan.gains.insert_or_assign(key, StreamBase::Gain(gain));
  return plan;
}

const InputKey camA(SourceID("camA"), 0);
const InputKey camB(SourceID("camB"), 0);
const InputKey mic(SourceID("mic"), 0);
const InputKey app(SourceID("app"), 0);
const InputKey slide(SourceID("slide"), 0);

// camA and camB are cameras, mic a sound device, app an app's sound, slide a picture.
inline InputKit::SourceRegistry churchSources() {
  InputKit::SourceRegistry registry;
  add(registry, "camA", camera("video0"));
  add(registry, "camB", camera("video1"));
  add(registry, "mic", soundDevice("desk"));
  add(registry, "app", appSound("org.music.Player"));
  add(registry, "slide", picture("welcome.png"));
  return registry;
}

// One engine and everything around it.
class EngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<StreamEngine::StreamEngine> make(
      StreamEngine::StreamEngine::Settings settings = {},
      InputKit::SourceRegistry sources = churchSources(),
      SoundKit::SoundSettings sound = {StreamBase::Gain::unity, {}}) {
    settings.render.realTime = false;
    return std::make_unique<StreamEngine::StreamEngine>(
        std::move(settings), std::move(sources), std::move(sound),
        std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
        std::make_shared<RenderKit::CpuBackend>(),
        [this](std::shared_ptr<SoundKit::SoundEngine> engine) {
          soundEngine = std::move(engine);
          return maker;
        },
        StreamEngine::StreamEngine::Tickers{video, soundTicker}, RenderKit::RenderClock{[this] {
          return RenderKit::RenderClock::Reading{
              main.now(), Platform::Date{800'000'000 + main.now().seconds()}};
        }},
        main, thermal);
  }

  Platform::ManualMainQueue main;
  FakeThermalSource thermal;
  std::shared_ptr<ScriptedInputMaker> maker = std::make_shared<ScriptedInputMaker>();
  std::shared_ptr<SoundKit::SoundEngine> soundEngine;
  std::shared_ptr<StreamBase::ManualTicker> video =
      std::make_shared<StreamBase::ManualTicker>(at(0));
  std::shared_ptr<StreamBase::ManualTicker> soundTicker =
      std::make_shared<StreamBase::ManualTicker>(at(0));
};

}  // namespace EngineFixtures
