#include "Telemetry/Config/TelemetryConfig.h"

#include <cstring>

#include "Platform/Net/UrlComponents.h"
#include "SupportKit/Trimmed.h"

extern char** environ;

namespace Telemetry {

namespace {

// A setting's text: the environment variable when present, even blank; else the information's
// value when it is a text. Trimmed; blank counts as unset.
std::optional<std::string> setting(const TelemetryConfig::Environment& environment,
                                   const SupportKit::AppVersion::Info& info,
                                   const std::string& variable, const std::string& infoKey) {
  std::string candidate;
  if (const auto found = environment.find(variable); found != environment.end()) {
    candidate = found->second;
  } else if (const auto given = info.find(infoKey);
             given != info.end() && given->second.is_string()) {
    candidate = given->second.get<std::string>();
  } else {
    return std::nullopt;
  }
  std::string text = SupportKit::trimmed(candidate);
  if (text.empty()) return std::nullopt;
  return text;
}

// The build writes a version it was not given as the empty text: that is no version either.
std::string versionText(const SupportKit::AppVersion::Info& info, const std::string& key) {
  const auto found = info.find(key);
  if (found == info.end() || !found->second.is_string()) return "dev";
  std::string text = found->second.get<std::string>();
  return text.empty() ? "dev" : text;
}

std::string lowerCased(std::string text) {
  for (char& character : text) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return text;
}

}  // namespace

TelemetryConfig::TelemetryConfig(const Environment& environment,
                                 const SupportKit::AppVersion::Info& info)
    : key(setting(environment, info, "QOV_POSTHOG_KEY", "QovPostHogKey")),
      appVersion(versionText(info, "CFBundleShortVersionString")),
      appBuild(versionText(info, "CFBundleVersion")) {
  const auto enabledSetting =
      setting(environment, info, "QOV_TELEMETRY_ENABLED", "QovTelemetryEnabled");
  enabled = !(enabledSetting && lowerCased(*enabledSetting) == "false");
  const auto hostSetting = setting(environment, info, "QOV_POSTHOG_HOST", "QovPostHogHost");
  if (hostSetting && isAcceptedHost(*hostSetting)) host = *hostSetting;
}

TelemetryConfig TelemetryConfig::running() {
  return TelemetryConfig(processEnvironment(), SupportKit::buildInfo());
}

bool TelemetryConfig::isAcceptedHost(const std::string& text) {
  // The URL parser reads the scheme without regard to case; the setting must write it so.
  if (!text.starts_with("https:")) return false;
  const auto parts = Platform::UrlComponents::split(text);
  if (!parts || parts->scheme != "https") return false;
  // The parser gives "/" for an address without a path.
  return parts->path.empty() || parts->path == "/";
}

TelemetryConfig::Environment TelemetryConfig::processEnvironment() {
  Environment variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals == nullptr) continue;
    variables.emplace(std::string(*entry, static_cast<std::size_t>(equals - *entry)),
                      std::string(equals + 1));
  }
  return variables;
}

}  // namespace Telemetry
