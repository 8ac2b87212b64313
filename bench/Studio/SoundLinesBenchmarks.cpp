#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Studio/Sound/SoundLine.h"

namespace {

using Studio::SavedInput;
using StreamBase::InputKey;
using StreamBase::SourceID;

// A church of 16 sources with sound: 12 sound inputs, two of them under two revisions while a
// change fades, and 4 web pages that run, among 8 cameras; every source has a reading.
struct SoundyChurch {
  std::vector<SavedInput> catalogue;
  Studio::SoundLines::Levels levels;

  SoundyChurch() {
    for (int index = 0; index < 24; ++index) {
      SavedInput input;
      input.id = "6F0C2A4E-9B1D-4C3A-8E7F-" + std::to_string(100000000000 + index);
      input.name = "Source on the left of the aisle " + std::to_string(index);
      input.kind = index < 8    ? SavedInput::Kind::camera
                   : index < 20 ? (index % 2 ? SavedInput::Kind::sound : SavedInput::Kind::appSound)
                                : SavedInput::Kind::webPage;
      catalogue.push_back(input);
      SoundKit::SourceLevel reading;
      reading.level = 0.01f * static_cast<float>(index);
      levels.emplace(InputKey(input.source(), 1), reading);
      if (index == 9 || index == 14) levels.emplace(InputKey(input.source(), 2), reading);
    }
  }
};

void soundLinesOfSixteenSources(benchmark::State& state) {
  const SoundyChurch church;
  const auto isRunning = [](const SourceID&) { return true; };
  for (auto _ : state) {
    auto lines = Studio::SoundLines::of(church.levels, church.catalogue, isRunning);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(soundLinesOfSixteenSources);

}  // namespace
