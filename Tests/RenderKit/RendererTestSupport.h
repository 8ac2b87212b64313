#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeGraphicDrawer.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/ManualTicker.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace RendererTesting {

using Platform::MediaTime;

// A host clock that moves only when told to; the wall clock keeps a fixed distance from it.
class FakeClock {
 public:
  explicit FakeClock(MediaTime start) : nanoseconds_(start.value) {}

  void set(MediaTime time) { nanoseconds_ = time.value; }
  void advance(double seconds) { nanoseconds_ += static_cast<std::int64_t>(seconds * 1e9); }
  MediaTime now() const {
    return MediaTime::make(nanoseconds_.load(), MediaTime::nanosecondTimescale);
  }

  RenderKit::RenderClock clock() {
    return {[this] {
      const MediaTime host = now();
      return RenderKit::RenderClock::Reading{host, Platform::Date{700'000'000 + host.seconds()}};
    }};
  }

 private:
  std::atomic<std::int64_t> nanoseconds_;
};

// Draws nothing but a mark: the first byte of every picture it draws is its draw count (modulo
// 256), so tests can tell pictures apart. A live drawing on the thread that made the backend
// (the test's, which runs the manual ticker) takes `seconds` on the fake clock. It returns `gpu`
// seconds, or none while `fails`. With `recording` it keeps what it was asked to draw.
class FakeBackend final : public RenderKit::DrawBackend {
 public:
  struct Call {
    RenderKit::DrawPriority priority;
    std::int64_t width;
    std::int64_t height;
    std::size_t quads;
    bool over;
    bool grain;
    std::thread::id thread;
    std::uint8_t mark;
  };

  explicit FakeBackend(FakeClock& clock) : clock_(clock), owner_(std::this_thread::get_id()) {}

  std::optional<double> draw(const RenderKit::DrawList& list, StreamBase::CanvasSize,
                             Platform::PixelBuffer& into, RenderKit::DrawPriority priority,
                             RenderKit::DrawScratch&) override {
    const auto mark = static_cast<std::uint8_t>(++draws_);
    into.plane(0).data[0] = mark;
    if (priority == RenderKit::DrawPriority::live && std::this_thread::get_id() == owner_) {
      clock_.advance(seconds);
    }
    if (recording) {
      // The fake's own bookkeeping, inside the render thread's real-time section.
      const TestSupport::AllowAllocations keeping;
      const std::lock_guard guard(lock_);
      calls_.push_back({priority, into.width(), into.height(), list.quads.size(),
                        list.over.has_value(), list.grain, std::this_thread::get_id(), mark});
    }
    if (fails) return std::nullopt;
    return gpu.load();
  }

  std::vector<Call> calls() const {
    const std::lock_guard guard(lock_);
    return calls_;
  }
  std::int64_t draws() const { return draws_; }

  std::atomic<double> seconds{0.002};
  std::atomic<double> gpu{0.001};
  std::atomic<bool> fails{false};
  std::atomic<bool> recording{true};

 private:
  FakeClock& clock_;
  const std::thread::id owner_;
  std::atomic<std::int64_t> draws_{0};
  mutable std::mutex lock_;
  std::vector<Call> calls_;
};

// A scheduler that refuses or grants real-time scheduling as a test says, and counts requests.
struct FakeScheduler {
  static inline std::atomic<int> answer{EPERM};
  static inline std::atomic<int> requests{0};

  static int schedule(int, int) {
    ++requests;
    return answer;
  }
  static void reset(int to) {
    answer = to;
    requests = 0;
  }
};

// A lower third of that name.
inline StreamBase::Graphic words(const std::string& text) {
  return RenderKitTesting::lowerThird(text);
}

inline StreamBase::Draw drawOf(StreamBase::DrawSource source, StreamBase::PixelRect box) {
  return StreamBase::Draw{std::move(source), box, std::nullopt, StreamBase::Fit::stretch,
                          std::nullopt,      1.0, std::nullopt, false};
}

// Waits for a condition that another thread makes true, up to a generous limit.
template <class Condition>
bool eventually(Condition condition, std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A renderer on a manual ticker, a fake clock and a fake backend, with previews drawn on the
// render thread unless a test starts it otherwise. `tick` sets the clock to the next frame's
// time and delivers that frame.
struct Studio {
  static RenderKit::Renderer::Settings quiet() {
    RenderKit::Renderer::Settings settings;
    settings.realTime = false;
    return settings;
  }

  // `drawing` draws the pictures in place of the fake backend when given.
  explicit Studio(RenderKit::Renderer::Settings settings = quiet(),
                  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd,
                  std::shared_ptr<RenderKit::DrawBackend> drawing = nullptr)
      : clock(epoch),
        ticker(std::make_shared<StreamBase::ManualTicker>(epoch)),
        backend(std::make_shared<FakeBackend>(clock)),
        drawer(std::make_shared<RenderKitTesting::FakeGraphicDrawer>()),
        renderer(canvas, cadence, ticker, drawing ? drawing : backend, drawer, settings,
                 clock.clock(), &FakeScheduler::schedule) {
    FakeScheduler::reset(EPERM);
  }
  // Graphics still held would keep the renderer's graphics queue from ever finishing.
  ~Studio() { drawer->release(); }

  MediaTime frameTime(std::int64_t n) const { return cadence.time(n, epoch); }

  // Delivers frames until `count` more have been ticked.
  void tick(std::int64_t count = 1) {
    for (std::int64_t k = 0; k < count; ++k) {
      clock.set(frameTime(next));
      ticker->advance(1);
      ++next;
    }
  }
  // The next tick gets index `n`: the frames between are missed.
  void skipTo(std::int64_t n) {
    ticker->skip(n);
    next = n;
  }
  void start(bool previewsInline = true) {
    renderer.start(previewsInline);
    next = 0;
  }

  const MediaTime epoch = MediaTime::make(5'000'000'000'000, MediaTime::nanosecondTimescale);
  const StreamBase::FrameCadence cadence = StreamBase::FrameCadence::fps30;
  FakeClock clock;
  std::shared_ptr<StreamBase::ManualTicker> ticker;
  std::shared_ptr<FakeBackend> backend;
  std::shared_ptr<RenderKitTesting::FakeGraphicDrawer> drawer;
  RenderKit::Renderer renderer;
  std::int64_t next = 0;
};

// A sink or callback of the test's that keeps what it gets: its allocations are the test's own
// bookkeeping inside the render thread's real-time section, not the renderer's.
template <class Body>
auto keeping(Body body) {
  return [body = std::move(body)](auto&&... arguments) {
    const TestSupport::AllowAllocations allow;
    body(std::forward<decltype(arguments)>(arguments)...);
  };
}

// Everything a sink received, in order. Keeping it is the test's own bookkeeping inside the
// render thread's real-time section.
struct Received {
  RenderKit::Renderer::Sink sink() {
    return keeping([this](const StreamBase::VideoFrame& frame) {
      const std::lock_guard guard(lock);
      frames.push_back(frame);
    });
  }
  std::vector<StreamBase::VideoFrame> all() {
    const std::lock_guard guard(lock);
    return frames;
  }

  std::mutex lock;
  std::vector<StreamBase::VideoFrame> frames;
};

inline int markOf(const StreamBase::VideoFrame& frame) { return frame.pixels->plane(0).data[0]; }

// Waits until the renderer's graphics queue has run everything handed to it so far, the work
// that work queued in turn included: twice, a scene plan with a graphic of its own is handed
// over and its preparation awaited.
inline void settleGraphics(Studio& studio) {
  static std::atomic<int> round{0};
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t before = studio.drawer->preparations();
    const std::string name = "settle " + std::to_string(++round);
    StreamBase::RenderPlan plan;
    plan.draws = {drawOf(words(name), {0, 0, 16, 16})};
    studio.renderer.setPlan(plan, StreamBase::RenderTarget::scene(StreamBase::SceneID(name)));
    EXPECT_TRUE(eventually([&] { return studio.drawer->preparations() > before; }));
    studio.renderer.forget(StreamBase::RenderTarget::scene(StreamBase::SceneID(name)));
  }
}

// A small tagged picture of an input, stamped now.
inline void deliverPicture(Studio& studio, const StreamBase::InputKey& key, std::int64_t width = 64,
                           std::int64_t height = 36) {
  studio.renderer.video(
      {RenderKit::PixelBuffers::make(width, height, Platform::PixelFormat::yuv420VideoRange),
       studio.clock.now()},
      key);
}

// The draw calls the test's own thread made of one priority.
inline std::vector<FakeBackend::Call> callsHere(const FakeBackend& backend,
                                                RenderKit::DrawPriority priority) {
  std::vector<FakeBackend::Call> calls;
  for (const FakeBackend::Call& call : backend.calls()) {
    if (call.thread == std::this_thread::get_id() && call.priority == priority) {
      calls.push_back(call);
    }
  }
  return calls;
}

}  // namespace RendererTesting
