/*
 * Generates the marked tone on a thread that follows the host clock, writing to the sound engine's
 * ring however many frames have fallen due since the last pass. Starting reports the input
 * healthy, takes the ring and then starts the thread; stopping and destruction both clear the
 * running flag and join it. The phase is read again for each buffer, so beeps begin once a flash
 * has been seen.
 */
#include "Integration/Pipeline/MarkedTone.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "Integration/Pipeline/Marker.h"
#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"

namespace ServiceHarness {
namespace {

constexpr double rate = 48000;
constexpr double bufferSeconds = 0.005;
// Room for a late wake: a buffer is as long as the time since the last one.
constexpr std::size_t mostFrames = 48000;

float sample(double seconds, std::optional<double> phase) {
  const bool beep = phase && Marker::beeps(seconds, *phase);
  const double hertz = beep ? Marker::beepHertz : Marker::toneHertz;
  const float level = beep ? Marker::beepLevel : Marker::toneLevel;
  // Computed from absolute time, so the wave runs on unbroken from one buffer to the next.
  return level * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * seconds));
}

}  // namespace

MarkedTone::MarkedTone(StreamBase::InputKey key, std::shared_ptr<SoundKit::SoundEngine> sound,
                       std::shared_ptr<const MarkerPhase> phase)
    : key_(std::move(key)), sound_(std::move(sound)), phase_(std::move(phase)) {}

MarkedTone::~MarkedTone() { end(); }

StreamBase::InputTraits MarkedTone::traits() const {
  StreamBase::InputTraits traits{};
  traits.audio = true;
  return traits;
}

void MarkedTone::start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) {
  // A second start while running makes no second thread, but still calls its completion.
  if (!running_.exchange(true)) {
    sink->health(StreamBase::InputHealth::receiving(), key_);
    auto ring =
        sound_->ring(key_, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
    thread_ = std::thread([this, ring] { run(*ring); });
  }
  done();
}

void MarkedTone::stop(InputKit::Done done) {
  end();
  done();
}

void MarkedTone::end() {
  // The flag must be cleared before the join, or the loop would never finish. A repeated call
  // finds nothing to join.
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

void MarkedTone::run(SoundKit::SoundRing& ring) {
  // Frames are counted on the host clock's own second grid, on which the marker's phase lies.
  auto written = static_cast<std::int64_t>(Platform::HostClock::now().seconds() * rate);
  std::vector<float> buffer(2 * mostFrames);
  while (running_) {
    const auto due = static_cast<std::int64_t>(Platform::HostClock::now().seconds() * rate);
    if (due > written) {
      // After 5 ms, 240 frames are due. A gap of over a second is caught up in further passes, not
      // skipped.
      const std::int64_t frames = std::min<std::int64_t>(due - written, mostFrames);
      const std::optional<double> phase = phase_->seconds();
      for (std::int64_t frame = 0; frame < frames; ++frame) {
        const float value = sample(static_cast<double>(written + frame) / rate, phase);
        buffer[static_cast<std::size_t>(2 * frame)] = value;
        buffer[static_cast<std::size_t>(2 * frame + 1)] = value;
      }
      // The stamp counts frames written, not the wake time, so successive buffers join without gap
      // or overlap.
      ring.write(std::span<const float>(buffer.data(), static_cast<std::size_t>(2 * frames)),
                 Platform::MediaTime::make(written, static_cast<std::int32_t>(rate)));
      written += frames;
    }
    Platform::sleepUntil(Platform::HostClock::now().advanced(bufferSeconds));
  }
}

}  // namespace ServiceHarness
