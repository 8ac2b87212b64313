#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// A view of the interface that a web page is browsed in, passed through without being looked
// at: the input side never sees the interface toolkit.
struct BrowseView {
  void* handle = nullptr;

  bool operator==(const BrowseView&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("handle", &BrowseView::handle));
  }
};

}  // namespace InputKit
