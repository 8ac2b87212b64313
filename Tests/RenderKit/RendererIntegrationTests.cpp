// A real run: the host ticker drives the renderer at 30 frames a second for ten seconds, the
// processor backend draws a camera picture with a lower third, and a sink writes every programme
// picture into a YUV4MPEG2 file that ffprobe must read back.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Media/PixelBufferPool.h"
#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/HostTicker.h"
#include "Support/RealTimeHolds.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::MediaTime;
using StreamBase::VideoFrame;

constexpr int pictures = 300;

// Stands in for the inputs' drawer of graphics, which is not part of this module: every graphic
// is a band of white at 80 %.
class FakeBandDrawer final : public StreamBase::GraphicDrawer {
 public:
  StreamBase::GraphicLook look(const StreamBase::Graphic&, const StreamBase::FrameTime&) override {
    return {0, std::nullopt};
  }
  void prepare(const std::vector<StreamBase::Graphic>&, StreamBase::CanvasSize) override {}
  Platform::PixelBuffer::Ref draw(const StreamBase::Graphic&, std::int64_t, std::int64_t width,
                                  std::int64_t height, StreamBase::CanvasSize) override {
    auto pixels = RenderKit::PixelBuffers::make(width, height, Platform::PixelFormat::bgra);
    if (!pixels) return nullptr;
    const Platform::PixelPlane& plane = pixels->plane(0);
    std::memset(plane.data, 204, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
    return pixels;
  }
};

StreamBase::Draw drawOf(StreamBase::DrawSource source, StreamBase::PixelRect box) {
  return StreamBase::Draw{std::move(source), box, std::nullopt, StreamBase::Fit::stretch,
                          std::nullopt,      1.0, std::nullopt, false};
}

// Writes programme pictures into a YUV4MPEG2 file on a thread of its own, so the render thread
// only hands them over. The hand-over holds at most `capacity` pictures (more than a second's,
// fewer than the programme pool's 58); the writer turns the '420v' chroma plane into the
// file's two chroma planes.
class Y4mWriter {
 public:
  static constexpr std::size_t capacity = 48;

  explicit Y4mWriter(const std::filesystem::path& path) : file_(path, std::ios::binary) {
    thread_ = std::thread([this] { write(); });
  }
  ~Y4mWriter() { finish(); }

  // On the render thread: takes no memory, waits for nothing.
  void take(const VideoFrame& frame) {
    const std::lock_guard guard(lock_);
    if (taken_ == pictures) return;
    if (count_ == capacity) {
      ++dropped_;
      return;
    }
    ring_[(first_ + count_) % capacity] = frame;
    ++count_;
    ++taken_;
    ready_.notify_one();
  }

  void finish() {
    {
      const std::lock_guard guard(lock_);
      finishing_ = true;
    }
    ready_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  bool waitForAll(std::chrono::seconds limit) {
    std::unique_lock guard(lock_);
    return done_.wait_for(guard, limit, [this] { return written_ == pictures; });
  }

  int dropped() {
    const std::lock_guard guard(lock_);
    return dropped_;
  }
  bool risingStamps() {
    const std::lock_guard guard(lock_);
    return rising_;
  }

 private:
  void write() {
    std::optional<MediaTime> previous;
    std::vector<std::uint8_t> chroma;
    for (;;) {
      VideoFrame frame{nullptr, {}};
      {
        std::unique_lock guard(lock_);
        ready_.wait(guard, [this] { return count_ > 0 || finishing_; });
        if (count_ == 0) return;
        frame = std::move(ring_[first_]);
        first_ = (first_ + 1) % capacity;
        --count_;
      }
      const Platform::PixelBuffer& pixels = *frame.pixels;
      const std::int64_t width = pixels.width();
      const std::int64_t height = pixels.height();
      if (!previous) {
        file_ << "YUV4MPEG2 W" << width << " H" << height << " F30:1 Ip A1:1 C420jpeg\n";
      }
      file_ << "FRAME\n";
      const Platform::PixelPlane& luma = pixels.plane(0);
      for (std::int64_t row = 0; row < height; ++row) {
        file_.write(reinterpret_cast<const char*>(
                        luma.data + row * static_cast<std::int64_t>(luma.bytesPerRow)),
                    width);
      }
      const Platform::PixelPlane& both = pixels.plane(1);
      const std::int64_t half = (width + 1) / 2;
      chroma.resize(static_cast<std::size_t>(2 * half * both.rows));
      for (std::int64_t row = 0; row < both.rows; ++row) {
        const std::uint8_t* source = both.data + row * static_cast<std::int64_t>(both.bytesPerRow);
        for (std::int64_t x = 0; x < half; ++x) {
          chroma[static_cast<std::size_t>(row * half + x)] = source[2 * x];
          chroma[static_cast<std::size_t>((both.rows + row) * half + x)] = source[2 * x + 1];
        }
      }
      file_.write(reinterpret_cast<const char*>(chroma.data()),
                  static_cast<std::streamsize>(chroma.size()));
      const std::lock_guard guard(lock_);
      if (previous && !(frame.time > *previous)) rising_ = false;
      previous = frame.time;
      if (++written_ == pictures) {
        file_.flush();
        done_.notify_all();
      }
    }
  }

  std::ofstream file_;
  std::mutex lock_;
  std::condition_variable ready_;
  std::condition_variable done_;
  std::array<VideoFrame, capacity> ring_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  int taken_ = 0;
  int written_ = 0;
  int dropped_ = 0;
  bool rising_ = true;
  bool finishing_ = false;
  std::thread thread_;
};

// A camera delivering 1920 × 1080 pictures 30 times a second from a pool of its own, a bright
// bar moving across a grey field.
class Camera {
 public:
  Camera(RenderKit::Renderer& renderer, StreamBase::InputKey key)
      : thread_([this, &renderer, key] { run(renderer, key); }) {}
  ~Camera() {
    stopping_ = true;
    thread_.join();
  }

 private:
  void run(RenderKit::Renderer& renderer, const StreamBase::InputKey& key) {
    Platform::PixelBufferPool pool(1920, 1080, VideoFrame::pictureFormat, 6);
    const MediaTime start = Platform::HostClock::now();
    for (std::int64_t n = 0; !stopping_; ++n) {
      const MediaTime due = StreamBase::FrameCadence::fps30.time(n, start);
      Platform::sleepUntil(due);
      Platform::PixelBuffer::Ref pixels = pool.take();
      if (!pixels) continue;
      const Platform::PixelPlane& luma = pixels->plane(0);
      const std::int64_t bar = (n * 16) % 1920;
      for (std::int64_t row = 0; row < luma.rows; ++row) {
        std::uint8_t* line = luma.data + row * static_cast<std::int64_t>(luma.bytesPerRow);
        std::memset(line, 110, 1920);
        std::memset(line + bar, 220,
                    static_cast<std::size_t>(std::min<std::int64_t>(64, 1920 - bar)));
      }
      const Platform::PixelPlane& chroma = pixels->plane(1);
      std::memset(chroma.data, 128, chroma.bytesPerRow * static_cast<std::size_t>(chroma.rows));
      pixels->setColourTags(Platform::ColourTags::bt709());
      renderer.video({std::move(pixels), due}, key);
    }
  }

  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

using TestSupport::realTimeHolds;

std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 256> chunk{};
  while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr)
    output += chunk.data();
  pclose(pipe);
  return output;
}

TEST(RendererRun, TenSecondsAtThirtyFramesASecondMakeThreeHundredPictures) {
  TestSupport::TemporaryFolder folder;
  const std::filesystem::path path = folder / "programme.y4m";
  RenderKit::Renderer renderer(StreamBase::CanvasSize::hd, StreamBase::FrameCadence::fps30,
                               std::make_shared<StreamBase::HostTicker>(false),
                               std::make_shared<RenderKit::CpuBackend>(),
                               std::make_shared<FakeBandDrawer>());
  const StreamBase::InputKey key{StreamBase::SourceID("camera"), 1};
  Camera camera(renderer, key);
  StreamBase::RenderPlan plan;
  const StreamBase::Graphic lowerThird(
      StreamBase::GraphicContent::LowerThird{"Welcome", "to our service", std::nullopt},
      StreamBase::PixelSize{960, 160});
  plan.draws = {drawOf(key, {0, 0, 1920, 1080}), drawOf(lowerThird, {480, 860, 960, 160})};
  renderer.setPlan(plan, StreamBase::RenderTarget::live());

  Y4mWriter writer(path);
  renderer.attach(StreamBase::RenderTarget::live(), 0,
                  [&writer](const VideoFrame& frame) { writer.take(frame); });
  renderer.start();
  // Under the thread sanitizer the writer takes far longer to write what it is given.
  ASSERT_TRUE(writer.waitForAll(std::chrono::seconds(realTimeHolds ? 30 : 400)));
  renderer.stop();
  writer.finish();

  // Drawing under the thread sanitizer takes many frame periods, so the writer cannot keep up
  // there; the pictures it gets are still checked.
  if (realTimeHolds) {
    EXPECT_EQ(writer.dropped(), 0);
  }
  EXPECT_TRUE(writer.risingStamps());
  const std::string probed =
      run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
          "stream=width,height,nb_read_frames -of csv=p=0 '" +
          path.string() + "'");
  EXPECT_EQ(probed, "1920,1080,300\n");

  const RenderKit::RenderStats stats = renderer.stats();
  EXPECT_GE(stats.frames, pictures);
  std::printf(
      "frames %lld, late %lld, repeated %lld, pool empty %lld, real time %s\n"
      "tick wall median %.2f ms, p99 %.2f ms, worst %.2f ms; drawing median %.2f ms\n",
      static_cast<long long>(stats.frames), static_cast<long long>(stats.late),
      static_cast<long long>(stats.repeated), static_cast<long long>(stats.poolEmpty),
      stats.realTime ? "yes" : "no", stats.wall.median, stats.wall.p99, stats.wall.worst,
      stats.gpu.median);
}

}  // namespace
