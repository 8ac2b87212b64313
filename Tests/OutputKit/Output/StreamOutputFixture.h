// A stream output whose encoders and links the test scripts: encoders that answer at once,
// hold their answers, fail to be made or break; attempts the test publishes and fills.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <pthread.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "OutputKit/Eventually.h"
#include "OutputKit/Link/ScriptedLinkPublisher.h"
#include "OutputKit/OutputRecords.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "Platform/Media/PixelBuffer.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace OutputKit {

using OutputKitTests::eventually;

// Encoders whose answers the test scripts: each picture is answered at once with a packet (a
// key frame when asked for one, and the first), or held until the test lets them go; a packet's
// last byte tells the size (its height / 8). Sizes may refuse to be made, pictures may come out
// without the key-frame mark or not at all, and an encoder may break.
class ScriptedPictureEncoders {
 public:
  struct Made {
    StreamBase::CanvasSize size;
    std::int64_t bitRate;
  };
  struct Rate {
    std::int64_t height;
    std::int64_t bitRate;
  };

  static std::uint8_t tag(std::int64_t height) { return static_cast<std::uint8_t>(height / 8); }

  PictureEncoders encoders() {
    return
        [this](StreamBase::CanvasSize size, std::int64_t bitRate, bool, VideoEncoder::Output output)
            -> tl::expected<std::unique_ptr<PictureEncoder>, VideoEncoder::Failure> {
          std::lock_guard hold(mutex_);
          if (refused_.count(size.height)) return tl::unexpected(VideoEncoder::Failure{-1});
          made_.push_back({size, bitRate});
          changed_.notify_all();
          return std::make_unique<Encoder>(*this, size, hardware_, std::move(output));
        };
  }

  void holdAnswers(std::optional<std::int64_t> height) {
    std::lock_guard hold(mutex_);
    holding_ = height;
  }
  // Answers the pictures the encoder of that height holds, on the calling thread; the encoder
  // goes on holding.
  void release(std::int64_t height) {
    std::vector<Encoder*> encoders;
    {
      std::lock_guard hold(mutex_);
      encoders = live_;
    }
    for (Encoder* encoder : encoders) {
      if (encoder->height() == height) encoder->answerHeld();
    }
  }
  void setHardware(bool hardware) {
    std::lock_guard hold(mutex_);
    hardware_ = hardware;
  }
  void refuse(std::int64_t height) {
    std::lock_guard hold(mutex_);
    refused_.insert(height);
  }
  // The picture at that height and time comes out without the key-frame mark, or not at all.
  void plainAt(std::int64_t height, Platform::MediaTime time) {
    std::lock_guard hold(mutex_);
    plain_.insert({height, time.value});
  }
  void dropAt(std::int64_t height, Platform::MediaTime time) {
    std::lock_guard hold(mutex_);
    dropped_.insert({height, time.value});
  }
  // The encoder of that height breaks at its next picture.
  void breakNext(std::int64_t height) {
    std::lock_guard hold(mutex_);
    breaking_ = height;
  }
  // Waits until the encoders have taken so many pictures in all.
  bool waitForPictures(int count) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return taken_ >= count; });
  }
  bool waitForMade(std::size_t count) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return made_.size() >= count; });
  }
  std::vector<Made> made() {
    std::lock_guard hold(mutex_);
    return made_;
  }
  std::vector<Rate> rates() {
    std::lock_guard hold(mutex_);
    return rates_;
  }
  // Encoders drained by `complete`, by height.
  int completed(std::int64_t height) {
    std::lock_guard hold(mutex_);
    return static_cast<int>(completed_.count(height));
  }

 private:
  class Encoder final : public PictureEncoder {
   public:
    Encoder(ScriptedPictureEncoders& owner, StreamBase::CanvasSize size, bool hardware,
            VideoEncoder::Output output)
        : owner_(owner), size_(size), output_(std::move(output)), hardware_(hardware) {
      owner_.live_.push_back(this);
    }
    ~Encoder() override {
      std::lock_guard hold(owner_.mutex_);
      std::erase(owner_.live_, this);
    }
    std::int64_t height() const { return size_.height; }

    void encode(const StreamBase::VideoFrame& frame, bool keyframe) override {
      bool held = false;
      {
        std::lock_guard hold(owner_.mutex_);
        held = owner_.holding_ == size_.height;
        if (owner_.breaking_ == size_.height) {
          owner_.breaking_.reset();
          broken_ = true;
        }
      }
      {
        std::lock_guard hold(heldLock_);
        if (held) {
          held_.push_back({frame.time, keyframe});
        } else {
          answer(frame.time, keyframe);
        }
      }
      std::lock_guard hold(owner_.mutex_);
      ++owner_.taken_;
      owner_.changed_.notify_all();
    }
    void answerHeld() {
      std::lock_guard hold(heldLock_);
      for (const auto& [time, keyframe] : held_) answer(time, keyframe);
      held_.clear();
    }
    void complete() override {
      answerHeld();
      std::lock_guard hold(owner_.mutex_);
      owner_.completed_.insert(size_.height);
    }
    void setBitRate(std::int64_t bitRate) override {
      std::lock_guard hold(owner_.mutex_);
      owner_.rates_.push_back({size_.height, bitRate});
    }
    bool usesHardware() const override { return hardware_; }
    bool broken() const override { return broken_; }

   private:
    // Under `heldLock_`, so that held answers and new ones never overlap.
    void answer(const Platform::MediaTime& time, bool keyframe) {
      bool plain = false;
      bool dropped = false;
      {
        std::lock_guard hold(owner_.mutex_);
        plain = owner_.plain_.count({size_.height, time.value}) > 0;
        dropped = owner_.dropped_.count({size_.height, time.value}) > 0;
      }
      if (dropped) {
        output_(std::nullopt, nullptr);
        return;
      }
      output_(StreamPacket{StreamPacket::Kind::video((keyframe || first_) && !plain),
                           shareBytes({0, 0, 0, 1, 0x65, tag(size_.height)}), time},
              first_ ? shareBytes({1, 0x64, 0, 0x1f}) : nullptr);
      first_ = false;
    }

    ScriptedPictureEncoders& owner_;
    StreamBase::CanvasSize size_;
    VideoEncoder::Output output_;
    bool hardware_;
    bool broken_ = false;
    bool first_ = true;
    std::mutex heldLock_;
    std::vector<std::pair<Platform::MediaTime, bool>> held_;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Made> made_;
  std::vector<Rate> rates_;
  std::multiset<std::int64_t> completed_;
  std::vector<Encoder*> live_;
  std::optional<std::int64_t> holding_;
  std::optional<std::int64_t> breaking_;
  std::set<std::int64_t> refused_;
  std::set<std::pair<std::int64_t, std::int64_t>> plain_;
  std::set<std::pair<std::int64_t, std::int64_t>> dropped_;
  bool hardware_ = false;
  int taken_ = 0;
};

inline StreamService destination(const std::string& id, OutputSize largest = OutputSize::p2160) {
  StreamService service(id, "Dest " + id, "rtmp://127.0.0.1:1/live", std::nullopt, false);
  service.largestSize = largest;
  return service;
}

class StreamOutputTests : public ::testing::Test {
 public:
  using Settings = StreamOutput::Settings;
  ~StreamOutputTests() override { output.reset(); }

  // Without a timer, unless asked for one: the test runs the seconds by hand.
  void make(Settings settings = Settings(StreamQuality::standard), bool secondTimer = true) {
    auto opened =
        SupportKit::ServiceLog::open(temporary.path() / "Logs", "Evening", 10'000'000, 10);
    ASSERT_TRUE(opened.has_value());
    log = *opened;
    StreamOutput::Wiring wiring;
    if (!realEncoders) wiring.encoders = encoders.encoders();
    // The links ask for attempts from their own queues.
    if (!realLinks)
      wiring.publishers =
          [this, inner = attempts.publishers()](
              const PublisherRequest& request, Platform::TaskQueue& queue,
              RTMPPublisher::EventHandler onEvent) -> std::unique_ptr<LinkPublisher> {
        std::lock_guard hold(attemptsLock);
        queues.push_back(&queue);
        auto made = inner(request, queue, std::move(onEvent));
        if (!closeTakes) return made;
        return std::make_unique<SlowClosing>(std::move(made), *closeTakes);
      };
    wiring.monitors = {};
    wiring.secondTimer = secondTimer;
    {
      std::lock_guard hold(attemptsLock);
      firstAttempt = attempts.count();
    }
    output = std::make_unique<StreamOutput>(
        std::move(settings), StreamKeys::memory({{"a", "ka"}, {"b", "kb"}}), log, wiring);
  }
  void makeByHand(Settings settings = Settings(StreamQuality::standard)) {
    make(std::move(settings), false);
  }

  void start(std::vector<StreamService> services,
             StreamBase::CanvasSize canvas = StreamBase::CanvasSize(1920, 1080),
             std::map<std::string, OutputSize> ceilings = {}) {
    auto started = output->start(services, ceilings, canvas);
    ASSERT_TRUE(started.has_value()) << started.error().sentence;
  }

  static StreamBase::VideoFrame frame(double seconds, int width = 1920, int height = 1080) {
    static const auto pixels =
        Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat);
    static const auto small =
        Platform::PixelBuffer::make(1280, 720, StreamBase::VideoFrame::pictureFormat);
    static const auto tall =
        Platform::PixelBuffer::make(1920, 1200, StreamBase::VideoFrame::pictureFormat);
    const auto& chosen = width == 1920 ? (height == 1080 ? pixels : tall) : small;
    return {chosen, time(seconds)};
  }
  static Platform::MediaTime time(double seconds) {
    return Platform::MediaTime::make(static_cast<std::int64_t>(seconds * 600 + 0.5), 600);
  }
  static StreamBase::AudioBlock block(double seconds) {
    return StreamBase::AudioBlock(
        StreamBase::AudioBlock::Samples{},
        Platform::MediaTime::make(static_cast<std::int64_t>(seconds * 48000), 48000));
  }

  // Stops and waits for the completion, which tells on which queue it ran.
  void stop() {
    std::promise<std::string> done;
    output->stop([&done] { done.set_value(threadName()); });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(future.get(), "Tessary stream ");
  }

  static std::string threadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
  }

  // Runs the work on the queue of the link that made attempt `n` and waits for it, so that
  // everything handed to that link before has been done.
  void onLink(std::size_t n, const std::function<void(ScriptedAttempt&)>& work) {
    ASSERT_TRUE(eventually([&] {
      std::lock_guard hold(attemptsLock);
      return attempts.count() > n;
    }));
    Platform::TaskQueue* queue = nullptr;
    {
      std::lock_guard hold(attemptsLock);
      queue = queues[n];
    }
    std::promise<void> done;
    queue->async([&] {
      std::lock_guard hold(attemptsLock);
      work(attempts[n]);
      done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  // The latest attempt of this output made with the stream key, once there is one.
  std::size_t of(const std::string& key) {
    std::size_t found = 0;
    const bool made = eventually([&] {
      std::lock_guard hold(attemptsLock);
      for (std::size_t n = attempts.count(); n-- > firstAttempt;) {
        if (attempts[n].request.key != key) continue;
        found = n;
        return true;
      }
      return false;
    });
    EXPECT_TRUE(made) << key;
    return found;
  }
  void publish(std::size_t n) {
    onLink(n, [](ScriptedAttempt& attempt) { attempt.publish(); });
  }
  // The pictures attempt `n` sent: their timestamps and the sizes' tags.
  std::vector<std::pair<std::uint32_t, std::uint8_t>> pictures(std::size_t n) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> sent;
    onLink(n, [&](ScriptedAttempt& attempt) {
      for (const auto& each : attempt.sent) {
        // Sequence headers are shorter than a picture's body.
        if (each.kind == RTMPMessage::Kind::video && each.body.size() > 1 && each.body[1] == 1) {
          sent.emplace_back(each.timestamp, each.body.back());
        }
      }
    });
    return sent;
  }

  // Waits until the session of that size has made its encoder, which it says in the log.
  void waitUntilReady(const std::string& size) {
    ASSERT_TRUE(eventually([&] {
      for (const auto& each : recordsOf("software encoder in use")) {
        if (each.value("size", "") == size) return true;
      }
      return false;
    }));
  }
  std::vector<nlohmann::json> records() const { return OutputKitTests::outputRecords(*log); }
  // The stream output's own records, without its links'.
  std::vector<std::string> texts() const {
    std::vector<std::string> said;
    for (const auto& each : records()) {
      if (!each.contains("destination")) said.push_back(each.value("stream", ""));
    }
    return said;
  }
  std::vector<nlohmann::json> recordsOf(const std::string& text) const {
    std::vector<nlohmann::json> found;
    for (const auto& each : records()) {
      if (each.value("stream", "") == text) found.push_back(each);
    }
    return found;
  }

  TestSupport::TemporaryFolder temporary;
  std::shared_ptr<SupportKit::ServiceLog> log;
  ScriptedPictureEncoders encoders;
  std::mutex attemptsLock;
  ScriptedAttempts attempts;
  std::vector<Platform::TaskQueue*> queues;
  // The first attempt of the output made last.
  std::size_t firstAttempt = 0;
  // libx264 instead of the scripted encoders; RTMP instead of the scripted attempts.
  bool realEncoders = false;
  bool realLinks = false;
  // When set, every attempt takes so long to close, as a peer that never answers would.
  std::optional<std::chrono::milliseconds> closeTakes;
  std::unique_ptr<StreamOutput> output;

 private:
  class SlowClosing final : public LinkPublisher {
   public:
    SlowClosing(std::unique_ptr<LinkPublisher> inner, std::chrono::milliseconds takes)
        : inner_(std::move(inner)), takes_(takes) {}
    void start() override { inner_->start(); }
    void close() override {
      std::this_thread::sleep_for(takes_);
      inner_->close();
    }
    void cut() override { inner_->cut(); }
    bool isPublishing() const override { return inner_->isPublishing(); }
    bool send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) override {
      return inner_->send(kind, std::move(body), timestamp);
    }
    std::int64_t waitingBytes() const override { return inner_->waitingBytes(); }
    std::int64_t handedBytes() const override { return inner_->handedBytes(); }

   private:
    std::unique_ptr<LinkPublisher> inner_;
    std::chrono::milliseconds takes_;
  };
};

}  // namespace OutputKit
