/*
 * Pairs a capture device with its sound device in two passes over the same list, first by the
 * system's links, then by USB identity. Each pass must end in exactly one hit, so list order never
 * decides between two candidates.
 */
#include "InputKit/Contract/DeviceIdentities.h"

#include <algorithm>

namespace InputKit {

namespace {

bool sameUSBDevice(const DeviceIdentity& capture, const DeviceIdentity& sound) {
  // When both serials are known the location is not consulted: differing serials rule a pair out
  // even at the same location.
  if (capture.serial && sound.serial) {
    return capture.serial == sound.serial && capture.vendor == sound.vendor;
  }
  return capture.location && sound.location && capture.location == sound.location;
}

// The one element that passes, or none when none or several do.
template <class Test>
std::optional<DeviceInfo> theOne(const std::vector<DeviceInfo>& devices, Test test) {
  std::optional<DeviceInfo> found;
  for (const DeviceInfo& device : devices) {
    if (!test(device)) continue;
    if (found) return std::nullopt;
    found = device;
  }
  return found;
}

}  // namespace

std::optional<DeviceInfo> DeviceIdentities::pairedSound(
    const std::string& captureID, const std::vector<DeviceInfo>& among) const {
  const std::vector<std::string> linked = linkedSounds(captureID);
  // No linked device in the list, or several, falls through to the identity pass.
  if (auto found = theOne(among, [&linked](const DeviceInfo& sound) {
        return std::find(linked.begin(), linked.end(), sound.id) != linked.end();
      })) {
    return found;
  }

  const std::optional<DeviceIdentity> capture = identity(captureID, DeviceKind::camera);
  if (!capture) return std::nullopt;
  return theOne(among, [this, &capture](const DeviceInfo& sound) {
    const std::optional<DeviceIdentity> own = identity(sound.id, DeviceKind::sound);
    return own && sameUSBDevice(*capture, *own);
  });
}

}  // namespace InputKit
