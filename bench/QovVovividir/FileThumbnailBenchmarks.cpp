#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Thumbnail/FileThumbnail.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

// The files a church chooses, as large as they come from a camera or a presentation: a
// 1920 × 1080 picture as PNG and as JPEG, a second of 1080p H.264 video, a three-page deck.
struct ChosenFiles {
  ChosenFiles() {
    const std::string picture = (folder / "picture.png").string();
    TestSupport::runTool({"convert", "-size", "1920x1080", "plasma:", picture});
    TestSupport::runTool({"convert", picture, "-quality", "90", (folder / "picture.jpg").string()});
    TestSupport::runTool({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          "testsrc=s=1920x1080:d=1", "-pix_fmt", "yuv420p",
                          (folder / "clip.mp4").string()});
    TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  }
  TestSupport::TemporaryFolder folder;
};

const std::vector<std::string> names = {"picture.png", "picture.jpg", "clip.mp4", "deck.pdf"};

// The chosen list's large thumbnail, 400 × 225 points at scale 2, made of one file.
void BM_FileThumbnail(benchmark::State& state) {
  static const ChosenFiles files;
  const std::string& name = names[static_cast<std::size_t>(state.range(0))];
  const std::filesystem::path file = files.folder / name;
  state.SetLabel(name);
  for (auto _ : state) {
    Platform::Image::Ref thumbnail = Platform::fileThumbnail(file, 800, 450);
    if (!thumbnail) {
      state.SkipWithError("no thumbnail");
      break;
    }
    benchmark::DoNotOptimize(thumbnail);
  }
}
BENCHMARK(BM_FileThumbnail)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
