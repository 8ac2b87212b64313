#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"
#include "QovVovividir/Library/Picker/LibraryTile.h"
#include "QovVovividir/Library/Picker/TileGrid.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace {

using QovVovividir::LibraryAlbumPicker;

constexpr int searchedDesigns = 5000;

// The name of the first tile the picker's grid shows, empty when it shows none.
std::string firstAlbumShown(const LibraryAlbumPicker& picker) {
  const auto& made = picker.grid().made();
  return made.empty() ? std::string() : made.begin()->second->objectName().toStdString();
}

// The main thread's own time: what it spends on the key, not what it waits for.
std::chrono::nanoseconds mainThreadSpent() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void reportKeyMicros(benchmark::State& state, const std::string& name, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters[name + "_median_us"] = micros[micros.size() / 2];
  state.counters[name + "_p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// One key typed into the search of the designs shelf's picker over 5,000 designs, "4999" typed
// and taken back key by key (from 5,000 designs found down to one and up again): from the key
// press to the grid showing the designs found, painted. The manual time is the main thread's
// own time; "shown" is the wall clock's until the grid shows them.
void BM_AlbumSearchKeystroke(benchmark::State& state) {
  using namespace LibraryBoardTests;
  LibraryTests::LibraryServer maker;
  Platform::ManualMainQueue main;
  const auto library = maker.folder / "Library";
  std::vector<std::string> entries;
  for (int at = 0; at < searchedDesigns; ++at) entries.push_back(design("d" + std::to_string(at)));
  std::filesystem::create_directories(library / "c1");
  std::ofstream(library / "c1" / "designs.json") << designs(entries);
  auto board =
      Studio::LibraryBoard::make(main, BrevaneLibrary::ContentLibrary("c1", maker.api, library));
  if (board->albums(Studio::LibraryShelf::designs).size() != searchedDesigns) {
    state.SkipWithError("the board does not list 5,000 designs");
    return;
  }

  const QovVovividir::LiveContext live;
  LibraryAlbumPicker picker(
      main, live, QovVovividir::PreviewSource::make(main, nullptr, library),
      {board, Studio::LibraryShelf::designs, Platform::Url("https://web.example/"),
       std::make_shared<QovVovividir::PickerChoice>()});
  picker.resize(720, 560);
  picker.show();
  // Coming on screen checks the library; that check ends (unanswered) before any key.
  for (int round = 0; round < 10'000 && board->isChecking.get(); ++round) {
    main.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  QLineEdit* search = picker.findChild<QLineEdit*>("library.search");
  // Until the grid shows what the search finds: the main queue's work and Qt's events, with a
  // pause whenever nothing is left to do, so that waiting for a worker costs no main time.
  const auto showing = [&](const std::string& first) {
    for (int round = 0; round < 100'000 && firstAlbumShown(picker) != first; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
      if (firstAlbumShown(picker) != first)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    picker.repaint();
    return firstAlbumShown(picker) == first;
  };
  main.runUntilIdle();
  QApplication::processEvents();
  // Each key, and the design first found once it is typed.
  const std::vector<std::pair<int, std::string>> keys = {{'4', "d4"},
                                                         {'9', "d49"},
                                                         {'9', "d499"},
                                                         {'9', "d4999"},
                                                         {Qt::Key_Backspace, "d499"},
                                                         {Qt::Key_Backspace, "d49"},
                                                         {Qt::Key_Backspace, "d4"},
                                                         {Qt::Key_Backspace, "d0"}};
  std::vector<double> mainMicros;
  std::vector<double> shownMicros;
  std::size_t next = 0;
  bool found = true;
  for (auto _ : state) {
    const auto& [key, first] = keys[next];
    next = (next + 1) % keys.size();
    const auto wall = std::chrono::steady_clock::now();
    const auto spent = mainThreadSpent();
    QTest::keyClick(search, static_cast<Qt::Key>(key));
    found = showing("library.album.design-" + first) && found;
    const double seconds = std::chrono::duration<double>(mainThreadSpent() - spent).count();
    state.SetIterationTime(seconds);
    mainMicros.push_back(seconds * 1e6);
    shownMicros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall).count());
  }
  if (!found) state.SkipWithError("a key's search did not show its designs");
  reportKeyMicros(state, "main", std::move(mainMicros));
  reportKeyMicros(state, "shown", std::move(shownMicros));
}
BENCHMARK(BM_AlbumSearchKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
