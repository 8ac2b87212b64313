/*
 * Hashes a gesture and its kind field by field, so that equal gestures hash alike. A field added
 * to either type's equality may be left out here, but a field hashed here must also take part in
 * equality.
 */
#include "SceneCore/Scene/Pointer/Gesture.h"

#include <type_traits>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Values/UnorderedHash.h"

std::size_t std::hash<SceneCore::Gesture::Kind>::operator()(
    const SceneCore::Gesture::Kind& kind) const noexcept {
  using Kind = SceneCore::Gesture::Kind;
  // Folded in first because Resize and Crop both begin with a layer and a handle: the position, 1
  // or 2, keeps the two apart.
  const std::size_t position = kind.value.index();
  return std::visit(
      [position](const auto& payload) -> std::size_t {
        using Case = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Case, Kind::Move>) {
          // Equal unordered maps can iterate in different orders, so this hash must not depend on
          // that order.
          return Platform::hashFields(position, StreamBase::hashMap(payload.from));
        } else if constexpr (std::is_same_v<Case, Kind::Resize>) {
          return Platform::hashFields(position, payload.layer, static_cast<int>(payload.handle),
                                      payload.from);
        } else if constexpr (std::is_same_v<Case, Kind::Crop>) {
          return Platform::hashFields(position, payload.layer, static_cast<int>(payload.handle),
                                      payload.drag);
        } else {
          return Platform::hashFields(position, payload.additive);
        }
      },
      kind.value);
}

std::size_t std::hash<SceneCore::Gesture>::operator()(
    const SceneCore::Gesture& gesture) const noexcept {
  return Platform::hashFields(gesture.stack, gesture.view, gesture.press, gesture.kind,
                              gesture.dragging, gesture.pointer, Platform::hashList(gesture.guides),
                              gesture.before);
}
