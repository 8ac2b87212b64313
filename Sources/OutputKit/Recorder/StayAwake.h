#pragma once

#include <string>

#include "Platform/Power/KeepAwake.h"

namespace OutputKit {

// Keeps the computer and its display awake for as long as it lives, with a reason that names
// what is going on ("Recording the service"). Owners hold one in an optional field and drop it
// to let the computer sleep again; while any object lives, the computer stays awake. What the
// system cannot offer (no login manager, no screen saver, no bus) is skipped with one notice.
// Make and release objects on any thread.
class StayAwake {
 public:
  explicit StayAwake(std::string reason);
  StayAwake(const StayAwake&) = delete;
  StayAwake& operator=(const StayAwake&) = delete;

  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
  Platform::KeepAwake activity_;
};

}  // namespace OutputKit
