/*
 * Narrows the present devices to those of the saved model, tries the serial first, and lets id and
 * location decide only when a single candidate is left.
 */
#include "InputKit/Contract/DeviceMatch.h"

#include <algorithm>

namespace InputKit {

namespace {

bool sameModel(const DeviceIdentity& a, const DeviceIdentity& b) {
  // Absent ids equal absent ids, so two devices without vendor and product match by name alone.
  return a.vendor == b.vendor && a.product == b.product && a.name == b.name;
}

}  // namespace

DeviceMatch DeviceMatch::find(const std::string& savedID, const DeviceIdentity& saved,
                              const std::vector<Present>& among) {
  std::vector<const Present*> candidates;
  for (const Present& device : among) {
    if (device.identity && sameModel(*device.identity, saved)) candidates.push_back(&device);
  }

  if (saved.serial) {
    const auto bySerial = [&saved](const Present* device) {
      return device->identity->serial == saved.serial;
    };
    if (std::count_if(candidates.begin(), candidates.end(), bySerial) == 1) {
      return same((*std::find_if(candidates.begin(), candidates.end(), bySerial))->id);
    }
    // The serial singled out no device, so only candidates that report none stay in question.
    std::erase_if(candidates,
                  [](const Present* device) { return device->identity->serial.has_value(); });
  }

  if (candidates.size() == 1) {
    const Present& only = *candidates.front();
    if (only.id == savedID) return same(savedID);
    // With a new id, a candidate at the saved location is accepted; at another one the operator is
    // asked, even about a single device.
    if (saved.location && only.identity->location == saved.location) return same(only.id);
    return ask({only.id});
  }
  if (candidates.size() > 1) {
    std::vector<std::string> ids;
    for (const Present* device : candidates) ids.push_back(device->id);
    return ask(std::move(ids));
  }

  // No device of the model is left. One listed under the saved id is still accepted if it has no
  // identity to contradict the saved one.
  const bool savedIDWithoutIdentity = std::any_of(
      among.begin(), among.end(),
      [&savedID](const Present& device) { return device.id == savedID && !device.identity; });
  return savedIDWithoutIdentity ? same(savedID) : missing();
}

}  // namespace InputKit
