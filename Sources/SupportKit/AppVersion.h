#pragma once

#include <map>
#include <optional>
#include <string>

#include "StreamBase/Coding/Json.h"

namespace SupportKit {

// Which app is running, in one short line for people: name, version and build.
struct AppVersion {
  // The build's information: texts (or other values) under the keys "CFBundleName",
  // "CFBundleShortVersionString" and "CFBundleVersion".
  using Info = std::map<std::string, StreamBase::Json>;

  std::string name;
  std::optional<std::string> version;
  std::optional<std::string> build;

  // Each key gives its text trimmed of white space and line breaks, or nothing when it is
  // missing, not a text or blank; a missing name is the process name, taken as it is.
  AppVersion(const Info& info, const std::string& processName);

  // The version of the running app, read once from the build's information.
  static const AppVersion& running();

  // "1.4 (27)", "1.4" without a build, "development" without a version.
  std::string number() const;
  // The name, a blank and the number.
  std::string line() const;

  bool operator==(const AppVersion&) const = default;
};

// The information this build was made with (generated at configuration time).
AppVersion::Info buildInfo();

}  // namespace SupportKit
