// The whole publish path through a real stream output: 300 moving program pictures at 1080p30
// into `video`, libx264 at 6 Mb/s in the output's session, the link's FLV bodies and RTMP
// chunks, and a loopback RTMP sink in this program that answers the publisher's commands and
// reads and discards the rest on a thread of its own. Figures: the process's CPU less the
// sink's, in cores per second of stream (budget 0.6), with one 1080p destination and with a
// 1080p and a 720p destination (two sessions); beside the first, the ffmpeg program encoding
// the same pictures with the same settings to a loopback sink, and the ratio (target 1.2).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPHandshake.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "OutputKit/Stream/RTMPReader.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "PublishRig.h"

namespace {

using OutputKit::AMF0;
using OutputKit::RTMPMessage;

using OutputKitBench::clockSeconds;
using OutputKitBench::pictureCount;
using OutputKitBench::publishWithFfmpeg;
using OutputKitBench::readAll;
using OutputKitBench::recordedPictures;
using OutputKitBench::streamSeconds;
using OutputKitBench::writeAll;

// A loopback RTMP ingest that takes every publisher: it answers the handshake, "connect",
// "createStream" and "publish", and throws everything else away. Each connection has a
// thread, whose CPU time is kept apart.
class DiscardingIngest {
 public:
  DiscardingIngest() {
    listener_ = OutputKitBench::loopbackListener(8, port_);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::lock_guard hold(lock_);
        readers_.emplace_back([this, connection] { serve(connection); });
      }
    });
  }
  ~DiscardingIngest() { (void)finish(); }

  int port() const { return port_; }
  // Takes no more connections, waits for those it has to end, and gives their readers' CPU
  // time.
  double finish() {
    if (listener_ >= 0) {
      ::shutdown(listener_, SHUT_RDWR);
      acceptor_.join();
      for (auto& reader : readers_) reader.join();
      ::close(listener_);
      listener_ = -1;
    }
    return cpu_.load();
  }

 private:
  void serve(int connection) {
    const double began = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::vector<std::uint8_t> hello(1 + OutputKit::RTMPHandshake::size);
    if (readAll(connection, hello.data(), hello.size())) {
      std::vector<std::uint8_t> answer(1 + 2 * OutputKit::RTMPHandshake::size, 0);
      answer[0] = 3;
      std::vector<std::uint8_t> echo(OutputKit::RTMPHandshake::size);
      if (writeAll(connection, answer.data(), answer.size()) &&
          readAll(connection, echo.data(), echo.size())) {
        take(connection);
      }
    }
    ::close(connection);
    cpu_.fetch_add(clockSeconds(CLOCK_THREAD_CPUTIME_ID) - began);
  }

  void take(int connection) {
    OutputKit::RTMPReader reader;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
      const ssize_t got = ::read(connection, buffer.data(), buffer.size());
      if (got <= 0) return;
      for (const RTMPMessage& message :
           reader.read(std::span(buffer.data(), static_cast<std::size_t>(got)))) {
        if (message.kind() != RTMPMessage::Kind::command) continue;
        const std::vector<AMF0> values = AMF0::decode(message.payload);
        if (values.size() < 2 || !values[0].string() || !values[1].number()) continue;
        const std::string name(*values[0].string());
        const double transaction = *values[1].number();
        std::vector<AMF0> reply;
        std::uint32_t stream = 0;
        if (name == "connect") {
          reply = {AMF0::string("_result"), AMF0::number(transaction), AMF0::null(),
                   AMF0::object({{"level", AMF0::string("status")},
                                 {"code", AMF0::string("NetConnection.Connect.Success")}})};
        } else if (name == "createStream") {
          reply = {AMF0::string("_result"), AMF0::number(transaction), AMF0::null(),
                   AMF0::number(1)};
        } else if (name == "publish") {
          reply = {AMF0::string("onStatus"), AMF0::number(transaction), AMF0::null(),
                   AMF0::object({{"level", AMF0::string("status")},
                                 {"code", AMF0::string("NetStream.Publish.Start")}})};
          stream = 1;
        } else {
          continue;
        }
        const OutputKit::Bytes chunks = RTMPMessage::command(reply, stream).chunks(128);
        if (!writeAll(connection, chunks.data(), chunks.size())) return;
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::mutex lock_;
  std::vector<std::thread> readers_;
  std::atomic<double> cpu_{0};
};

// The process's CPU per second of stream for the pictures through a stream output with one
// destination per size given; NAN when the stream did not start.
double publish(const std::vector<OutputKit::OutputSize>& sizes) {
  DiscardingIngest ingest;
  OutputKit::StreamOutput::Wiring wiring;
  wiring.monitors = {};
  OutputKit::StreamOutput::Settings settings(OutputKit::StreamQuality::standard);
  // Every picture is encoded and sent, however the machine is loaded.
  settings.realTime = false;
  std::map<std::string, std::string> keys;
  std::vector<OutputKit::StreamService> services;
  for (std::size_t n = 0; n < sizes.size(); ++n) {
    const std::string id = "d" + std::to_string(n);
    OutputKit::StreamService service(
        id, id, "rtmp://127.0.0.1:" + std::to_string(ingest.port()) + "/live", std::nullopt, false);
    service.largestSize = sizes[n];
    services.push_back(service);
    keys[id] = "key" + std::to_string(n);
  }
  const auto& pictures = recordedPictures();
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  const double before = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  {
    OutputKit::StreamOutput output(settings, OutputKit::StreamKeys::memory(keys), nullptr,
                                   std::move(wiring));
    if (!output.start(services, {}, StreamBase::CanvasSize(1920, 1080))) return NAN;
    // The publishers connect first; pictures before that would go nowhere.
    for (int tries = 0; tries < 5000; ++tries) {
      const auto status = output.status();
      const bool running =
          std::all_of(status.destinations.begin(), status.destinations.end(), [](const auto& row) {
            return row.state.kind() == OutputKit::OutputState::Case::running;
          });
      if (running) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::size_t n = 0; n < pictures.size(); ++n) {
      output.video({pictures[n], start.advanced(static_cast<double>(n) / 30)});
    }
    output.stopAndWait(60);
  }
  const double ingested = ingest.finish();
  return (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - before - ingested) / streamSeconds;
}

void streamOutputPublish(benchmark::State& state) {
  const auto& pictures = recordedPictures();
  if (pictures.size() != pictureCount) {
    state.SkipWithError("ffmpeg gave no test pictures");
    return;
  }
  const bool twoSizes = state.range(0) == 2;
  std::vector<OutputKit::OutputSize> sizes{OutputKit::OutputSize::p1080};
  if (twoSizes) sizes.push_back(OutputKit::OutputSize::p720);
  for (auto _ : state) {
    const double ours = publish(sizes);
    state.counters["cores"] = ours;
    if (!twoSizes) {
      const double theirs = publishWithFfmpeg(pictures);
      state.counters["ffmpeg_cores"] = theirs;
      state.counters["ratio"] = ours / theirs;
    }
  }
}
BENCHMARK(streamOutputPublish)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->ComputeStatistics("p99", p99);

}  // namespace
