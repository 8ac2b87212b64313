#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentLibrary.h"
#include "BrevaneLibrary/DownloadState.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Tabs/LibraryBackgroundsTab.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "LibraryWindow.h"
#include "TimedTurns.h"

namespace {

constexpr int stills = 1000;
constexpr int downloadedStills = 200;

// An open pack of 1,000 stills, 200 of them downloaded, when the download of one in view ends
// (and, every other turn, when that still is gone again): the board's new values, the main
// queue's turn that makes the pack's view again, the layout that makes the cards in view and
// the window's paint.
void BM_BackgroundGroupView(benchmark::State& state) {
  using namespace LibraryBoardTests;
  LibraryTests::LibraryServer maker;
  Platform::ManualMainQueue main;
  const auto library = maker.folder / "Library";
  const auto root = library / "c1";
  std::vector<std::string> entries;
  for (int at = 0; at < stills; ++at) entries.push_back(background("s" + std::to_string(at)));
  std::filesystem::create_directories(root);
  std::ofstream(root / "backgrounds.json") << backgrounds(entries);
  // The first still is the one whose download ends; the next 200 are here already.
  for (int at = 1; at <= downloadedStills; ++at) {
    const auto folder = root / ("background-s" + std::to_string(at));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ".version") << "p1";
    std::ofstream(folder / "still.png") << "picture";
  }
  auto board =
      Studio::LibraryBoard::make(main, BrevaneLibrary::ContentLibrary("c1", maker.api, library));
  if (board->groups->size() != 1 || board->states->size() != downloadedStills) {
    state.SkipWithError("the board does not hold one pack with 200 stills here");
    return;
  }
  Platform::Observable<QovVovividir::SignInAction> signIn{QovVovividir::SignInAction()};
  const QovVovividir::LibraryPage page{&main,
                                       board,
                                       nullptr,
                                       nullptr,
                                       &signIn,
                                       std::make_shared<QovVovividir::LibraryState>(),
                                       QovVovividir::PreviewSource::make(main, nullptr, library)};
  page.state->openID.set(board->groups->front().id);

  BenchViews::LibraryWindow shown(800);
  QWidget& window = shown.window;
  auto* tab = new QovVovividir::LibraryBackgroundsTab(page);
  shown.column->addWidget(tab);
  shown.column->addStretch();
  window.show();

  const std::string key = "background-s0";
  const auto settle = [&] {
    main.runUntilIdle();
    QApplication::processEvents();
    window.repaint();
  };
  const auto turn = [&](bool here) {
    auto states = board->states.get();
    auto pictures = board->pictures.get();
    if (here) {
      states[key] = BrevaneLibrary::DownloadState::ready;
      pictures[key] = {root / key / "still.png"};
    } else {
      states.erase(key);
      pictures.erase(key);
    }
    board->states.set(std::move(states));
    board->pictures.set(std::move(pictures));
    settle();
  };
  settle();
  settle();
  // The grid class is not a QObject class of its own: found by its C++ type.
  const auto shownGrid = [&]() -> const QovVovividir::LibraryColumns* {
    if (tab->content() == nullptr) return nullptr;
    for (QWidget* each : tab->content()->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<const QovVovividir::LibraryColumns*>(each)) return found;
    }
    return nullptr;
  };
  const auto* grid = shownGrid();
  if (grid == nullptr || grid->count() != stills || grid->made() == 0 || grid->made() > 40) {
    state.SkipWithError("the pack's view does not show a few of its 1,000 stills");
    return;
  }

  BenchViews::timeTurns(state, turn);
  grid = shownGrid();
  state.counters["cards_made"] = grid ? static_cast<double>(grid->made()) : 0.0;
}
BENCHMARK(BM_BackgroundGroupView)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
