#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchStudio.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "QovVovividir/Layers/Media/MediaControls.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Support/Documents/PdfDecks.h"

namespace {

using StreamBase::SceneID;
using StreamBase::SourceID;

// One twice-a-second re-read of the media controls of a running 200-page PDF deck in the live
// window's list: the page and count, the on-air state and the saved input read again, the page
// line and the grid's two restyled buttons. Between re-reads, outside the timing, the deck is
// turned, so that every re-read has a new page to show.
void BM_MediaControlsTick(benchmark::State& state) {
  using namespace ProgramFixtures;
  SceneSetup show;
  show.scenes = std::vector<Scene>{scene("worship", {picture("worship-deck", "deck")})};
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  TestSupport::TemporaryFolder documents;
  TestSupport::writeNumberedDeck(documents / "deck.pdf", 200);
  inputs.push_back(InputActionsFixtures::withUrl(
      InputActionsFixtures::record("deck", "Song words", RigFixtures::Kind::pages),
      Platform::Url::fromFilePath(documents / "deck.pdf").absoluteString));
  ViewBenchmarks::BenchStudio studio(show, inputs);
  studio.maker->real = [](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
      -> std::shared_ptr<InputKit::Input> {
    if (const auto* pages = config.as<InputKit::PagesConfig>())
      return InputKit::PagesInput::make(key, *pages, StreamBase::CanvasSize::hd);
    return nullptr;
  };
  Studio::Rig& rig = *studio.rig;
  const SourceID deck("deck");
  // The studio opens with the first scene in Next, its deck made before the real input could
  // be: it leaves Next and comes back.
  rig.switcher().putInNext(std::nullopt);
  studio.main.runUntilIdle();
  rig.switcher().putInNext(SceneID("worship"));
  const auto shows = [&](int page) {
    return RunnerFixtures::eventually(studio.main, [&] {
      const auto pages = rig.inputs().pages(deck);
      return pages && pages->count == 200 && pages->page == page;
    });
  };
  if (!shows(0)) {
    state.SkipWithError("the deck did not run");
    return;
  }
  {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* view = new QovVovividir::MediaControls(rig, deck, true);
    column->addWidget(view);
    window.resize(320, 400);
    window.show();
    QApplication::processEvents();
    std::vector<double> micros;
    int page = 0;
    for (auto _ : state) {
      page = page == 0 ? 1 : 0;
      rig.inputs().showPage(page, deck);
      if (!shows(page)) {
        state.SkipWithError("the deck did not turn");
        break;
      }
      const auto start = std::chrono::steady_clock::now();
      studio.main.advance(0.5);
      const auto end = std::chrono::steady_clock::now();
      const double seconds = std::chrono::duration<double>(end - start).count();
      state.SetIterationTime(seconds);
      micros.push_back(seconds * 1e6);
      const auto* line = view->findChild<QLabel*>(QStringLiteral("layers.selected.page.count"));
      if (line == nullptr || !line->text().startsWith(QStringLiteral("Page %1 of 200").arg(page + 1))) {
        state.SkipWithError("the re-read did not show the page");
        break;
      }
    }
    if (!micros.empty()) {
      std::sort(micros.begin(), micros.end());
      state.counters["median_us"] = micros[micros.size() / 2];
      state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
  }
  rig.switcher().putInNext(std::nullopt);
  RunnerFixtures::eventually(studio.main, [&] { return studio.maker->realInputsEnded(); });
}
BENCHMARK(BM_MediaControlsTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
