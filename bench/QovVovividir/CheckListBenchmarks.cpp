/*
 * Times one second in the life of the check list, over a studio filled with enough inputs, parts
 * and destinations to give it real work. The setup builds the show, removes the stream keys of
 * some destinations and puts the list on screen. Each timed turn then moves the studio's queue on
 * by a second, which also moves the model's clock, and lets Qt handle the events that follow.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDBusConnection>

#include <memory>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/ThisSunday/Checks/CheckEverything.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "SceneCore/ShowBuilders.h"
#include "StreamBase/InputHealth.h"
#include "Studio/Support/InputActionsFixture.h"
#include "TimedTurns.h"

namespace {

using InputActionsFixtures::record;
using InputKind = Studio::SavedInput::Kind;

// Four cameras and eight sound inputs.
Studio::SavedInputs::List churchInputs() {
  Studio::SavedInputs::List inputs;
  for (int n = 0; n < 4; ++n) {
    const std::string number = std::to_string(n);
    inputs.push_back(record("cam" + number, "Camera " + number, InputKind::camera, "video" + number,
                            "video" + number));
  }
  for (int n = 0; n < 8; ++n) {
    const std::string number = std::to_string(n);
    inputs.push_back(record("mic" + number, "Microphone " + number, InputKind::sound,
                            "mic" + number, "mic" + number, 2));
  }
  return inputs;
}

// Nine parts, each showing one of the cameras in turn.
SceneCore::SceneSetup nineParts() {
  std::vector<SceneCore::Scene> parts;
  for (int n = 1; n <= 9; ++n) {
    const std::string number = std::to_string(n);
    // The remainder keeps to the four cameras: parts 1 to 3 show cam1 to cam3, part 4 shows cam0
    // and part 9 is back at cam1.
    SceneCore::Scene part = ShowBuilders::scene(
        "p" + number,
        {ShowBuilders::picture("camera-in-p" + number, "cam" + std::to_string(n % 4))});
    part.name = "Part " + number;
    parts.push_back(std::move(part));
  }
  SceneCore::SceneSetup show;
  show.scenes = parts;
  return show;
}

// One second of the check list on screen: the studio's checks taken afresh over nine parts,
// four destinations (two without keys), eight sounds and four cameras, and the list brought up
// to date and painted.
void BM_CheckListTick(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(nineParts(), churchInputs());
  Studio::Rig& rig = *studio.rig;
  for (int n = 0; n < 4; ++n) {
    const std::string id = "d" + std::to_string(n);
    rig.session().add(Studio::SavedDestination(id, Studio::SavedDestination::Kind::custom,
                                               "Server " + std::to_string(n),
                                               Platform::Url("rtmp://127.0.0.1:1/live")),
                      "key-" + id);
    // Each destination is added with a key, then d1 and d3 lose theirs, so the list has both kinds
    // to check.
    if (n % 2 == 1) rig.session().keys().remove(id);
  }
  // The model's time is a fixed date plus the queue's own seconds. It moves only when the queue is
  // advanced, so runs do not depend on the day or the wall clock.
  QovVovividir::ThisSundayModel model(studio.defaults, [&] {
    return Platform::Date{820'074'600}.advanced(studio.main.now().seconds());
  });
  // Naming a connection does not open one, so these desktop actions have no bus to talk to.
  const QovVovividir::DesktopActions desktop{QDBusConnection(QStringLiteral("bench no bus"))};
  // Built after the rig, the model and the desktop actions it is given, and so destroyed before
  // them.
  QovVovividir::CheckEverything list(rig, model, desktop, 2);
  list.resize(900, 900);
  list.show();
  QApplication::processEvents();
  studio.main.runUntilIdle();
  // A shorter list would still give a time, but not one for the load described above, so the run
  // stops with an error instead.
  if (rig.sunday().checks(model.now()).size() < 8) {
    state.SkipWithError("the studio has fewer checks than the church needs");
    return;
  }
  BenchViews::timeTurns(state, [&](bool) {
    // The turn's flag is not needed here: the passing second is the change, for the queue and the
    // model alike.
    studio.main.advance(1);
    QApplication::processEvents();
  });
}
BENCHMARK(BM_CheckListTick)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
