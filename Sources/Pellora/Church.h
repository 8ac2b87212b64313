#pragma once

#include <string>

#include "StreamBase/Values/Describe.h"

namespace Pellora {

// A church the user may act for, as the hosted service lists it.
struct Church {
  std::string id;
  std::string name;

  bool operator==(const Church&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &Church::id), field("name", &Church::name));
  }
};

}  // namespace Pellora
