#pragma once

#include <string>

namespace Pellora {

// What the clip service says about one church before a sermon is sent.
struct Precheck {
  enum class State { notAllowed, ready };

  std::string rawState;  // the verdict as the service sent it
  std::string churchName;
  bool isOwner = false;
  bool emailWhenReady = false;

  // "not_allowed" refuses; every other verdict lets the user send.
  State state() const { return rawState == "not_allowed" ? State::notAllowed : State::ready; }

  bool operator==(const Precheck&) const = default;
};

}  // namespace Pellora
