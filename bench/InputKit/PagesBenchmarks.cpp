// Turning the pages of a deck on a 1920 × 1080 canvas: from showing the next page (drawn ahead)
// until its still reaches the sink, and a PDF page's first drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "Figures.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

using StreamBase::InputKey;

// Notes when each still arrives.
class TimedSink final : public StreamBase::InputSink {
 public:
  void video(const StreamBase::VideoFrame&, const InputKey&) override {}
  // Takes the time here rather than in the waiting thread, so waking that thread is not part of a
  // sample. The still itself is not looked at: an empty one counts as an arrival too.
  void still(const std::optional<StreamBase::VideoFrame>&, const InputKey&) override {
    const std::lock_guard hold(mutex_);
    arrived_ = std::chrono::steady_clock::now();
    ++count_;
    changed_.notify_all();
  }
  void health(const StreamBase::InputHealth&, const InputKey&) override {}

  // Returns the time of the latest still, which is that of number `count` only if no further one
  // has come in by then. There is no time limit, so a still that never arrives blocks the
  // benchmark.
  std::chrono::steady_clock::time_point waitForStill(int count) {
    std::unique_lock hold(mutex_);
    // Testing the running count means a still that came before this call is not missed: the wait
    // then ends at once.
    changed_.wait(hold, [&] { return count_ >= count; });
    return arrived_;
  }

 private:
  // Guards the arrival time and the count, which belong together and are read by the benchmark's
  // thread.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::chrono::steady_clock::time_point arrived_;
  int count_ = 0;
};

// Turns an operation with a completion callback into a blocking call. The operation must call back
// exactly once: without a call this waits forever, and a second call would make set_value throw.
void waitFor(const std::function<void(InputKit::Done)>& operation) {
  std::promise<void> done;
  operation([&] { done.set_value(); });
  done.get_future().wait();
}

void turnToAPageDrawnAhead(benchmark::State& state) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 400);
  const auto input = InputKit::PagesInput::make(
      InputKey{StreamBase::SourceID{"deck"}, 0},
      InputKit::PagesConfig::pdf(Platform::Url::fromFilePath(folder / "deck.pdf")),
      StreamBase::CanvasSize::hd);
  const auto sink = std::make_shared<TimedSink>();
  waitFor([&](InputKit::Done done) { input->start(sink, std::move(done)); });
  std::vector<double> samples;
  // Stands for the still that start brings, so the first turn waits for number 2. One still a turn
  // is expected; an extra one would end the next wait early.
  int stills = 1;
  int page = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    input->show(++page);
    const auto arrived = sink->waitForStill(++stills);
    samples.push_back(std::chrono::duration<double, std::milli>(arrived - start).count());
    // The next page is drawn ahead before the next turn, as an operator's pace allows.
    state.PauseTiming();
    // Starting again with the same sink serves as the wait for the drawing ahead. It lies outside
    // the sample, which ended when the still arrived.
    waitFor([&](InputKit::Done done) { input->start(sink, std::move(done)); });
    state.ResumeTiming();
  }
  waitFor([&](InputKit::Done done) { input->stop(std::move(done)); });
  InputKitBenchmarks::reportFigures(state, samples, "ms");
}

void firstDrawOfAPdfPage(benchmark::State& state) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 1);
  std::vector<double> samples;
  for (auto _ : state) {
    // A new input for each pass, so that no page drawn by an earlier input can be reused. Making
    // it and stopping it are outside the sample.
    const auto input = InputKit::PagesInput::make(
        InputKey{StreamBase::SourceID{"deck"}, 0},
        InputKit::PagesConfig::pdf(Platform::Url::fromFilePath(folder / "deck.pdf")),
        StreamBase::CanvasSize::hd);
    const auto sink = std::make_shared<TimedSink>();
    const auto start = std::chrono::steady_clock::now();
    waitFor([&](InputKit::Done done) { input->start(sink, std::move(done)); });
    // The still may come before or after start reports that it is done; the sample ends at the
    // sink's own time either way.
    const auto arrived = sink->waitForStill(1);
    samples.push_back(std::chrono::duration<double, std::milli>(arrived - start).count());
    waitFor([&](InputKit::Done done) { input->stop(std::move(done)); });
  }
  InputKitBenchmarks::reportFigures(state, samples, "ms");
}

// The 100 turns show pages 1 to 100 of a deck of 400. More iterations need a deck that still has a
// page for every turn.
BENCHMARK(turnToAPageDrawnAhead)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(firstDrawOfAPdfPage)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
