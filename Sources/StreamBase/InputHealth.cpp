/*
 * Hashes an input's health from its case's position and only the payload that case carries, so
 * equal values hash alike.
 */
#include "StreamBase/InputHealth.h"

#include "Platform/Base/Hash.h"

std::size_t std::hash<StreamBase::InputHealth>::operator()(
    const StreamBase::InputHealth& health) const noexcept {
  using Case = StreamBase::InputHealth::Case;
  const auto position = static_cast<int>(health.kind());
  switch (health.kind()) {
    case Case::noSignal:
    case Case::failed:
      return Platform::hashFields(position, health.reason());
    case Case::needsPermission:
      // Only the constructor taking a permission makes this case, so one is present here.
      return Platform::hashFields(position,
                                  std::string(StreamBase::rawValue(*health.permission())));
    case Case::starting:
    case Case::receiving:
      break;
  }
  return Platform::hashOf(position);
}
