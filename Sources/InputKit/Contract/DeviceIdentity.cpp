/*
 * Writes a device identity to JSON, reads it back and hashes it. Both directions spell out the
 * same keys, so a key renamed in one must be renamed in the other, or the field is not found on
 * reading.
 */
#include "InputKit/Contract/DeviceIdentity.h"

#include <limits>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Coding/Encoding.h"

namespace InputKit {

StreamBase::Json DeviceIdentity::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  StreamBase::encodeIfPresent(object, "serial", serial);
  StreamBase::encodeIfPresent(object, "vendor", vendor);
  StreamBase::encodeIfPresent(object, "product", product);
  object["name"] = name;
  if (location) object["location"] = *location;
  return object;
}

DeviceIdentity DeviceIdentity::decode(const StreamBase::Decoder& decoder) {
  DeviceIdentity identity;
  identity.serial = decoder.decodeIfPresent<std::string>("serial");
  identity.vendor = decoder.decodeIfPresent<std::int64_t>("vendor");
  identity.product = decoder.decodeIfPresent<std::int64_t>("product");
  identity.name = decoder.decode<std::string>("name");
  if (const auto location = decoder.ifPresent("location")) {
    // The bounds are given before the cast narrows the number: 4294967295 is the largest location
    // that fits in 32 bits.
    identity.location = static_cast<std::uint32_t>(
        location->integer(0, std::numeric_limits<std::uint32_t>::max(), "UInt32"));
  }
  return identity;
}

}  // namespace InputKit

std::size_t std::hash<InputKit::DeviceIdentity>::operator()(
    const InputKit::DeviceIdentity& identity) const noexcept {
  // Covers the same five fields as the defaulted equality, so equal identities hash alike.
  return Platform::hashFields(Platform::hashOptional(identity.serial),
                              Platform::hashOptional(identity.vendor),
                              Platform::hashOptional(identity.product), identity.name,
                              Platform::hashOptional(identity.location));
}
