// Bringing a 1080p HDR picture of a phone's video to SDR BT.709 on the file input's queue: the
// time a picture takes, the allocations it makes, and how far the result lies from ffmpeg's
// zimg and tonemap filter on the same curve and peak, for HLG and for PQ.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "InputKit/Contract/ColourFix.h"
#include "Platform/Container/PictureReader.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "Support/HdrClips.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::ColourFix;
using Platform::PixelBuffer;

struct Measured {
  PixelBuffer::Ref picture;  // the clip's first picture, as the reader gives it
  std::string reference;     // ffmpeg's SDR picture of it, as packed NV12
};

// A 1080p clip of the transfer function whose white reaches `candelas`, its first picture and
// ffmpeg's conversion of it for light reaching `peak`.
Measured measured(const std::string& transfer, double candelas, const std::string& x265,
                  double peak) {
  static const TestSupport::TemporaryFolder folder;
  const auto clip = folder / (transfer + ".mp4");
  const auto expected = folder / (transfer + ".nv12");
  const TestSupport::HdrClip made = TestSupport::hdrClip("1920x1080", transfer, candelas, x265);
  const std::string ffmpeg = std::string(TESSARY_FFMPEG) + " -v error -y -nostdin ";
  if (std::system(
          (ffmpeg + made.inputs + " " + made.codecs + " '" + clip.string() + "'").c_str()) != 0 ||
      std::system((ffmpeg + TestSupport::sdrReferenceInput(clip.string()) + " -frames:v 1 -vf " +
                   TestSupport::sdrReference(peak) + " -f rawvideo '" + expected.string() + "'")
                      .c_str()) != 0) {
    return {};
  }
  auto reader = Platform::PictureReader::open(clip, Platform::MediaTime::make(0, 1));
  if (!reader) return {};
  auto first = (*reader)->next();
  if (!first || !*first) return {};
  std::error_code error;
  const auto size = std::filesystem::file_size(expected, error);
  if (error) return {};
  std::string reference(size, '\0');
  std::ifstream(expected, std::ios::binary)
      .read(reference.data(), static_cast<std::streamsize>(size));
  return {(**first).pixels, reference};
}

void toneMap(benchmark::State& state, const Measured& clip) {
  if (!clip.picture || clip.reference.empty()) {
    state.SkipWithError("ffmpeg did not make the clip or its reference");
    return;
  }
  ColourFix fix;
  PixelBuffer::Ref fixed = fix.rec709(clip.picture);  // the converter is made for the format
  if (!fixed) {
    state.SkipWithError("the conversion failed");
    return;
  }
  state.counters["largest_difference_to_ffmpeg_codes"] =
      TestSupport::largestNv12Difference(*fixed, clip.reference);
  fixed.reset();
  std::vector<double> samples;
  samples.reserve(1 << 16);
  const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fixed = fix.rec709(clip.picture);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fixed);
    fixed.reset();
    if (samples.size() < samples.capacity()) {
      samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  const TestSupport::ThreadAllocations made =
      TestSupport::ThreadAllocations::current().since(before);
  state.counters["allocations_per_picture"] =
      static_cast<double>(made.allocations) / static_cast<double>(state.iterations());
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}

void toneMapAnHlgHdPicture(benchmark::State& state) {
  static const Measured clip = measured("arib-std-b67", 1000, "", 10);
  toneMap(state, clip);
}
BENCHMARK(toneMapAnHlgHdPicture)->Unit(benchmark::kMillisecond)->MinTime(3);

void toneMapAPqHdPicture(benchmark::State& state) {
  static const Measured clip = measured("smpte2084", 800, "max-cll=800,300", 8);
  toneMap(state, clip);
}
BENCHMARK(toneMapAPqHdPicture)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
