#pragma once

#include <filesystem>

namespace Platform {

// Whether this user may use the cameras. Linux asks no one: a camera is refused only when its
// device node does not let this user read and write it (the distributions' "video" group).
struct CameraAccess {
  // False only when there are video nodes ("video0", "video1", …) in the folder and none of
  // them is open to this user for reading and writing; true without any.
  static bool isAllowed(const std::filesystem::path& devices = "/dev");
};

}  // namespace Platform
