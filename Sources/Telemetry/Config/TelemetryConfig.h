#pragma once

#include <map>
#include <optional>
#include <string>

#include "SupportKit/AppVersion.h"

namespace Telemetry {

// Where usage reports go and whether this build sends any, from the launch environment and
// the build's information; fixed for the run. Without a project key nothing is ever sent.
struct TelemetryConfig {
  using Environment = std::map<std::string, std::string>;

  // The analytics project key, sent with every batch; absent when not configured, never empty.
  std::optional<std::string> key;
  // The ingestion address batches go to, with "batch/" appended: https, no path of its own.
  std::string host = defaultHost();
  // The build's own switch for reporting.
  bool enabled = true;
  std::string appVersion = "dev";
  std::string appBuild = "dev";

  TelemetryConfig() = default;
  // Each setting from its environment variable when that is present (even blank), else from
  // the build's information; trimmed, and blank counts as unset. A bad setting gives its
  // fallback, never a failure.
  TelemetryConfig(const Environment& environment, const SupportKit::AppVersion::Info& info);

  // This process's environment and this build's information.
  static TelemetryConfig running();

  // Reports can leave: the build allows them and a key is configured.
  bool isActive() const { return enabled && key.has_value(); }

  // The analytics service's ingestion address when none is configured (a build setting).
  static const std::string& defaultHost();

  // Whether a setting is accepted as the host: an https address (the scheme written in lower
  // case) whose path is empty or "/".
  static bool isAcceptedHost(const std::string& text);

  // The variables of the process environment.
  static Environment processEnvironment();

  bool operator==(const TelemetryConfig&) const = default;
};

}  // namespace Telemetry
