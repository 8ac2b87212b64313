/*
 * Hashes program events in two steps: an overload chosen by the held case hashes its fields, and
 * the result is combined with the position of that case in the variant. A new case needs its own
 * overload here, or the visit does not compile.
 */
#include "SceneCore/Program/ProgramEvent.h"

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace {

using SceneCore::ProgramEvent;

std::size_t payloadHash(const ProgramEvent::SceneCase& scene) {
  return Platform::hashOf(scene.event);
}
std::size_t payloadHash(const ProgramEvent::LiveChangedCase& changed) {
  return Platform::hashFields(Platform::hashOptional(changed.seconds), changed.start);
}
std::size_t payloadHash(const ProgramEvent::LiveDiffersFromSavedCase& differs) {
  return Platform::hashFields(differs.scene, differs.differs);
}
std::size_t payloadHash(const ProgramEvent::OnAirCase& onAir) {
  return StreamBase::hashSet(onAir.inputs);
}
std::size_t payloadHash(const ProgramEvent::HoldingCase& holding) {
  return Platform::hashOf(holding.on);
}
std::size_t payloadHash(const ProgramEvent::MusicBreakCase& musicBreak) {
  return Platform::hashOf(musicBreak.on);
}
// No fields to hash; the case position alone tells this event apart.
std::size_t payloadHash(const ProgramEvent::NextChangedCase&) { return 0; }

}  // namespace

std::size_t std::hash<ProgramEvent>::operator()(const ProgramEvent& event) const noexcept {
  const std::size_t payload =
      std::visit([](const auto& value) { return payloadHash(value); }, event.value);
  // Without the index, a hold and a music break switched on would hash alike, both having just a
  // true flag.
  return Platform::hashFields(event.value.index(), payload);
}
