#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"

namespace {

using StreamBase::SceneID;

// One key press on the live window until the engine holds the new live plan it handed to the
// renderer: the key map's filter, the switcher's operation, the program state's change and the
// plans made from it. Space takes with the fade (argument 0), Return cuts (1). Between presses,
// outside the timing, another scene is cut to and a third put in Next, so that every press
// makes a new plan.
void BM_KeyToLivePlan(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(LiveKeysFixtures::keyShow(12), RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  QovVovividir::LiveModel model;
  QovVovividir::LiveKeys keys;
  keys.install(rig, model);
  QWidget window;
  window.show();
  QApplication::processEvents();
  const Qt::Key key = state.range(0) == 0 ? Qt::Key_Space : Qt::Key_Return;
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  const std::vector<SceneID> scenes = {SceneID("worship"), SceneID("sermon"), SceneID("notices"),
                                       SceneID("s4")};
  std::vector<double> micros;
  std::size_t turn = 0;
  for (auto _ : state) {
    // A cut ends the last press's fade, which would refuse the next Take.
    rig.switcher().putInNext(scenes[turn++ % scenes.size()]);
    rig.switcher().cut();
    rig.switcher().putInNext(scenes[turn % scenes.size()]);
    const StreamBase::RenderPlan before = rig.engine().plans().live;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(&window, &press);
    const bool changed = !(rig.engine().plans().live == before);
    const auto end = std::chrono::steady_clock::now();
    if (!changed) {
      state.SkipWithError("the press made no new live plan");
      break;
    }
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    studio.main.runUntilIdle();
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_KeyToLivePlan)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
