#pragma once

#include <string>
#include <string_view>

namespace Telemetry::OsRelease {

// The major version of an os-release text's VERSION_ID, in decimal ("12" for Debian 12,
// "22" for "22.04"); "0" when it names none.
std::string majorVersion(std::string_view osRelease);

// The running system's, from /etc/os-release or else /usr/lib/os-release; read once.
const std::string& runningMajorVersion();

}  // namespace Telemetry::OsRelease
