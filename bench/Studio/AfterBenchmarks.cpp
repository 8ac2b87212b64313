/*
 * Times two readings of what services leave on disk: summarising a large log, and scanning folders
 * of recordings and logs. Each benchmark first writes its files into a Scratch folder, then runs
 * only the Studio calls in the measured loop; the folder is removed when the function returns. The
 * library calls the function again for each repetition, so the files are written anew, outside the
 * measured time. Their contents come from fixed dates and counters, so repetitions read the same
 * data.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Studio/After/RecordedServices.h"
#include "Studio/After/ServiceHealth.h"
#include "SupportKit/ServiceLog.h"

namespace {

namespace fs = std::filesystem;
using Kind = SupportKit::ServiceLog::Kind;

// A folder of its own under the system's temporary folder, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "tessary-after-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so it needs the string's own writable buffer.
    path = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path); }
  fs::path path;
};

// Bytes of lines as a long service writes them: operations and notes, an output's problem now
// and then, and the runner's counters every 60th second.
std::string realisticLog(std::size_t bytes, Platform::Date from) {
  std::string text;
  // One line for each second; the last line may run past `bytes`.
  for (int second = 0; text.size() < bytes; ++second) {
    const Platform::Date at = from.advanced(second);
    StreamBase::Json value;
    Kind kind = Kind::operation;
    // The first matching case wins: second 5,820 divides by both 60 and 97 and becomes counters.
    // Second 26 is a note with Sermon, second 13 one with Worship.
    if (second % 60 == 0) {
      kind = Kind::counters;
      value = {{"frames", second * 30},       {"lateOrRepeated", second / 10},
               {"medianMs", 4.2},             {"p99Ms", 11.5},
               {"poolEmpty", 0},              {"shedLevel", 0},
               {"recordingDropped", second / 600}, {"streamDroppedBeforeEncoder", 0},
               {"streamReconnects", second / 1200}, {"loudness", -23.4}};
    } else if (second % 97 == 0) {
      kind = Kind::output;
      value = {{"problem", "The stream to Church Channel reconnected after a pause."},
               {"output", "stream"}};
    } else if (second % 13 == 0) {
      kind = Kind::note;
      value = {{"onLive", second % 26 == 0 ? "Sermon" : "Worship"}};
    } else {
      value = {{"operation", "scene.see"}, {"layer", "camera-left-of-the-aisle"},
               {"scene", "sermon-wide"}, {"by", "operator"}};
    }
    text += SupportKit::ServiceLog::line(kind, at, value).value();
  }
  return text;
}

void summariseFullLog(benchmark::State& state) {
  Scratch scratch;
  // 10:30:00 UTC on 10 March 2024, the moment in both file names.
  const Platform::Date start = Platform::Date::fromUnixSeconds(1'710'066'600);
  const fs::path log = scratch.path / "Sunday 2024-03-10T103000Z.log";
  std::ofstream(scratch.path / "Sunday 2024-03-10T103000Z.1.log") << realisticLog(8 << 20, start);
  // These times start after the other file's last one as long as its lines average more than 84
  // bytes (8,388,608 / 100,000).
  std::ofstream(log) << realisticLog(8 << 20, start.advanced(100'000));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Studio::ServiceHealth::summarise(Studio::ServiceHealth::lines(log)));
  }
}
BENCHMARK(summariseFullLog)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void scanRecordingsAndLogs(benchmark::State& state) {
  Scratch scratch;
  const fs::path recordings = scratch.path / "Recordings";
  const fs::path logs = scratch.path / "Logs";
  fs::create_directories(recordings);
  fs::create_directories(logs);
  // 500 runs of four parts, each part named with the moment it was opened (half an hour
  // apart), and each run's log.
  for (int run = 0; run < 500; ++run) {
    // Days stop at 28, so they exist in every month, and no two runs share a date: run 499 is 24
    // June 2021.
    const int day = 1 + run % 28;
    const int month = 1 + run / 28 % 12;
    const int year = 2020 + run / (28 * 12);
    const std::string name = "Morning Service " + std::to_string(run % 7);
    char logStamp[32];
    std::snprintf(logStamp, sizeof logStamp, "%04d-%02d-%02dT093012Z", year, month, day);
    std::ofstream(logs / (name + " " + logStamp + ".log")) << "";
    for (int part = 1; part <= 4; ++part) {
      char stamp[32];
      // Parts 1 to 4 get 09.00, 09.30, 10.00 and 10.30.
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.00", year, month, day,
                    9 + (part - 1) / 2, (part - 1) % 2 * 30);
      const std::string file =
          name + " " + stamp + (part > 1 ? " part " + std::to_string(part) : "") + ".mp4";
      std::ofstream(recordings / file) << "recorded";
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Studio::RecordedServices::scan(recordings, logs, {}, "UTC"));
  }
}
BENCHMARK(scanRecordingsAndLogs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
