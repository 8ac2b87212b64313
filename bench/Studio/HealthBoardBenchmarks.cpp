// The health board ticks once a second on the main queue: one update with 8 pictures, 16 sounds
// and 4 destinations, from the engine's readings through the watch to the alarm list and the
// usage events, timed call by call ("median_us" and "p99_us").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../HealthWatch/CallFigures.h"
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputMaker.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Power/ThermalSource.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "StreamBase/ManualTicker.h"
#include "Studio/Health/HealthBoard.h"

namespace {

using StreamBase::InputKey;
using StreamBase::SourceID;
using Readings = StreamEngine::EngineReadings;

// Inputs that start and stop at once and send nothing: the board reads canned readings.
class IdleInput final : public InputKit::Input {
 public:
  explicit IdleInput(InputKey key) : key_(std::move(key)) {}
  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }

 private:
  InputKey key_;
};

struct IdleInputs final : InputKit::InputMaker {
  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& key,
                                        const InputKit::InputConfig&) override {
    return std::make_shared<IdleInput>(key);
  }
};

struct SteadyHeat final : Platform::ThermalSource {
  Platform::ThermalState thermalState() const override { return Platform::ThermalState::nominal; }
  bool isLowPowerModeEnabled() const override { return false; }
};

// A recorded, streamed service: four cameras on Live and four in Next, sixteen sounds of which
// a third play unheard, four destinations of which one is reconnecting.
Readings busyService() {
  Readings readings{};
  readings.serviceOpen = true;
  readings.recorder = OutputKit::Recorder::Status{};
  readings.recorder->phase = OutputKit::Recorder::Phase::recording;
  readings.recorder->roomSeconds = 3600;
  readings.stream = OutputKit::StreamStatus{};
  readings.stream->live = true;
  for (int d = 0; d < 4; ++d) {
    OutputKit::DestinationStatus row("destination " + std::to_string(d), "Platform");
    row.state = d == 3 ? OutputKit::OutputState::reconnecting(1) : OutputKit::OutputState::running();
    readings.stream->destinations.push_back(std::move(row));
  }
  for (int p = 0; p < 8; ++p) {
    readings.pictures.push_back({.id = SourceID("CAMERA-" + std::to_string(p)),
                                 .name = "Camera " + std::to_string(p),
                                 .onLive = p < 4,
                                 .health = StreamBase::InputHealth::receiving(),
                                 .isCamera = p != 0,
                                 .look = 1,
                                 .lag = 0.05,
                                 .isSwitcher = p == 0,
                                 .isBlack = false});
  }
  for (int s = 0; s < 16; ++s) {
    SoundKit::SourceLevel level;
    level.level = 0.1f;
    level.hasSignal = true;
    level.heardSpeech = true;
    level.lag = 0.05;
    readings.sounds.push_back({.id = SourceID("SOUND-" + std::to_string(s)),
                               .name = "Sound " + std::to_string(s),
                               .mustBeHeard = s % 2 == 0,
                               .liveGain = s % 3 == 0 ? 0.f : 1.f,
                               .level = level,
                               .seenOnLive = true});
  }
  readings.loudness = SoundKit::Loudness::Word::good;
  readings.programLevel = 0.1f;
  readings.heat = Platform::ThermalState::nominal;
  return readings;
}

void BM_HealthBoardUpdate(benchmark::State& state) {
  char pattern[] = "/tmp/health-board-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  Platform::ManualMainQueue main;
  SteadyHeat heat;
  StreamEngine::StreamEngine::Settings settings;
  settings.render.realTime = false;
  StreamEngine::StreamEngine engine(
      settings, InputKit::SourceRegistry{}, {StreamBase::Gain::unity, {}},
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
      std::make_shared<RenderKit::CpuBackend>(),
      [](std::shared_ptr<SoundKit::SoundEngine>) { return std::make_shared<IdleInputs>(); },
      {std::make_shared<StreamBase::ManualTicker>(main.now()),
       std::make_shared<StreamBase::ManualTicker>(main.now())},
      RenderKit::RenderClock::system(), main, heat);
  {
    StreamEngine::ServiceRunner runner(
        engine, SceneCore::SceneSetup{}, SceneCore::SoundPage{},
        {folder / "Recordings", folder / "Logs", folder / "carry-on journal.json"}, nullptr,
        std::nullopt, OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({}), &Platform::Date::now, main, heat);
    std::int64_t recorded = 0;
    Studio::HealthBoard board(
        runner, main, [](const SceneCore::ProgramOperation&) { return std::nullopt; },
        [](const SourceID&, InputKit::InputRole) {}, [](const SourceID&, bool) {},
        [&](const Telemetry::TelemetryEvent&) { ++recorded; });
    Readings readings = busyService();
    board.readings = [&] { return readings; };
    board.power = [] { return HealthWatch::PowerReading{}; };

    std::vector<double> microseconds;
    double second = 0;
    for (auto _ : state) {
      readings.render.frames += 30;
      readings.stream->encodedPictures += 30;
      for (Readings::Picture& picture : readings.pictures) *picture.look += 1;
      second += 1;
      const auto start = std::chrono::steady_clock::now();
      board.update(second);
      microseconds.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    benchmark::DoNotOptimize(recorded);
    HealthWatchBench::reportFigures(state, std::move(microseconds));
    state.counters["alarms"] = static_cast<double>(board.watch().alarms().size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HealthBoardUpdate);

}  // namespace
