// The RTMP wire on the destination queue: cutting a 100 kB picture into 4096-byte chunks
// (budget 15 µs), reading it back (30 µs), and the AMF0 of "connect" and of the metadata
// (2 µs each way).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "OutputKit/Stream/RTMPMetadata.h"
#include "OutputKit/Stream/RTMPReader.h"

namespace {

using OutputKit::AMF0;
using OutputKit::RTMPMessage;

// Google Benchmark passes one figure per repetition, not per iteration, so this is the percentile
// of the repetitions' averages. With 20 figures the index is 20 * 99 / 100 = 19, the largest. The
// empty case returns first because size() - 1 would wrap around at zero.
double p99(const std::vector<double>& figures) {
  if (figures.empty()) return 0;
  std::vector<double> sorted = figures;
  std::ranges::sort(sorted);
  return sorted[std::min(sorted.size() * 99 / 100, sorted.size() - 1)];
}

// Built on the first call and then shared by reference, so later rounds don't pay for filling the
// 100,000 bytes.
const RTMPMessage& picture() {
  static const RTMPMessage message(RTMPMessage::Kind::video, 1, 123'456,
                                   OutputKit::Bytes(100'000, 0x5A));
  return message;
}

std::vector<AMF0> connect() {
  return {AMF0::string("connect"), AMF0::number(1),
          AMF0::object({{"app", AMF0::string("live2")},
                        {"type", AMF0::string("nonprivate")},
                        {"flashVer", AMF0::string("FMLE/3.0 (compatible; Tessary)")},
                        {"tcUrl", AMF0::string("rtmps://a.rtmp.example:443/live2")}})};
}

void chunkAPicture(benchmark::State& state) {
  // At 4096 bytes a chunk the payload makes 25 chunks: 24 full ones (98,304 bytes) and a last one
  // of 1,696.
  for (auto _ : state) benchmark::DoNotOptimize(picture().chunks(4096));
}
BENCHMARK(chunkAPicture)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

void readAPictureBack(benchmark::State& state) {
  const OutputKit::Bytes wire = picture().chunks(4096);
  // An RTMP receiver assumes chunks of 128 bytes until told otherwise, so this message is itself
  // cut at 128 and must be read before `wire`.
  const OutputKit::Bytes setSize =
      RTMPMessage::control(RTMPMessage::Kind::setChunkSize, 4096).chunks(128);
  for (auto _ : state) {
    state.PauseTiming();
    // A new reader each round starts from the default chunk size again; making it and feeding it
    // `setSize` stay off the clock, while its destruction at the end of the round is timed.
    OutputKit::RTMPReader reader;
    reader.read(setSize);
    state.ResumeTiming();
    benchmark::DoNotOptimize(reader.read(wire));
  }
}
BENCHMARK(readAPictureBack)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

void encodeConnect(benchmark::State& state) {
  // Built ahead of the loop, so the rounds time the encoding alone.
  const auto values = connect();
  for (auto _ : state) benchmark::DoNotOptimize(AMF0::encode(values));
}
BENCHMARK(encodeConnect)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

void decodeConnect(benchmark::State& state) {
  const auto bytes = AMF0::encode(connect());
  for (auto _ : state) benchmark::DoNotOptimize(AMF0::decode(bytes));
}
BENCHMARK(decodeConnect)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

void encodeMetadata(benchmark::State& state) {
  const OutputKit::RTMPDescription description{1920, 1080, 6'000'000, 128'000, true};
  for (auto _ : state) benchmark::DoNotOptimize(OutputKit::metadataPayload(description));
}
BENCHMARK(encodeMetadata)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

void decodeMetadata(benchmark::State& state) {
  const auto bytes = OutputKit::metadataPayload({1920, 1080, 6'000'000, 128'000, true});
  for (auto _ : state) benchmark::DoNotOptimize(AMF0::decode(bytes));
}
BENCHMARK(decodeMetadata)->Unit(benchmark::kMicrosecond)->ComputeStatistics("p99", p99);

}  // namespace
