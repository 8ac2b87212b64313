/*
 * Hashes a scene event in step with its equality, so that events can be kept in unordered
 * containers. The case's position in the variant is combined with the fields of that case, and a
 * new field that takes part in equality may be added here as well to keep collisions low.
 */
#include "SceneCore/Scene/Editing/SceneEvent.h"

#include <type_traits>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Values/UnorderedHash.h"

std::size_t std::hash<SceneCore::SceneEvent>::operator()(
    const SceneCore::SceneEvent& event) const noexcept {
  using Event = SceneCore::SceneEvent;
  // Tells apart cases that carry the same fields: SceneSettingsChanged hashes with 1, for example,
  // and UndoAvailability with 5.
  const std::size_t position = event.value.index();
  return std::visit(
      [position](const auto& payload) -> std::size_t {
        using Case = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Case, Event::SceneChanged>) {
          // Two equal sets may iterate in different orders, so the set's hash must not depend on
          // that order.
          return Platform::hashFields(position, payload.scene, StreamBase::hashSet(payload.layers),
                                      payload.orderChanged);
        } else if constexpr (std::is_same_v<Case, Event::SceneSettingsChanged>) {
          return Platform::hashFields(position, payload.scene);
        } else if constexpr (std::is_same_v<Case, Event::HoldingSlideChanged>) {
          return Platform::hashFields(position, StreamBase::hashSet(payload.layers),
                                      payload.orderChanged);
        } else if constexpr (std::is_same_v<Case, Event::SelectionChanged>) {
          // The ids are a list, and lists with the same ids in another order are unequal.
          return Platform::hashFields(position, payload.stack, Platform::hashList(payload.ids),
                                      Platform::hashOptional(payload.primary));
        } else if constexpr (std::is_same_v<Case, Event::Guides>) {
          return Platform::hashFields(position, Platform::hashList(payload.guides));
        } else if constexpr (std::is_same_v<Case, Event::UndoAvailability>) {
          return Platform::hashFields(position, payload.stack, payload.canUndo, payload.canRedo);
        } else if constexpr (std::is_same_v<Case, Event::CanvasChanged>) {
          return Platform::hashFields(position, payload.size);
        } else {
          // Left for SceneListChanged, which has no fields; a new case with fields would also land
          // here and hash by position alone.
          return Platform::hashFields(position);
        }
      },
      event.value);
}
