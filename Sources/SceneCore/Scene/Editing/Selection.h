#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/LayerID.h"

namespace SceneCore {

// The selected layers of one stack, in the order they were selected. The list is kept as
// given: neither sorted nor freed of repeats.
struct Selection {
  std::vector<StreamBase::LayerID> ids;

  Selection() = default;
  explicit Selection(std::vector<StreamBase::LayerID> ids_) : ids(std::move(ids_)) {}

  // The layer selected last; absent when nothing is selected.
  std::optional<StreamBase::LayerID> primary() const {
    if (ids.empty()) return std::nullopt;
    return ids.back();
  }

  bool operator==(const Selection&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Selection> {
  std::size_t operator()(const SceneCore::Selection& selection) const noexcept {
    return Platform::hashList(selection.ids);
  }
};
