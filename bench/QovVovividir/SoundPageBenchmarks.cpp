#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMasterStrip.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"
#include "QovVovividir/Prepare/Sound/SoundPage.h"
#include "QovVovividir/Prepare/Sound/SoundStrip.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Support/InputActionsFixture.h"
#include "TimedTurns.h"

namespace {

// Two cameras and sixteen sound desks.
Studio::SavedInputs::List sixteenDesks() {
  using InputActionsFixtures::record;
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  inputs.pop_back();
  for (int each = 0; each < 16; ++each) {
    const std::string id = "desk" + std::to_string(each);
    inputs.push_back(record(id, "Desk " + std::to_string(each), Studio::SavedInput::Kind::sound,
                            id, id, 2));
  }
  return inputs;
}

SceneCore::SceneSetup oneScene() {
  SceneCore::SceneSetup setup;
  setup.scenes = {ProgramFixtures::scene("welcome", {ProgramFixtures::picture("cam", "camA")})};
  return setup;
}

// The Sound page over a studio with two cameras and sixteen desks, shown and laid out.
struct ShownPage {
  ShownPage() : page(*studio.rig, {}) {
    page.resize(1600, 1000);
    page.show();
    studio.main.runUntilIdle();
    QApplication::processEvents();
  }
  ViewBenchmarks::BenchStudio studio{oneScene(), sixteenDesks()};
  QovVovividir::SoundPage page;
};

// One tick of the Sound page's meters with sixteen strips and the master, as the screen pays for
// it: one copy of every reading of the engine's, the meter mapping and the new fraction of each
// of the 17 meters, then the event loop's repaint of every changed meter into the window's
// backing store. The scripted inputs give no readings, so each meter is then lit to 0.9 or 0.6
// in turn, so that every tick repaints a lit bar that has changed.
void BM_SoundPageTick(benchmark::State& state) {
  ShownPage shown;
  QovVovividir::SoundPage& page = shown.page;
  if (page.strips().size() != 16) {
    state.SkipWithError("the page does not show sixteen strips");
    return;
  }
  std::vector<QovVovividir::SoundMeter*> meters;
  for (QovVovividir::SoundStrip* strip : page.strips()) meters.push_back(&strip->meter());
  meters.push_back(&page.master().meter());
  BenchViews::timeTurns(state, [&](bool odd) {
    page.readMeters();
    for (QovVovividir::SoundMeter* meter : meters) meter->setFraction(odd ? 0.9 : 0.6);
    QApplication::processEvents();
  });
}
BENCHMARK(BM_SoundPageTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One move of a drag on a strip's fader, as the main queue pays for it: the new level through
// the mappings, written into the church's saved inputs and handed to the engine, the strip read
// again, and the main queue's work that follows the move. A meter tick waits at most this long
// behind a move, so its 99th percentile is the lateness a drag can add to the meters.
void BM_SoundFaderMove(benchmark::State& state) {
  ShownPage shown;
  QovVovividir::SoundPage& page = shown.page;
  if (page.strips().empty()) {
    state.SkipWithError("the page shows no strips");
    return;
  }
  QovVovividir::SoundFader& fader = page.strips().front()->fader();
  const int x = fader.width() / 2;
  QTest::mousePress(&fader, Qt::LeftButton, {}, QPoint(x, fader.height() / 2));
  shown.studio.main.runUntilIdle();
  BenchViews::timeTurns(state, [&](bool odd) {
    const QPointF at(x, odd ? fader.height() * 0.25 : fader.height() * 0.75);
    QMouseEvent move(QEvent::MouseMove, at, fader.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&fader, &move);
    shown.studio.main.runUntilIdle();
  });
  QTest::mouseRelease(&fader, Qt::LeftButton, {}, QPoint(x, fader.height() / 2));
}
BENCHMARK(BM_SoundFaderMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
