#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "InputKit/Contract/Input.h"
#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace EngineFixtures {

// A test tone as a sound device would deliver it: a thread of its own writes the sound engine's
// ring in buffers of 5 ms as the host clock passes them, each stamped with its first frame's
// host time. Silent before `onset` (host seconds, which the test may move while it runs), then
// a sine of `hertz` at `level`.
class ToneInput final : public InputKit::Input {
 public:
  ToneInput(StreamBase::InputKey key, std::shared_ptr<SoundKit::SoundEngine> sound,
            std::shared_ptr<const std::atomic<double>> onset, double hertz = 1000,
            float level = 0.5f)
      : key_(std::move(key)),
        sound_(std::move(sound)),
        onset_(std::move(onset)),
        hertz_(hertz),
        level_(level) {}
  ~ToneInput() override { end(); }

  const StreamBase::InputKey& key() const override { return key_; }
  // Whether its thread still writes.
  bool isRunning() const { return running_.load(); }
  StreamBase::InputTraits traits() const override {
    StreamBase::InputTraits traits{};
    traits.audio = true;
    return traits;
  }

  void start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) override {
    sink->health(StreamBase::InputHealth::receiving(), key_);
    auto ring =
        sound_->ring(key_, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
    running_ = true;
    thread_ = std::thread([this, ring] { run(*ring); });
    done();
  }
  void stop(InputKit::Done done) override {
    end();
    done();
  }

 private:
  void end() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }

  void run(SoundKit::SoundRing& ring) {
    constexpr double rate = 48000;
    const double first = Platform::HostClock::now().seconds();
    std::int64_t written = 0;
    std::vector<float> buffer;
    while (running_) {
      const double now = Platform::HostClock::now().seconds();
      const auto due = static_cast<std::int64_t>((now - first) * rate);
      if (due > written) {
        buffer.resize(static_cast<std::size_t>(2 * (due - written)));
        for (std::int64_t frame = written; frame < due; ++frame) {
          const double t = first + static_cast<double>(frame) / rate;
          const float value =
              t < onset_->load()
                  ? 0.0f
                  : level_ * static_cast<float>(std::sin(2 * std::numbers::pi * hertz_ * t));
          buffer[static_cast<std::size_t>(2 * (frame - written))] = value;
          buffer[static_cast<std::size_t>(2 * (frame - written) + 1)] = value;
        }
        const double stamp = first + static_cast<double>(written) / rate;
        ring.write(buffer, Platform::MediaTime::make(static_cast<std::int64_t>(stamp * 1e9),
                                                     Platform::MediaTime::nanosecondTimescale));
        written = due;
      }
      Platform::sleepUntil(Platform::HostClock::now().advanced(0.005));
    }
  }

  const StreamBase::InputKey key_;
  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<const std::atomic<double>> onset_;
  const double hertz_;
  const float level_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace EngineFixtures
