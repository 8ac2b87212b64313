#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>

#include "BenchStudio.h"
#include "QovVovividir/Prepare/Sources/SourcesPage.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Support/InputActionsFixture.h"
#include "TimedTurns.h"

namespace {

// A catalogue of two hundred inputs: cameras, pictures and videos in turn.
Studio::SavedInputs::List twoHundredInputs() {
  using InputActionsFixtures::record;
  using InputActionsFixtures::withUrl;
  using Kind = Studio::SavedInput::Kind;
  Studio::SavedInputs::List inputs;
  for (int n = 0; n < 200; ++n) {
    const std::string id = "input" + std::to_string(n);
    const std::string name = "Input " + std::to_string(n);
    switch (n % 3) {
      case 0:
        inputs.push_back(record(id, name, Kind::camera, "video" + std::to_string(n), name));
        break;
      case 1:
        inputs.push_back(withUrl(record(id, name, Kind::image), "file:///pictures/" + id + ".png"));
        break;
      default:
        inputs.push_back(withUrl(record(id, name, Kind::file), "file:///videos/" + id + ".mp4"));
        break;
    }
  }
  return inputs;
}

// The page made afresh, as the Prepare screen makes it each time it is shown, laid out and
// painted once: every row is built at once.
void BM_SourcesPageBuild(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(ProgramFixtures::churchShow(), twoHundredInputs());
  Studio::Rig& rig = *studio.rig;
  if (rig.inputs().all().size() != 200) {
    state.SkipWithError("the catalogue does not hold two hundred inputs");
    return;
  }
  std::unique_ptr<QovVovividir::SourcesPage> page;
  BenchViews::timeTurns(
      state,
      [&](bool) {
        page.reset();
        QApplication::processEvents();
      },
      [&](bool) {
        // No wizard: nothing here opens one.
        page = std::make_unique<QovVovividir::SourcesPage>(rig, std::nullopt,
                                                           QovVovividir::AddLayerSheet::Wizard{});
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
      });
  page.reset();
}
BENCHMARK(BM_SourcesPageBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
