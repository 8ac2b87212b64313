#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Pellora/Church.h"
#include "StreamBase/Values/Describe.h"

namespace Pellora {

// Who is signed in, the churches the user may act for (in the service's order) and the one
// chosen.
struct Identity {
  std::string userID;
  std::string email;
  std::vector<Church> churches;
  std::string churchID;

  bool operator==(const Identity&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("userID", &Identity::userID), field("email", &Identity::email),
        field("churches", &Identity::churches), field("churchID", &Identity::churchID));
  }

  // The first listed church with the chosen id.
  std::optional<Church> church() const;
  // "<userID>/<churchID>": what an open studio belongs to.
  std::string scope() const;
};

}  // namespace Pellora
