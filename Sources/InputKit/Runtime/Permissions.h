#pragma once

#include <functional>

#include "InputKit/Contract/PermissionCheck.h"

namespace InputKit {

// What the user has granted the application. Linux asks no one: the cameras are refused only
// when none of their device nodes is open to this user; the sound server and the X server ask
// for nothing, and the local network is always open.
class Permissions final : public PermissionCheck {
 public:
  bool isAllowed(StreamBase::Permission permission) const override;

  // Asks for the permission and answers whether it is granted. With nothing to ask, the answer
  // is the present one, given at once.
  static void request(StreamBase::Permission permission, const std::function<void(bool)>& answer);
};

}  // namespace InputKit
