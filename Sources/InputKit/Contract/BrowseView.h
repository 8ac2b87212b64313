#pragma once

#include <functional>

namespace InputKit {

// A view of the interface that a web page is browsed in, passed through without being looked
// at: the input side never sees the interface toolkit.
struct BrowseView {
  void* handle = nullptr;

  bool operator==(const BrowseView&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::BrowseView> {
  std::size_t operator()(const InputKit::BrowseView& view) const noexcept {
    return std::hash<void*>{}(view.handle);
  }
};
