/*
 * Times what a change of the library board costs a tab that lists 500 items but makes cards only
 * for those in view. CardTab follows the board's values and replaces its whole grid when they
 * change; the grid asks it for cards by index. The benchmark writes a catalogue to a temporary
 * folder, opens a board over it and sizes the window to a known number of cards. It then switches
 * one item's download on and off, running the queue, Qt's events and a repaint in each turn.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "LibraryWindow.h"
#include "TimedTurns.h"

namespace {

using BrevaneLibrary::ContentItem;
using QovVovividir::LibraryColumns;

constexpr std::size_t listed = 500;

// A tab's body as the library tabs lay theirs out: the grid of one card per item, made again
// whenever the board changes, each card a cover with its preview over the item's state line.
class CardTab {
 public:
  // The queue, board, scroll area and column are kept as references, so they must outlive the tab;
  // the items and previews are its own.
  CardTab(Platform::MainQueue& main, Studio::LibraryBoard& board, std::vector<ContentItem> items,
          QovVovividir::PreviewSource previews, QScrollArea& scroll, QVBoxLayout& column)
      : main_(main),
        board_(board),
        items_(std::move(items)),
        previews_(std::move(previews)),
        scroll_(scroll),
        column_(column) {
    observations_.follow(
        main,
        [this] {
          // The results are dropped: these reads name the two board values whose changes make the
          // grid again.
          board_.downloading.get();
          board_.states.get();
        },
        [this] { rebuild(); });
  }
  // The grid also sits in the window's column, so the tab must go before the window does. The
  // benchmark declares it after the window for that reason.
  ~CardTab() { delete grid_; }
  // A copy would delete the same grid a second time, and the callbacks hold this tab's address.
  CardTab(const CardTab&) = delete;
  CardTab& operator=(const CardTab&) = delete;

  // Valid only once rebuild has run, as grid_ is null until then.
  const LibraryColumns& grid() const { return *grid_; }

 private:
  void rebuild() {
    // Deleting the old grid also takes it out of the column, so the new one goes in at index 0
    // again, above the stretch.
    delete grid_;
    // Cards are made through this callback when the grid wants them, not all 500 here.
    grid_ = new LibraryColumns(scroll_, items_.size(), [this](std::size_t at) { return card(at); });
    column_.insertWidget(0, grid_);
  }

  QWidget* card(std::size_t at) const {
    const ContentItem& item = items_[at];
    const QString title = QString::fromStdString("Background " + std::to_string(at));
    auto* preview = new QovVovividir::PreviewImage(previews_);
    preview->setPicture("https://cdn.example/" + std::to_string(at) + ".jpg", "p1", std::nullopt);
    return new QovVovividir::LibraryCard(
        item.key(), title, {}, new QovVovividir::CoverPicture(title, preview),
        new QovVovividir::LibraryDownloadState(main_, board_, {item}));
  }

  Platform::MainQueue& main_;
  Studio::LibraryBoard& board_;
  const std::vector<ContentItem> items_;
  const QovVovividir::PreviewSource previews_;
  QScrollArea& scroll_;
  QVBoxLayout& column_;
  LibraryColumns* grid_ = nullptr;
  // Declared last, so it is destroyed before the other members that its callbacks use.
  QovVovividir::Observations observations_;
};

// A board change under a tab of 500 background cards with 24 on screen: the main queue's turn
// that makes the grid again, the layout that makes the cards in view and the window's paint.
void BM_LibraryGridRebuild(benchmark::State& state) {
  using namespace LibraryBoardTests;
  LibraryTests::LibraryServer maker;
  Platform::ManualMainQueue main;
  const auto library = maker.folder / "Library";
  std::vector<std::string> entries;
  for (std::size_t at = 0; at < listed; ++at)
    entries.push_back(background("b" + std::to_string(at)));
  // The folder must exist first, as opening the stream would not create it.
  std::filesystem::create_directories(library / "c1");
  // The stream is a temporary: it closes at the end of this statement, so the catalogue is
  // complete on disk before the board is made.
  std::ofstream(library / "c1" / "backgrounds.json") << backgrounds(entries);
  auto board =
      Studio::LibraryBoard::make(main, BrevaneLibrary::ContentLibrary("c1", maker.api, library));
  std::vector<ContentItem> items;
  // Made from the same entries as the file, so the tab's items match the catalogue.
  for (const std::string& entry : entries) items.push_back(item(entry));

  BenchViews::LibraryWindow shown(600);
  QWidget& window = shown.window;
  shown.column->addStretch();
  CardTab tab(main, *board, items, QovVovividir::PreviewSource::make(main, nullptr, library),
              *shown.scroll, *shown.column);
  window.show();
  const auto turn = [&](bool downloading) {
    board->downloading.set(downloading ? std::set<std::string>{items[0].key()}
                                       : std::set<std::string>{});
    // The queue is turned by hand, so the board's change reaches the tab here, inside the turn.
    // Layout and paint come after it.
    main.runUntilIdle();
    QApplication::processEvents();
    window.repaint();
  };
  // The first turn lays the grid out, which gives the first cell the height read next.
  turn(false);
  // Six rows in view: the last of them only in part.
  const int row = tab.grid().cell(0)->height() + LibraryColumns::gap;
  // Five and a half rows high: with a row and gap of 200 pixels that is 1100. Six rows of four
  // columns are then in view, which makes 24 cards.
  window.resize(window.width(), 5 * row + row / 2);
  // Two changes at the new height replace the grid made at the old one, and leave no download set.
  turn(true);
  turn(false);
  // Checks that the window's height gave the intended load, and that the grid still counts all its
  // items though it made few cards.
  if (tab.grid().made() != 24 || tab.grid().count() != listed) {
    state.SkipWithError("the tab does not show 24 of 500 cards");
    return;
  }
  BenchViews::timeTurns(state, turn);
  // The count of the last grid alone, not a sum over the turns.
  state.counters["cards_made"] = static_cast<double>(tab.grid().made());
}
BENCHMARK(BM_LibraryGridRebuild)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
