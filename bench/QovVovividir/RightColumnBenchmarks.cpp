/*
 * Times one scheduled refresh of the right column in a studio filled with sound inputs and
 * destinations. The queue's clock is moved on by hand, one interval an iteration, so the refresh
 * runs inside the measured span without waiting for real time. Each measured span goes both to the
 * library as manual time and into a list for the median and 99th percentile.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Kit/Rows/SoundRow.h"
#include "QovVovividir/Live/RightColumn/RightColumn.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Support/InputActionsFixture.h"

namespace {

using Studio::SavedDestination;

// A church with sixteen sound inputs and four saved destinations.
Studio::SavedInputs::List sixteenSounds() {
  Studio::SavedInputs::List inputs;
  for (int n = 1; n <= 16; ++n) {
    const std::string id = "mic" + std::to_string(n);
    inputs.push_back(InputActionsFixtures::record(id, "Microphone " + std::to_string(n),
                                                  Studio::SavedInput::Kind::sound, id, id, 2));
  }
  return inputs;
}

// One period of the right column's schedule while it is shown: the sixteen level rows and
// their lines read again, each destination's status and the recording. The main queue's turn
// is timed; the paint it asks for follows outside the timing.
void BM_RightColumnLevels(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(LiveKeysFixtures::keyShow(3), sixteenSounds());
  Studio::Rig& rig = *studio.rig;
  std::vector<SavedDestination> destinations;
  for (const auto kind : {SavedDestination::Kind::youTube, SavedDestination::Kind::facebook,
                          SavedDestination::Kind::custom, SavedDestination::Kind::custom}) {
    // The number is the list's size before the addition, giving d0 to d3, so the two custom
    // destinations still have separate ids.
    destinations.emplace_back("d" + std::to_string(destinations.size()), kind);
  }
  rig.session().setDestinations(destinations);
  QovVovividir::LiveModel model;
  const QovVovividir::LiveContext context;
  QWidget window;
  // Made without a parent; adding it to the layout hands it to `window`, which is destroyed before
  // the model, context and studio declared above it.
  auto* column = new QovVovividir::RightColumn(studio.main, rig, model, context);
  (new QVBoxLayout(&window))->addWidget(column);
  window.resize(360, 900);
  window.show();
  // The queue's work and Qt's events are both run before the rows are counted, and the first
  // layout stays out of the timings.
  studio.main.runUntilIdle();
  QApplication::processEvents();
  int rows = 0;
  for (QWidget* each : column->findChildren<QWidget*>()) {
    if (dynamic_cast<QovVovividir::SoundRow*>(each) != nullptr) ++rows;
  }
  // A column with fewer lines would give a flattering time, so the run is skipped with an error
  // instead.
  if (rows != 16 || rig.session().destinations().size() != 4) {
    state.SkipWithError("the column does not show sixteen lines and four destinations");
    return;
  }
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    studio.main.advance(QovVovividir::RightColumn::interval);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    // Required by `UseManualTime` below: the library reports this figure, which leaves out the
    // painting done after it.
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    QApplication::processEvents();
  }
  // Guards the `size() - 1` below, which would wrap round on an empty list.
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  // For 1000 iterations these are the sorted entries 500 and 990.
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RightColumnLevels)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
