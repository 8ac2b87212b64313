#include "Platform/Capture/CameraAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

namespace Platform {

namespace {

bool isVideoNode(const std::string& name) {
  return name.size() > 5 && name.starts_with("video") &&
         std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool CameraAccess::isAllowed(const std::filesystem::path& devices) {
  std::error_code error;
  bool anyNode = false;
  for (std::filesystem::directory_iterator entry(devices, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!isVideoNode(entry->path().filename().string())) continue;
    anyNode = true;
    // Asked of the system rather than tried, so that checking four times a second does not
    // wake a sleeping camera.
    if (faccessat(AT_FDCWD, entry->path().c_str(), R_OK | W_OK, AT_EACCESS) == 0) return true;
  }
  return !anyNode;
}

}  // namespace Platform
