/*
 * Builds a private pipeline, loads it and turns its counters into one reading. A feed ticker
 * pushes prepared pictures into the renderer, whose live sink hands each program frame to the bus
 * and so to the recorder and both test encoders. `check` sets the order: warm up, take a snapshot,
 * wait, take another, then stop from the pictures' source towards the sinks. Late frames and drops
 * are differences between two readings, while the frame times and the encoders' verdict come from
 * the final state alone.
 */
#include "StreamEngine/Headroom/Check.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "OutputKit/Bus/ProgramBus.h"
#include "OutputKit/Encoder/EncoderLoad.h"
#include "OutputKit/Recorder/Recorder.h"
#include "Platform/Dispatch/CancellableSleep.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Power/SysfsThermalSource.h"
#include "Platform/Random/Uuid.h"
#include "Platform/Time/Date.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/HostTicker.h"
#include "StreamEngine/Headroom/MacHasFan.h"
#include "StreamEngine/Headroom/TestEncoders.h"
#include "StreamEngine/Headroom/TestLoad.h"

namespace StreamEngine::Headroom {

namespace {

namespace fs = std::filesystem;
using OutputKit::EncoderLoad;
using OutputKit::OutputSize;

// How long the recorder may take to finish its part before the check goes on without it.
constexpr double recorderWait = 15;

// The longest wait the clock's nanoseconds hold with room to spare: about 31 years.
constexpr double longestWait = 1e9;

// A wait that is not a positive number of seconds ends at once.
void sleep(double seconds, const Platform::Cancellation& cancellation) {
  // Written as a negation so that NaN returns here too; `seconds <= 0` would let it through to the
  // cast.
  if (!(seconds > 0)) return;
  // Without the cap, infinity or a huge value would overflow the integer nanoseconds; 1e9 s is
  // 1e18 ns, below the 64-bit limit of about 9.2e18.
  seconds = std::min(seconds, longestWait);
  Platform::sleepUnlessCancelled(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)),
      cancellation);
}

// The check's own pipeline, built in the order its parts depend on each other.
struct Pipeline {
  // Members are initialised in the order they are declared, not as listed here: `canvas` and
  // `renderTicker` must stay declared above `renderer`, and `canvas` above `recorder`, since those
  // take them.
  Pipeline(OutputSize size, const fs::path& testFolder,
           const std::optional<fs::path>& resourceFolder)
      : canvas(size.size()),
        renderTicker(std::make_shared<StreamBase::HostTicker>(false, "Tessary headroom render")),
        renderer(std::make_shared<RenderKit::Renderer>(
            canvas, StreamBase::FrameCadence::fps30, renderTicker,
            std::make_shared<RenderKit::CpuBackend>(),
            std::make_shared<InputKit::GraphicsDrawer>(
                std::nullopt, std::nullopt,
                InputKit::GraphicsDrawer::bundledWordsFont(resourceFolder)))),
        recorder(
            std::make_shared<OutputKit::Recorder>(recorderSettings(testFolder, canvas), nullptr)),
        loads{std::make_shared<EncoderLoad>(size),
              std::make_shared<EncoderLoad>(OutputSize::p1080)},
        bus(std::make_shared<OutputKit::ProgramBus>()),
        feedTicker(std::make_shared<StreamBase::HostTicker>(false, "Tessary headroom inputs")) {
    renderer->setPlan(TestLoad::plan(canvas), StreamBase::RenderTarget::live());
    // Only the recorder's token is kept, because only the recorder is detached one by one, in
    // `letGoOfRecorder`.
    recorderToken = bus->attach(recorder);
    for (const auto& load : loads) bus->attach(load);
    // The sink captures its own share of the bus rather than `this`, so it does not depend on the
    // pipeline's lifetime.
    renderer->attach(StreamBase::RenderTarget::live(), 0,
                     [bus = bus](const StreamBase::VideoFrame& frame) { bus->video(frame); });
  }

  // Static because it runs in the constructor's initialiser list, before the object is complete;
  // it takes the canvas as an argument for the same reason.
  static OutputKit::Recorder::Settings recorderSettings(const fs::path& testFolder,
                                                        StreamBase::CanvasSize canvas) {
    OutputKit::Recorder::Settings settings(testFolder, OutputKit::RecordingQuality::high,
                                           OutputKit::SoundQuality::high);
    settings.canvas = canvas;
    return settings;
  }

  // Every input shows another picture on each tick, and the four show four different ones.
  void feed(std::vector<Platform::PixelBuffer::Ref> pictures) {
    const auto inputs = TestLoad::inputs();
    for (const auto& input : inputs) renderer->health(StreamBase::InputHealth::receiving(), input);
    feedTicker->start(StreamBase::FrameCadence::fps30,
                      [renderer = renderer, inputs, pictures = std::move(pictures)](
                          std::int64_t tick, const Platform::MediaTime& time) {
                        // Also guards the remainder below, which would divide by zero with no
                        // pictures.
                        if (pictures.empty()) return;
                        const auto count = static_cast<std::int64_t>(pictures.size());
                        for (std::int64_t k = 0; k < TestLoad::inputCount; ++k) {
                          // With eight pictures, tick 5 gives the inputs pictures 5, 7, 1 and 3.
                          // The four differ as long as the count does not divide 2, 4 or 6; with
                          // four pictures, inputs 0 and 2 would share one.
                          const auto number = static_cast<std::size_t>((tick + 2 * k) % count);
                          renderer->video(StreamBase::VideoFrame{pictures[number], time},
                                          inputs[static_cast<std::size_t>(k)]);
                        }
                      });
  }

  // A running total since the start, so callers subtract two readings. It needs `recorder`, so it
  // must not be called after `letGoOfRecorder`, which may leave that empty.
  std::int64_t dropped() const {
    std::int64_t total = recorder->status().droppedPictures;
    for (const auto& load : loads) total += load->status().dropped;
    return total;
  }

  // A recorder still busy after its wait (a disk that hangs) is let go of on a thread of its
  // own, which waits for its end, so that the check can return.
  void letGoOfRecorder() {
    bus->detach(recorderToken);
    if (recorder->status().phase == OutputKit::Recorder::Phase::idle) return;
    // Moving the member out leaves the pipeline without a share, so its destructor cannot block on
    // the recorder; `mutable` is what lets the thread reset its captured share.
    std::thread([held = std::move(recorder)]() mutable {
      Platform::nameCurrentThread("Tessary headroom recorder end");
      held.reset();
    }).detach();
  }

  // After the renderer stopped and its last delivery ended, so that no sink call is left.
  bool encodersKeptUp() const {
    // Looks at the counts of the whole run, warm-up included, not at a difference.
    return std::ranges::all_of(loads,
                               [](const auto& load) { return encoderKeptUp(load->status()); });
  }

  const StreamBase::CanvasSize canvas;
  const std::shared_ptr<StreamBase::HostTicker> renderTicker;
  const std::shared_ptr<RenderKit::Renderer> renderer;
  // Not const like its neighbours, so that `letGoOfRecorder` can move it out.
  std::shared_ptr<OutputKit::Recorder> recorder;
  OutputKit::ProgramBus::Token recorderToken;
  // The first encodes at the checked size, the second at 1080p; checking 1080p therefore runs two
  // of the same size.
  const std::array<std::shared_ptr<EncoderLoad>, 2> loads;
  const std::shared_ptr<OutputKit::ProgramBus> bus;
  const std::shared_ptr<StreamBase::HostTicker> feedTicker;
};

}  // namespace

// From 10 late of 150 frames to 16 late of 450, the share is 6 * 100 / 300 = 2.
double lateShare(const RenderKit::RenderStats& before, const RenderKit::RenderStats& after) {
  const std::int64_t late = after.lateOrRepeated - before.lateOrRepeated;
  const std::int64_t frames = after.frames - before.frames;
  return static_cast<double>(late) * 100 / static_cast<double>(std::max<std::int64_t>(frames, 1));
}

Reading check(OutputSize size, double seconds, const fs::path& folder,
              const Platform::Cancellation& cancellation,
              const std::optional<fs::path>& resourceFolder) {
  // The fresh name keeps the final `remove_all` to what this check made, even when `folder` holds
  // other things.
  const fs::path testFolder = folder / ("tessary-headroom-" + Platform::newUuidText());
  std::error_code ignored;
  fs::create_directories(testFolder, ignored);

  Pipeline pipeline(size, testFolder, resourceFolder);
  (void)pipeline.recorder->start("Headroom check", 1, Platform::Date::now());
  // The pictures are made once, before the renderer starts, so that filling them is no part of the
  // measured load.
  pipeline.feed(TestLoad::pictures());
  pipeline.renderer->start();

  // For 10 s of measuring the warm-up is 2.5 s; from 20 s on it stays at 5 s.
  sleep(std::min(seconds * 0.25, 5.0), cancellation);
  const RenderKit::RenderStats before = pipeline.renderer->stats();
  const std::int64_t droppedBefore = pipeline.dropped();
  // When cancelled, the two snapshots may lie so close together that no frame falls between them,
  // which `lateShare` allows for.
  sleep(seconds, cancellation);
  const RenderKit::RenderStats after = pipeline.renderer->stats();

  // Each ticker is joined before the next step: first no more pictures reach the renderer, then no
  // program frame reaches the bus.
  pipeline.feedTicker->stop();
  pipeline.feedTicker->join();
  pipeline.renderer->stop();
  pipeline.renderTicker->join();
  // Read once the render thread has ended, so drops up to the last frame count, and before the
  // recorder may be given away.
  const std::int64_t droppedAfter = pipeline.dropped();
  pipeline.recorder->stopAndWait(recorderWait);
  pipeline.letGoOfRecorder();
  for (const auto& load : pipeline.loads) load->finish();
  fs::remove_all(testFolder, ignored);

  // The values follow the order of `Reading`'s fields; the first three are all doubles, so a swap
  // would still compile.
  return Reading{
      after.wall.median,
      after.wall.p99,
      lateShare(before, after),
      droppedAfter - droppedBefore,
      pipeline.encodersKeptUp(),
      Platform::SysfsThermalSource::system().thermalState(),
      macHasFan(),
  };
}

}  // namespace StreamEngine::Headroom
