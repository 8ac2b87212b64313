// The library board's reload runs on the main queue after every check, choice and download:
// four cached listings of 500 entries each, 200 downloaded items with their pictures, the
// slides of 20 decks and the pages of 20 designs, timed call by call ("median_us" and
// "p99_us"; the main queue may give it 20 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../HealthWatch/CallFigures.h"
#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Studio/Library/LibraryBoard.h"
#include "Support/Web/ScriptedWebAccount.h"

namespace {

namespace fs = std::filesystem;

// Used for each of the four listings. The folders made below use indices under 80, so every one of
// them has its entry in a listing.
constexpr int entries = 500;

// Builds one JSON object around an array. `head` goes in verbatim right before the member's name,
// so it must end with a comma; `entry` gets the index as decimal text, "0" to "499".
std::string listing(const std::string& head, const std::string& member,
                    const std::function<std::string(const std::string&)>& entry) {
  std::string text = "{" + head + "\"" + member + "\":[";
  for (int index = 0; index < entries; ++index) {
    if (index > 0) text += ',';
    text += entry(std::to_string(index));
  }
  return text + "]}";
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // board reads it.
  std::ofstream(file, std::ios::binary) << text;
}

// A downloaded item's folder: its version and three pictures.
void downloaded(const fs::path& folder, const std::string& version) {
  write(folder / ".version", version);
  for (const char* name : {"1.png", "2.png", "3.png"}) write(folder / name, "picture");
}

// A church folder of a busy library, removed when the benchmark ends.
struct BusyChurch {
  // The process id keeps two runs started in the same directory apart. `folder` must stay declared
  // before `root`, which is initialised from it.
  fs::path folder = fs::current_path() / ("bench-board-" + std::to_string(::getpid()));
  // The last part must match the id given to `ContentLibrary` in the benchmark.
  fs::path root = folder / "c1";

  BusyChurch() {
    write(root / "tolvaras.json", listing("\"version\":\"t1\",", "packs", [](const auto& n) {
            return R"({"slug":"p)" + n + R"(","name":"Series )" + n +
                   R"(","built_at":"b1","slide_count":12,"thumbnail_url":"https://cdn.example/)" +
                   n + R"(.png"})";
          }));
    write(root / "backgrounds.json",
          listing(R"("version":"g1","packs":[{"slug":"spring","name":"Spring","backgrounds":["b1","b2","b3"]}],)",
                  "backgrounds", [](const auto& n) {
                    return R"({"slug":"b)" + n + R"(","title":"Background )" + n +
                           R"(","published_at":"v1","category":"c)" +
                           std::to_string(std::stoi(n) % 12) +
                           R"(","thumbnail_url":"https://cdn.example/b)" + n + R"(.jpg"})";
                  }));
    write(root / "slides.json",
          listing(R"("version":"s1","time_zone":"America/Chicago",)", "decks", [](const auto& n) {
            // A year of Sundays and their drafts, then decks without a date.
            const int at = std::stoi(n);
            // Nine decks share a month: deck 103 gives 1 + 11 % 12 = 12 and day 10 + 103 % 9 = 14,
            // so 2026-12-14. Days stay within 10 to 18, which exist in every month.
            const int month = 1 + at / 9 % 12;
            const std::string date =
                at < 104 ? R"("service_date":"2026-)" + std::string(month < 10 ? "0" : "") +
                               std::to_string(month) + "-1" + std::to_string(at % 9) + R"(",)"
                         : "";
            return R"({"id":"d)" + n + R"(","title":"Sermon )" + n + R"(",)" + date +
                   R"("approval":")" + (at % 2 ? "draft" : "approved") +
                   R"(","version":1,"slide_count":30})";
          }));
    write(root / "designs.json", listing("\"version\":\"n1\",", "designs", [](const auto& n) {
            return R"({"id":"n)" + n + R"(","title":"Welcome )" + n + R"("})";
          }));
    // The version written matches the listing's `built_at`, as "v1" below matches `published_at`.
    // These 80 folders, the 80 backgrounds and the 40 decks add up to the 200 states the benchmark
    // expects.
    for (int at = 0; at < 80; ++at) downloaded(root / ("pack-p" + std::to_string(at)), "b1");
    for (int at = 0; at < 80; ++at) downloaded(root / ("background-b" + std::to_string(at)), "v1");
    for (int at = 0; at < 40; ++at) downloaded(root / ("deck-d" + std::to_string(at)), "0");
    for (int at = 0; at < 20; ++at) {
      // These carry the listing's version 1, while the `deck-` folders carry 0. Decks 0 to 19 have
      // both folders.
      downloaded(root / ("full-d" + std::to_string(at)), "1");
      downloaded(root / ("design-n" + std::to_string(at)), "");
    }
  }
  ~BusyChurch() { fs::remove_all(folder); }
};

void BM_LibraryBoardReload(benchmark::State& state) {
  // Declared first and so destroyed last: the files outlast the board that reads them.
  BusyChurch church;
  Platform::ManualMainQueue main;
  BrevaneLibrary::LibraryAPI api(
      std::make_shared<TestSupport::ScriptedWebAccount>("https://127.0.0.1:1/"),
      std::make_shared<Platform::CurlHttpSession>());
  const auto board =
      Studio::LibraryBoard::make(main, BrevaneLibrary::ContentLibrary("c1", api, church.folder));
  // `make` must already have filled the board, as nothing has called `reload` yet. After an error
  // the loop below runs no iterations, so a half-read library yields no timings.
  if (board->states->size() != 200 || board->deckSlides->size() != 20) {
    state.SkipWithError("the church folder does not read as made");
  }
  std::vector<double> microseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    board->reload();
    // The elapsed time is computed before `push_back` runs, so growth of the vector stays out of
    // the sample, though it counts in the library's own loop time.
    microseconds.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
// The unit applies to the library's own time columns; the samples above are in microseconds
// whatever is set here.
BENCHMARK(BM_LibraryBoardReload)->Unit(benchmark::kMillisecond);

}  // namespace
