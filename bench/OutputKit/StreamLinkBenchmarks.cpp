// One 30 kB picture offered to a publishing stream link, on the link's queue: its timestamp,
// the FLV body, the chunks of 4096 bytes and the hand-over to the connection. The budget is
// 20 µs on one core. The connection is the tests' scripted RTMP server, told to keep nothing
// once publishing has begun, so that only the link's and the publisher's work is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "OutputKit/RTMP/FakeRtmpServer.h"
#include "OutputKit/Stream/StreamLink.h"
#include "Percentile.h"
#include "Platform/Dispatch/ManualMainQueue.h"

namespace {

using namespace OutputKit;

void offerAPicture(benchmark::State& state) {
  Platform::ManualMainQueue queue;
  const Platform::MediaTime zero = queue.now();
  const SharedBytes avcC = shareBytes({0x01, 0x64, 0x00, 0x1F, 0xFF, 0xE1});
  auto server = std::make_shared<FakeRtmpServer>(queue);
  StreamLink::Hooks hooks{[&] { return std::optional(zero); },
                          [&] {
                            return StreamConfiguration{avcC, StreamBase::CanvasSize(1920, 1080)};
                          },
                          [] { return std::int64_t{6'000'000}; }, [] {},
                          [](const StreamLink::Record&) {}};
  LinkConnections connections = [&](const RTMPAddress&, const std::optional<Bytes>&,
                                    Platform::TaskQueue&) {
    return std::shared_ptr<Platform::Connection>(server);
  };
  StreamLink link(StreamService("bench", "Bench", "rtmp://127.0.0.1/live", std::nullopt, false),
                  StreamKeys::memory({{"bench", "key"}}), hooks, {true, 1, true},
                  {&queue, rtmpPublishers(connections), {}});
  link.start();
  queue.runUntilIdle();
  server->grantPublishing();
  server->keeps = false;
  if (link.published().state != OutputState::running()) state.SkipWithError("not publishing");

  const SharedBytes picture = shareBytes(Bytes(30'000, 0x5A));
  link.offer({StreamPacket::Kind::video(true), picture, zero.advanced(1)}, avcC);
  queue.runUntilIdle();
  double seconds = 1;
  for (auto _ : state) {
    seconds += 1.0 / 30;
    link.offer({StreamPacket::Kind::video(false), picture, zero.advanced(seconds)}, nullptr);
    queue.runUntilIdle();
  }
  // Every picture went to the connection.
  link.tick();
  queue.runUntilIdle();
  const DestinationStatus row = link.published();
  if (row.droppedPictures != 0 || row.sentLastSecond < 30'000 * state.iterations()) {
    state.SkipWithError("pictures did not reach the connection");
  }
}
BENCHMARK(offerAPicture)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p99", p99);

}  // namespace
