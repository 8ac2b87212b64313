// The health watch runs once a second on the main queue: one update with 8 pictures, 16 sounds
// and 4 destinations, every rule judging, timed call by call ("median_us" and "p99_us").
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "CallFigures.h"
#include "HealthWatch/Watch/HealthWatch.h"
#include "OnAir.h"

namespace {

using HealthWatch::Readings;

// The update loop writes through stream and frames without checking them, so both must be filled
// here; putOnAir sets the stream.
Readings busyService() {
  Readings readings;
  HealthWatchBench::putOnAir(readings, 4);
  // Cameras 0 to 3 are live and 4 to 7 next; camera 0 alone has two of its flags reversed.
  for (int p = 0; p < 8; ++p) {
    readings.pictures.emplace_back(
        StreamBase::SourceID("CAMERA-" + std::to_string(p)), "Camera " + std::to_string(p),
        p < 4 ? Readings::Picture::Place::live : Readings::Picture::Place::next,
        StreamBase::InputHealth::receiving(), p != 0, 1, 0.05, p == 0, false);
  }
  // The remainders mix the cases: sounds 0, 3, 6, 9, 12 and 15 get 0, and of these 0, 6 and 12 are
  // also even.
  for (int s = 0; s < 16; ++s) {
    readings.sounds.emplace_back(StreamBase::SourceID("SOUND-" + std::to_string(s)),
                                 "Sound " + std::to_string(s), s % 2 == 0, s % 3 == 0 ? 0.f : 1.f,
                                 true, true, true, false, 0.05, 0.01f, true);
  }
  readings.frames = Readings::Frames{};
  readings.programLevel = 0.1f;
  return readings;
}

void BM_HealthWatchUpdate(benchmark::State& state) {
  Readings readings = busyService();
  // One watch takes every update, so whatever it keeps between calls carries over; a new one per
  // pass would time only first updates.
  HealthWatch::HealthWatch watch;
  std::vector<double> microseconds;
  double second = 0;
  for (auto _ : state) {
    // Each pass moves the readings on by one second and 30 pictures, before the clock starts, so
    // these changes stay out of the sample.
    readings.time = second;
    readings.frames->total += 30;
    readings.stream->encodedPictures += 30;
    for (Readings::Picture& picture : readings.pictures) *picture.look += 1;
    second += 1;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(watch.update(readings));
    // The end time is read before push_back runs, so growing the vector is not counted.
    microseconds.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
BENCHMARK(BM_HealthWatchUpdate);

}  // namespace
