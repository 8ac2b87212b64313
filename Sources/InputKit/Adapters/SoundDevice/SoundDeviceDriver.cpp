/*
 * Keeps one sound device feeding the engine's ring and starts it again when its format changes.
 * Opening, closing, changes and problem queries all run on one serial queue, which guards the key,
 * the handles and the failure without a lock. `open` and `changed` both fetch fresh facts and go
 * through `start`, which checks them, gets a ring, builds a tap and starts the hardware. A failure
 * in `open` is returned to the caller, while one after a change is kept for `problem`.
 */
#include "InputKit/Adapters/SoundDevice/SoundDeviceDriver.h"

#include <cmath>
#include <limits>
#include <utility>

#include "InputKit/Contract/Perform.h"
#include "Platform/Base/Precondition.h"

namespace InputKit {

SoundDeviceDriver::SoundDeviceDriver(const SoundDeviceConfig& config,
                                     std::shared_ptr<SoundKit::SoundEngine> engine,
                                     std::shared_ptr<SoundHardware> hardware)
    : deviceID_(config.deviceID),
      name_(config.deviceName),
      channels_(config.channels),
      engine_(std::move(engine)),
      hardware_(std::move(hardware)),
      queue_(std::make_unique<Platform::SerialQueue>("input.sound." + config.deviceID,
                                                     Platform::QualityOfService::userInteractive)) {
  TESSARY_PRECONDITION(engine_ && hardware_, "a sound device driver has an engine and hardware");
}

SoundDeviceDriver::~SoundDeviceDriver() {
  // Nothing else runs on the queue once the last owner lets go, so the driver's state is its
  // own here; the capture ends before the tap (and the counter it raises) goes.
  if (watch_) watch_->stop();
  if (proc_) proc_->stop();
  releaseQueue(queue_);
}

std::uint64_t SoundDeviceDriver::hostTicks(double seconds) {
  // Written as a negation so that NaN gives 0 too. Otherwise 0.01 s gives 10,000,000, and values
  // too large for the type are capped, since converting them would be undefined.
  if (!(seconds > 0)) return 0;
  const double ticks = seconds * 1e9;
  if (ticks >= static_cast<double>(std::numeric_limits<std::uint64_t>::max())) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return static_cast<std::uint64_t>(ticks);
}

std::optional<std::string> SoundDeviceDriver::open(const StreamBase::InputKey& key,
                                                   std::shared_ptr<StreamBase::InputSink>) {
  return queue_->sync([&]() -> std::optional<std::string> {
    key_ = key;
    const std::optional<SoundDeviceFacts> facts = hardware_->facts(deviceID_);
    if (!facts) return name_ + " could not be found.";
    if (std::optional<std::string> sentence = start(*facts)) return sentence;
    // The driver owns the watch, so a strong pointer in its callback would keep the driver alive
    // for good.
    watch_ = hardware_->watch(facts->device, *queue_, [weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->changed();
    });
    failure_.reset();
    return std::nullopt;
  });
}

std::optional<std::string> SoundDeviceDriver::start(const SoundDeviceFacts& facts) {
  // Without a key there is no input to feed, so nothing starts and nothing is reported.
  if (!key_) return std::nullopt;
  if (!facts.isFloat) return name_ + " sends sound in a form Tessary cannot read.";
  // The negated range also turns away a rate that is NaN.
  if (!(facts.rate >= SoundKit::AudioFormat::lowestRate &&
        facts.rate <= SoundKit::AudioFormat::highestRate)) {
    return name_ + " reports a sample rate Tessary cannot use.";
  }
  const std::optional<SoundTap::Choice> choice = SoundTap::channels(facts.buffers, channels_);
  if (!choice) return name_ + " has no " + channels_.words() + ".";
  const SoundKit::AudioFormat format(facts.rate, choice->right ? 2 : 1,
                                     SoundKit::AudioFormat::Clock::device);
  std::shared_ptr<SoundKit::SoundRing> ring = engine_->ring(*key_, format);
  // The tap writes one or two samples per frame by its own choice, so a ring with another channel
  // count would misread them.
  TESSARY_PRECONDITION(ring->format.channels == format.channels,
                       "the engine hands out a ring of the channels asked for");
  // Frames over rate give seconds: 480 frames at 48,000 Hz are 0.01 s, or 10,000,000 ticks.
  auto tap = std::make_shared<SoundTap>(std::move(ring), choice->left, choice->right,
                                        hostTicks(facts.latency / facts.rate), deliveries_);
  proc_ = hardware_->start(facts.device, std::move(tap));
  if (!proc_) return name_ + " could not be started. Another app may be using it.";
  return std::nullopt;
}

void SoundDeviceDriver::changed() {
  if (!key_) return;
  // The old capture ends before a ring is asked for in the new format.
  stopRunning();
  const std::optional<SoundDeviceFacts> facts = hardware_->facts(deviceID_);
  // Success clears an earlier failure. After a failure the watch stays, so a later change tries
  // again.
  failure_ = facts ? start(*facts) : name_ + " could not be found.";
}

void SoundDeviceDriver::stopRunning() {
  if (proc_) proc_->stop();
  proc_.reset();
}

void SoundDeviceDriver::close() {
  queue_->sync([this] {
    // The order matters: with the watch gone no restart can follow, and with the capture stopped
    // nothing writes to the ring when the engine removes it. A second close finds everything empty
    // and does nothing.
    if (watch_) watch_->stop();
    watch_.reset();
    stopRunning();
    failure_.reset();
    if (key_) engine_->remove(*key_);
    key_.reset();
  });
}

std::optional<std::string> SoundDeviceDriver::problem() const {
  // Reads on the queue, so it waits for a restart in progress and returns its outcome.
  return queue_->sync([this] { return failure_; });
}

}  // namespace InputKit
