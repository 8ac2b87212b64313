// The library board reads the cached listings on the main queue at every reload: four unchanged
// listings of about 2 MB each, answered from the memo ("median_us" and "p99_us" of the single
// calls), beside the cold read that decodes all four files.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../HealthWatch/CallFigures.h"
#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Http/CurlHttpSession.h"

namespace {

using BrevaneLibrary::ContentLibrary;

// An answer of about 2 MB: the head, then entries made by `entry` until the size is reached.
template <class Entry>
std::string listing(const std::string& head, const std::string& member, Entry entry) {
  std::string text = "{" + head + "\"" + member + "\":[";
  for (int index = 0; text.size() < 2'000'000; ++index) {
    if (index > 0) text += ',';
    text += entry(std::to_string(index));
  }
  return text + "]}";
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class NoAccount final : public BrevaneWeb::WebAccount {
 public:
  std::string webURL() const override { return "https://127.0.0.1:1/"; }
  BrevaneWeb::WebResult<std::string> accessToken(bool, const Platform::Cancellation&) override {
    return BrevaneWeb::failedWith(BrevaneWeb::Problem::signedOut);
  }
};

// A church folder with four big listings, removed when the benchmark ends.
struct BigChurch {
  std::filesystem::path folder =
      std::filesystem::current_path() / ("bench-library-" + std::to_string(::getpid()));
  BrevaneLibrary::LibraryAPI api{std::make_shared<NoAccount>(),
                                 std::make_shared<Platform::CurlHttpSession>()};

  BigChurch() {
    const auto root = folder / "c1";
    std::filesystem::create_directories(root);
    write(
        root / "tolvaras.json", listing("\"version\":\"t1\",", "packs", [](const std::string& n) {
          return R"({"slug":"pack-)" + n + R"(","name":"Series )" + n +
                 R"(","built_at":"2026-12-01T10:00:00Z","slide_count":12,"thumbnail_url":"https://cdn.example/packs/)" +
                 n + R"(.png"})";
        }));
    write(
        root / "backgrounds.json",
        listing("\"version\":\"g1\",", "backgrounds", [](const std::string& n) {
          return R"({"slug":"bg-)" + n + R"(","title":"Background )" + n +
                 R"(","published_at":"2026-11-30","category":"nature","tags":["calm","blue"],"pack":"p1","thumbnail_url":"https://cdn.example/bg/)" +
                 n + R"(.jpg","still1080_bytes":1234567})";
        }));
    write(root / "slides.json",
          listing("\"version\":\"s1\",\"time_zone\":\"America/Chicago\",", "decks",
                  [](const std::string& n) {
                    return R"({"id":"deck-)" + n + R"(","title":"Sermon )" + n +
                           R"(","service_date":"2026-12-20","approval":"approved","version":)" + n +
                           R"(,"slide_count":30,"full_screen_ready":true})";
                  }));
    write(root / "designs.json",
          listing("\"version\":\"n1\",", "designs", [](const std::string& n) {
            return R"({"id":"design-)" + n + R"(","title":"Welcome )" + n +
                   R"(","thumbnail_url":"https://cdn.example/designs/)" + n + R"(.png"})";
          }));
  }
  ~BigChurch() { std::filesystem::remove_all(folder); }
};

// One read of the cached listings, in microseconds.
double timedRead(const ContentLibrary& library) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(library.cached());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_CachedUnchanged(benchmark::State& state) {
  BigChurch church;
  const ContentLibrary library("c1", church.api, church.folder);
  if (!library.cached().slides) state.SkipWithError("the listings do not read");
  std::vector<double> microseconds;
  for (auto _ : state) {
    microseconds.push_back(timedRead(library));
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
BENCHMARK(BM_CachedUnchanged);

void BM_CachedCold(benchmark::State& state) {
  BigChurch church;
  std::vector<double> microseconds;
  for (auto _ : state) {
    // A new library starts with an empty memo: all four files are read and decoded.
    const ContentLibrary library("c1", church.api, church.folder);
    microseconds.push_back(timedRead(library));
  }
  HealthWatchBench::reportFigures(state, std::move(microseconds));
}
BENCHMARK(BM_CachedCold)->Unit(benchmark::kMillisecond);

}  // namespace
