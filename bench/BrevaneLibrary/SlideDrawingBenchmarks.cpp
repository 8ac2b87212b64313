// One full-screen slide: a 16:9 vector page drawn into a 1920 × 1080 picture and saved as PNG,
// as a deck's download does for each of its pages (off the live path, on one core). Reports the
// median and the 99th percentile (nearest rank) of the single drawings as "median_ms" and
// "p99_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BrevaneLibrary/SlideDrawing.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

void drawOneWidePage(benchmark::State& state) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeBandedDeck(folder / "deck.pdf", {{1920, 1080}});
  const std::string pdf = *Platform::readWholeFile(folder / "deck.pdf");
  std::filesystem::create_directory(folder / "slides");
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto drawn =
        BrevaneLibrary::drawSlides(pdf, 1, folder / "slides", Platform::PosixFileSystem::shared());
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (!drawn) state.SkipWithError("the page was not drawn");
  }
  std::ranges::sort(milliseconds);
  const auto at = [&](std::size_t percent) {
    return milliseconds[std::min(milliseconds.size() * percent / 100, milliseconds.size() - 1)];
  };
  state.counters["median_ms"] = at(50);
  state.counters["p99_ms"] = at(99);
}
BENCHMARK(drawOneWidePage)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
