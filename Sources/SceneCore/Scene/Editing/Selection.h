#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "StreamBase/LayerID.h"
#include "StreamBase/Values/Describe.h"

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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("ids", &Selection::ids));
  }
};

}  // namespace SceneCore
