/*
 * Supervises one driver as a small state machine that `check` moves on, given the uptime in
 * seconds. Its gates run in a fixed order (permission, presence, open, deliveries, silence), and
 * the first that settles the matter tells the health and ends the pass. Deliveries are judged only
 * by whether the driver's counter has moved since the last look.
 */
#include "InputKit/Runtime/DeviceInput.h"

#include <utility>

#include "Platform/Base/Precondition.h"

namespace InputKit {

using StreamBase::InputHealth;

std::shared_ptr<DeviceInput> DeviceInput::make(const StreamBase::InputKey& key, Device device,
                                               Supervised parts, std::optional<double> poll,
                                               Uptime uptime) {
  // `check` uses all three without testing them for null.
  TESSARY_PRECONDITION(parts.driver && parts.presence && parts.permissions,
                       "a device input supervises a driver with its presence and permissions");
  return std::shared_ptr<DeviceInput>(
      new DeviceInput(key, std::move(device), std::move(parts), poll, std::move(uptime)));
}

// Members are initialised in the order they are declared, so `traits_` reads the kind before
// `device` is moved from, and `idles_` reads it from `device_` afterwards.
DeviceInput::DeviceInput(const StreamBase::InputKey& key, Device device, Supervised parts,
                         std::optional<double> poll, Uptime uptime)
    : PolledInput(key, "device", Platform::QualityOfService::userInteractive, poll,
                  std::move(uptime)),
      traits_(traitsOf(device.kind)),
      device_(std::move(device)),
      parts_(std::move(parts)),
      idles_(idles(device_.kind)) {}

// Each kind must set `needsPermission`, because `check` dereferences it untested.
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

// The counter, the activity time and the delivered flag need no clearing here: a successful `open`
// sets them anew.
void DeviceInput::reset() {
  closeDriver();
  failedAt_.reset();
  silentSince_.reset();
  reopenedAt_.reset();
}

void DeviceInput::closeDriver() {
  if (!isOpen_) return;
  parts_.driver->close();
  isOpen_ = false;
}

void DeviceInput::open(double at) {
  // A refusal at 10.0 makes the checks up to 11.75 return here, and the one at 12.0 tries again.
  // Unplugging does not clear `failedAt_`, so a device plugged back in sooner still waits out the
  // two seconds.
  if (failedAt_ && at - *failedAt_ < retryAfter) return;
  if (const std::optional<std::string> refused = parts_.driver->open(key(), sink())) {
    failedAt_ = at;
    tell(InputHealth::failed(*refused));
    return;
  }
  isOpen_ = true;
  hasDelivered_ = false;
  failedAt_.reset();
  // The counter's present value is the baseline, so what was delivered before an earlier close
  // does not pass for a sign of life.
  seen_ = parts_.driver->deliveries().now();
  active_ = at;
  // While the input counts as silent, its silence sentence stays until something arrives.
  if (!silentSince_) tell(InputHealth::starting());
}

void DeviceInput::check(double at) {
  const StreamBase::Permission permission = *traits_.needsPermission;
  if (!parts_.permissions->isAllowed(permission)) {
    closeDriver();
    // With the silence forgotten, the next successful opening tells `starting` again.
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
    // A driver opened in this pass is first judged at the next check.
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

  // Silence begins once and lasts until a delivery, a lost permission, an unplugging or a reset.
  // With checks every 0.25 s, a device opened at 20 that sends nothing is silent at 25.25, and one
  // whose last delivery was seen at 40 is silent at 41.25, as both limits must be exceeded. A
  // screen that has delivered may stay still for good, unless its driver reports a problem, which
  // counts at once.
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

  // The driver's own account of the trouble goes before the general sentence.
  if (const std::optional<std::string> problem = parts_.driver->problem()) {
    tell(InputHealth::failed(*problem));
  } else {
    tell(InputHealth::noSignal(device_.name + " is not sending " +
                               (traits_.video ? "pictures" : "sound") + "."));
  }

  // Silent since 41.25, the device is reopened at 44.25 and, if that brings nothing, at 46.25 and
  // every two seconds after. `silentSince_` outlives the reopening, so the operator keeps the same
  // sentence instead of seeing it alternate with `starting`.
  if (at - *silentSince_ >= reopenAfterSilence &&
      (!reopenedAt_ || at - *reopenedAt_ >= reopenEvery)) {
    closeDriver();
    reopenedAt_ = at;
    open(at);
  }
}

}  // namespace InputKit
