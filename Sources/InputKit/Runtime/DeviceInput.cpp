#include "InputKit/Runtime/DeviceInput.h"

#include <utility>

#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "Platform/Base/Precondition.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

using StreamBase::InputHealth;

std::shared_ptr<DeviceInput> DeviceInput::make(const StreamBase::InputKey& key, Device device,
                                               Supervised parts, std::optional<double> poll,
                                               Uptime uptime) {
  TESSARY_PRECONDITION(parts.driver && parts.presence && parts.permissions,
                       "a device input supervises a driver with its presence and permissions");
  return std::shared_ptr<DeviceInput>(
      new DeviceInput(key, std::move(device), std::move(parts), poll, std::move(uptime)));
}

DeviceInput::DeviceInput(const StreamBase::InputKey& key, Device device, Supervised parts,
                         std::optional<double> poll, Uptime uptime)
    : key_(key),
      traits_(traitsOf(device.kind)),
      device_(std::move(device)),
      parts_(std::move(parts)),
      poll_(poll),
      idles_(idles(device_.kind)),
      uptime_(uptime ? std::move(uptime)
                     : Uptime([] { return Platform::HostClock::now().seconds(); })),
      queue_(std::make_unique<Platform::SerialQueue>(
          inputLabel("device", key), Platform::QualityOfService::userInteractive)) {}

DeviceInput::~DeviceInput() { releaseQueue(queue_); }

StreamBase::InputTraits DeviceInput::traitsOf(DeviceKind kind) {
  StreamBase::InputTraits traits{};
  switch (kind) {
    case DeviceKind::camera:
      traits.video = true;
      traits.needsPermission = StreamBase::Permission::camera;
      traits.maxFrameInterval = 1.0 / 15;
      break;
    case DeviceKind::sound:
      traits.audio = true;
      traits.needsPermission = StreamBase::Permission::microphone;
      break;
    case DeviceKind::screen:
      traits.video = true;
      traits.needsPermission = StreamBase::Permission::screenRecording;
      break;
  }
  return traits;
}

bool DeviceInput::idles(DeviceKind kind) { return kind == DeviceKind::screen; }

void DeviceInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  perform(
      *queue_,
      [weak = weak_from_this(), sink = std::move(sink)]() mutable {
        if (const auto self = weak.lock()) self->begin(std::move(sink));
      },
      std::move(done));
}

void DeviceInput::stop(Done done) {
  // Held until the stop work has run, so that the driver is closed even when every owner lets go
  // of the input right after asking.
  perform(
      *queue_, [self = shared_from_this()] { self->end(); }, std::move(done));
}

void DeviceInput::begin(std::shared_ptr<StreamBase::InputSink> sink) {
  if (sink_) return;
  sink_ = std::move(sink);
  tell(InputHealth::starting());
  step(uptime_());
  if (!poll_) return;
  timer_ = queue_->repeating(*poll_, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->step(self->uptime_());
  });
}

void DeviceInput::end() {
  timer_.cancel();
  closeDriver();
  sink_.reset();
  failedAt_.reset();
  silentSince_.reset();
  reopenedAt_.reset();
  said_ = HealthSaid{};
}

void DeviceInput::tell(const InputHealth& health) { said_.tell(health, sink_.get(), key_); }

void DeviceInput::closeDriver() {
  if (!isOpen_) return;
  parts_.driver->close();
  isOpen_ = false;
}

void DeviceInput::open(double at) {
  if (failedAt_ && at - *failedAt_ < retryAfter) return;
  if (const std::optional<std::string> refused = parts_.driver->open(key_, sink_)) {
    failedAt_ = at;
    tell(InputHealth::failed(*refused));
    return;
  }
  isOpen_ = true;
  hasDelivered_ = false;
  failedAt_.reset();
  seen_ = parts_.driver->deliveries().now();
  active_ = at;
  // While the input counts as silent, its silence sentence stays until something arrives.
  if (!silentSince_) tell(InputHealth::starting());
}

void DeviceInput::step(double at) {
  if (!sink_) return;

  const StreamBase::Permission permission = *traits_.needsPermission;
  if (!parts_.permissions->isAllowed(permission)) {
    closeDriver();
    silentSince_.reset();
    reopenedAt_.reset();
    tell(InputHealth::needsPermission(permission));
    return;
  }

  if (!parts_.presence->isPresent(device_.id, device_.kind)) {
    closeDriver();
    silentSince_.reset();
    reopenedAt_.reset();
    tell(InputHealth::noSignal(device_.name +
                               " is unplugged. Plug it back in and it comes back by itself."));
    return;
  }

  if (!isOpen_) {
    open(at);
    return;
  }

  const std::int64_t count = parts_.driver->deliveries().now();
  if (count != seen_) {
    seen_ = count;
    active_ = at;
    hasDelivered_ = true;
    silentSince_.reset();
    reopenedAt_.reset();
    tell(InputHealth::receiving());
    return;
  }

  if (!silentSince_) {
    const double quiet = at - active_;
    bool silent = false;
    if (idles_ && parts_.driver->problem()) {
      silent = true;
    } else if (!hasDelivered_) {
      silent = quiet > firstSilence;
    } else if (!idles_) {
      silent = quiet > steadySilence;
    }
    if (!silent) return;
    silentSince_ = at;
  }

  if (const std::optional<std::string> problem = parts_.driver->problem()) {
    tell(InputHealth::failed(*problem));
  } else {
    tell(InputHealth::noSignal(device_.name + " is not sending " +
                               (traits_.video ? "pictures" : "sound") + "."));
  }

  if (at - *silentSince_ >= reopenAfterSilence &&
      (!reopenedAt_ || at - *reopenedAt_ >= reopenEvery)) {
    closeDriver();
    reopenedAt_ = at;
    open(at);
  }
}

}  // namespace InputKit
