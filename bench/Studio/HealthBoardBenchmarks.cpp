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
#include "../HealthWatch/OnAir.h"
#include "../StreamEngine/IdleEngine.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Studio/Health/HealthBoard.h"

namespace {

using StreamBase::SourceID;
using Readings = StreamEngine::EngineReadings;

// A recorded, streamed service: four cameras on Live and four in Next, sixteen sounds of which
// a third play unheard, four destinations of which one is reconnecting.
Readings busyService() {
  Readings readings{};
  // This has to come first: the lines below dereference `stream` and index its destinations up to
  // 3.
  HealthWatchBench::putOnAir(readings, 4);
  for (OutputKit::DestinationStatus& row : readings.stream->destinations) {
    row.state = OutputKit::OutputState::running();
  }
  readings.stream->destinations[3].state = OutputKit::OutputState::reconnecting(1);
  // Picture 0 is the switcher and not a camera, so Live holds the switcher and three cameras, and
  // Next four cameras.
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
  // Sounds 0, 3, 6, 9, 12 and 15 have no gain on Live. Of these, 0, 6 and 12 must also be heard,
  // so three sounds carry speech that is wanted but does not reach Live.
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
  StreamEngineBench::SteadyHeat heat;
  const auto engine = StreamEngineBench::idleEngine({}, main, heat);
  {
    // The runner refers to the engine, and its paths lie in the folder. This inner block ends the
    // board and the runner before the folder is removed and before the engine goes.
    StreamEngine::ServiceRunner runner(
        *engine, SceneCore::SceneSetup{}, SceneCore::SoundPage{},
        {folder / "Recordings", folder / "Logs", folder / "carry-on journal.json"}, nullptr,
        std::nullopt, OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({}), &Platform::Date::now, main, heat);
    std::int64_t recorded = 0;
    // The callbacks do next to nothing, so the figures are the board's own work: operations return
    // nothing, and a usage event only raises a count.
    Studio::HealthBoard board(
        runner, main, [](const SceneCore::ProgramOperation&) { return std::nullopt; },
        [](const SourceID&, InputKit::InputRole) {}, [](const SourceID&, bool) {},
        [&](const Telemetry::TelemetryEvent&) { ++recorded; });
    Readings readings = busyService();
    // The board gets the prepared readings instead of the engine's. The lambda returns them by
    // value, so each time the board asks within an update, the copy counts in that update's time.
    board.readings = [&] { return readings; };
    board.power = [] { return HealthWatch::PowerReading{}; };

    std::vector<double> microseconds;
    double second = 0;
    for (auto _ : state) {
      // Each pass plays one second at 30 pictures a second and gives every picture a new look.
      // This happens before the clock is read, so it is not in the figures.
      readings.render.frames += 30;
      readings.stream->encodedPictures += 30;
      for (Readings::Picture& picture : readings.pictures) *picture.look += 1;
      second += 1;
      const auto start = std::chrono::steady_clock::now();
      board.update(second);
      // The time is worked out before push_back runs, so growth of the vector is left out of the
      // sample.
      microseconds.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    benchmark::DoNotOptimize(recorded);
    HealthWatchBench::reportFigures(state, std::move(microseconds));
    // The alarms standing after the last update, which shows how much the watch had found in these
    // readings.
    state.counters["alarms"] = static_cast<double>(board.watch().alarms().size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HealthBoardUpdate);

}  // namespace
