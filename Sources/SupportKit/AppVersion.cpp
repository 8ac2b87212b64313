/*
 * Turns the build's information into the app's name and version line. Values pass through
 * `textUnder`, so later code need only ask whether a text is there, not whether it is blank.
 */
#include "SupportKit/AppVersion.h"

#include <cerrno>

#include "SupportKit/Trimmed.h"

namespace SupportKit {

namespace {

std::optional<std::string> textUnder(const AppVersion::Info& info, const std::string& key) {
  const auto found = info.find(key);
  if (found == info.end() || !found->second.is_string()) return std::nullopt;
  std::string text = trimmed(found->second.get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

AppVersion::AppVersion(const Info& info, const std::string& processName)
    : name(textUnder(info, "CFBundleName").value_or(processName)),
      version(textUnder(info, "CFBundleShortVersionString")),
      build(textUnder(info, "CFBundleVersion")) {}

const AppVersion& AppVersion::running() {
  // The fallback name is the C library's global from `cerrno`: the program's name without its
  // folder.
  static const AppVersion version(buildInfo(), program_invocation_short_name);
  return version;
}

std::string AppVersion::number() const {
  // The version is judged first, so a build of "27" without a version still reads "development".
  if (!version) return "development";
  if (!build) return *version;
  return *version + " (" + *build + ")";
}

std::string AppVersion::line() const { return name + " " + number(); }

}  // namespace SupportKit
