#pragma once

#include <functional>
#include <string>

#include "Platform/Update/AppcastItem.h"

namespace Platform {

// What the user sees of the updater. Main queue.
class UpdateUserInterface {
 public:
  virtual ~UpdateUserInterface() = default;
  // Shows the found update; `choose(true)` installs and relaunches, `choose(false)` is "Later".
  // `gentle`: a reminder that does not take the focus. Only the first answer counts; a `choose`
  // let go without an answer counts as "Later".
  virtual void showFound(const AppcastItem& item, bool gentle,
                         std::function<void(bool install)> choose) = 0;
  // A check the user asked for ended without an update to install: the sentence says why (the
  // newest version runs, the feed could not be read, the download was refused …).
  virtual void showOutcome(const std::string& sentence) = 0;
};

}  // namespace Platform
