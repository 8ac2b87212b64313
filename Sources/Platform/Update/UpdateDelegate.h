#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Update/AppcastItem.h"

namespace Platform {

enum class UpdateCheck { background, user };

// Why a check may not run now, handed back to the controller, which ends the check with it.
struct UpdateRefusal {
  std::string domain;
  int code = 0;
  std::string description;
  bool operator==(const UpdateRefusal&) const = default;
};

// The program's say over each step of an update. Asked on the main queue, answered at once.
class UpdateDelegate {
 public:
  virtual ~UpdateDelegate() = default;
  // None: the check runs. A refusal ends it before anything is fetched.
  virtual std::optional<UpdateRefusal> mayCheck(UpdateCheck kind) = 0;
  // True: the controller keeps waiting until `installAndRelaunch` is invoked (by anyone, once);
  // false: the controller invokes it now.
  virtual bool shouldPostponeRelaunch(const AppcastItem& item,
                                      std::function<void()> installAndRelaunch) = 0;
  // True: an update found by a background check is shown as a reminder that does not take the
  // keyboard focus.
  virtual bool supportsGentleReminders() = 0;
  // Asked only for an update found by a background check: whether to show it now. False drops
  // it (the program asks for a user check later to show it).
  virtual bool shouldShowFound(const AppcastItem& item, bool immediateFocus) = 0;
};

}  // namespace Platform
