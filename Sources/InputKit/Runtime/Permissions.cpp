/*
 * Answers permission questions from the present state, without a dialog or a wait; request calls
 * its answer before it returns.
 */
#include "InputKit/Runtime/Permissions.h"

#include "Platform/Capture/CameraAccess.h"

namespace InputKit {

bool Permissions::isAllowed(StreamBase::Permission permission) const {
  switch (permission) {
    case StreamBase::Permission::camera:
      return Platform::CameraAccess::isAllowed();
    case StreamBase::Permission::microphone:
    case StreamBase::Permission::screenRecording:
    case StreamBase::Permission::localNetwork:
      return true;
  }
  // Reached only by a value outside the enumerators above, which is refused. With no default case,
  // compilers can warn when an enumerator is added.
  return false;
}

void Permissions::request(StreamBase::Permission permission,
                          const std::function<void(bool)>& answer) {
  answer(Permissions().isAllowed(permission));
}

}  // namespace InputKit
