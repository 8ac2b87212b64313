// The analytics client's two costs that callers feel, timed call by call ("median_us" and
// "p99_us"): recording an ordinary event on the main thread, privacy-signal read included
// (the user's defaults file and one administrator's file looked at), and building the body of
// a full batch of 100 events, which happens inside the lock a record waits on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HealthWatch/CallFigures.h"
#include "SetupStore/Defaults.h"
#include "Telemetry/Client/Telemetry.h"

namespace {

using Telemetry::TelemetryEvent;

// A folder of the benchmark's own, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessary-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Delivering final : public Telemetry::TelemetrySender {
 public:
  bool send(const std::string&) override { return true; }
};

Telemetry::TelemetryConfig activeConfig() {
  Telemetry::TelemetryConfig config;
  config.key = "phc_benchmark";
  config.host = "https://127.0.0.1";
  config.appVersion = "1.4";
  config.appBuild = "27";
  return config;
}

double microsecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_RecordOrdinaryEvent(benchmark::State& state) {
  const Folder folder;
  auto user = std::make_shared<SetupStore::Defaults>(folder.path() / "defaults.json");
  (void)user->set("telemetry.choice", SetupStore::Defaults::Value(std::string("accepted")));
  auto system = std::make_shared<SetupStore::Defaults>(folder.path() / "system" / "defaults.json");
  const Telemetry::ReportsConsent consent(user, {system});
  const TelemetryEvent event =
      TelemetryEvent::goLive(TelemetryEvent::GoLiveOutcome::started, true, 2);
  std::unique_ptr<Telemetry::Telemetry> client;
  int recorded = 0;
  std::vector<double> microseconds;
  for (auto _ : state) {
    // A run accepts 3000 ordinary events; a new client goes on where that one stops.
    if (!client || recorded == 2500) {
      state.PauseTiming();
      client = std::make_unique<Telemetry::Telemetry>();
      client->start(activeConfig(), consent, std::make_shared<Delivering>(), false, false);
      recorded = 0;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    client->record(event);
    microseconds.push_back(microsecondsSince(start));
    ++recorded;
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
BENCHMARK(BM_RecordOrdinaryEvent);

void BM_BatchBodyOfAHundred(benchmark::State& state) {
  const Telemetry::TelemetryProperties common =
      Telemetry::Telemetry::commonProperties(activeConfig(), Telemetry::randomUuid());
  std::vector<Telemetry::Queued> events;
  for (int index = 0; index < 100; ++index) {
    const TelemetryEvent event =
        index % 2 == 0 ? TelemetryEvent::alarm(TelemetryEvent::AlarmKind::latePicture,
                                               TelemetryEvent::AlarmLevel::look)
                       : TelemetryEvent::goLive(TelemetryEvent::GoLiveOutcome::started, true, 3);
    Telemetry::Queued queued;
    queued.event = std::string(event.name());
    queued.distinctID = Telemetry::uuidText(Telemetry::randomUuid());
    queued.properties = event.properties();
    queued.timestamp = Platform::Date::now();
    queued.identified = index % 3 == 0;
    queued.id = static_cast<std::uint64_t>(index);
    events.push_back(std::move(queued));
  }
  std::vector<double> microseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Telemetry::Telemetry::body(events, "phc_benchmark", common, 3));
    microseconds.push_back(microsecondsSince(start));
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
BENCHMARK(BM_BatchBodyOfAHundred);

}  // namespace
