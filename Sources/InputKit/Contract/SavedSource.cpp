/*
 * Turns a saved source into JSON and back, and hashes it. Encode and decode must use the same
 * three keys, or stored sources lose fields.
 */
#include "InputKit/Contract/SavedSource.h"

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Coding/Encoding.h"

namespace InputKit {

StreamBase::Json SavedSource::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["role"] = StreamBase::encodeJson(role);
  // Writes no key when the value is absent, which decodeIfPresent reads back as absent.
  StreamBase::encodeIfPresent(object, "pairedSound", pairedSound);
  StreamBase::encodeIfPresent(object, "identity", identity);
  return object;
}

SavedSource SavedSource::decode(const StreamBase::Decoder& decoder) {
  // The role is read as required; the two optionals start empty and are filled after it.
  SavedSource saved{decoder.decode<InputRole>("role"), std::nullopt, std::nullopt};
  saved.pairedSound = decoder.decodeIfPresent<StreamBase::SourceID>("pairedSound");
  saved.identity = decoder.decodeIfPresent<DeviceIdentity>("identity");
  return saved;
}

}  // namespace InputKit

std::size_t std::hash<InputKit::SavedSource>::operator()(
    const InputKit::SavedSource& saved) const noexcept {
  // Covers the same fields as the equality, so equal sources hash alike.
  return Platform::hashFields(static_cast<int>(saved.role),
                              Platform::hashOptional(saved.pairedSound),
                              Platform::hashOptional(saved.identity));
}
