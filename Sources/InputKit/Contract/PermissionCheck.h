#pragma once

#include "StreamBase/Permission.h"

namespace InputKit {

// Whether the user has granted the application a permission. Safe to call from any thread.
class PermissionCheck {
 public:
  virtual ~PermissionCheck() = default;

  virtual bool isAllowed(StreamBase::Permission permission) const = 0;
};

}  // namespace InputKit
