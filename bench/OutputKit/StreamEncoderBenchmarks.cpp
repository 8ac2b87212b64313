// The stream encoders. Video: 300 recorded moving pictures (ffmpeg's testsrc2, 1920×1080 NV12)
// through the whole publish path: scaling where the encoder is smaller, encoding at 6 Mb/s,
// FLV body, RTMP chunks and a write to a loopback socket that a thread reads and discards.
// Figures: CPU per picture of that path (median, p99), the path's CPU in cores per second of
// stream (budget 0.6 at 1080p), and beside it in the same run the ffmpeg program encoding the
// same pictures with the same settings to a loopback sink, and the ratio (target 1.15).
// Sound: the sound encoder's CPU per second of program sound (budget 25 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "OutputKit/Encoder/SoundEncoder.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "PublishRig.h"

namespace {

using OutputKitBench::clockSeconds;
using OutputKitBench::DiscardingSink;
using OutputKitBench::pictureCount;
using OutputKitBench::publishWithFfmpeg;
using OutputKitBench::recordedPictures;
using OutputKitBench::streamSeconds;
using OutputKitBench::writeAll;

struct PublishFigures {
  std::vector<double> pictureSeconds;  // CPU of each picture's whole path
  double cores = NAN;                  // the path's CPU per second of stream
};

PublishFigures publish(const std::vector<Platform::PixelBuffer::Ref>& pictures, int outputHeight) {
  PublishFigures figures;
  DiscardingSink sink;
  const int socket = sink.connect();
  const double before = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  std::uint32_t timestamp = 0;
  const auto send = [&](OutputKit::Bytes body) {
    const OutputKit::RTMPMessage message(OutputKit::RTMPMessage::Kind::video, 1, timestamp,
                                         std::move(body));
    const OutputKit::Bytes chunks = message.chunks(4096);
    writeAll(socket, chunks.data(), chunks.size());
  };
  auto encoder = OutputKit::VideoEncoder::make(
      {outputHeight * 16 / 9, outputHeight}, outputHeight == 1080 ? 6'000'000 : 3'000'000,
      [&](std::optional<OutputKit::StreamPacket> packet, OutputKit::SharedBytes configuration) {
        if (configuration) send(OutputKit::FLVBody::videoConfiguration(*configuration));
        if (packet) send(OutputKit::FLVBody::video(*packet->data, packet->kind.keyframe()));
      });
  if (!encoder) return figures;
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    timestamp = static_cast<std::uint32_t>(n * 1000 / 30);
    const double began = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    (*encoder)->encode({pictures[n], start.advanced(static_cast<double>(n) / 30)}, false);
    figures.pictureSeconds.push_back(clockSeconds(CLOCK_THREAD_CPUTIME_ID) - began);
  }
  encoder->reset();
  ::close(socket);
  const double reader = sink.finish();
  figures.cores = (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - before - reader) / streamSeconds;
  return figures;
}

double median(std::vector<double> figures) {
  if (figures.empty()) return NAN;
  std::ranges::sort(figures);
  return figures[figures.size() / 2];
}

void publishPictures(benchmark::State& state) {
  const auto& pictures = recordedPictures();
  if (pictures.size() != pictureCount) {
    state.SkipWithError("ffmpeg gave no test pictures");
    return;
  }
  const int outputHeight = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const PublishFigures ours = publish(pictures, outputHeight);
    state.counters["picture_ms_median"] = median(ours.pictureSeconds) * 1000;
    state.counters["picture_ms_p99"] = p99(ours.pictureSeconds) * 1000;
    state.counters["cores"] = ours.cores;
    if (outputHeight == 1080) {
      const double theirs = publishWithFfmpeg(pictures);
      state.counters["ffmpeg_cores"] = theirs;
      state.counters["ratio"] = ours.cores / theirs;
    }
  }
}
BENCHMARK(publishPictures)
    ->Arg(1080)
    ->Arg(720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->ComputeStatistics("p99", p99);

// One second of program sound a round: 100 blocks of a tone over soft noise.
void encodeSound(benchmark::State& state) {
  auto encoder = OutputKit::SoundEncoder::make(128'000);
  if (!encoder) {
    state.SkipWithError("no sound encoder");
    return;
  }
  std::vector<StreamBase::AudioBlock> blocks;
  std::uint32_t noise = 1;
  for (int n = 0; n < 100; ++n) {
    StreamBase::AudioBlock::Samples samples{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      const double frame = static_cast<double>(n * 480 + static_cast<int>(i / 2));
      samples[i] = static_cast<float>(0.3 * std::sin(frame * 0.0576) +
                                      0.05 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5));
    }
    blocks.emplace_back(samples, Platform::MediaTime::invalid());
  }
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  std::int64_t block = 0;
  for (auto _ : state) {
    for (int n = 0; n < 100; ++n, ++block) {
      StreamBase::AudioBlock next = blocks[static_cast<std::size_t>(n)];
      next.time = start.advanced(static_cast<double>(block) / 100);
      benchmark::DoNotOptimize(encoder->encode(next));
    }
  }
}
BENCHMARK(encodeSound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(10)
    ->ComputeStatistics("p99", p99);

}  // namespace
