/*
 * Checks how a TelemetryConfig settles its values from two maps handed to the constructor, the
 * environment and the build's info. Key, switch and host are looked up in the environment first
 * and then in the info, while version and build number come from the info alone. The first four
 * tests pass both maps in, so no real variable has to be set; the last one reads the running
 * process.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Telemetry/Config/TelemetryConfig.h"

namespace {

using StreamBase::Json;
using Telemetry::TelemetryConfig;

TEST(TelemetryConfig, NothingConfiguredIsInactiveWithTheDefaults) {
  const TelemetryConfig config({}, {});
  // The switch is on by default; it is the missing key that keeps this configuration inactive.
  EXPECT_TRUE(config.enabled);
  EXPECT_EQ(config.key, std::nullopt);
  EXPECT_FALSE(config.isActive());
  EXPECT_EQ(config.host, TelemetryConfig::defaultHost());
  EXPECT_EQ(config.appVersion, "dev");
  EXPECT_EQ(config.appBuild, "dev");
  EXPECT_TRUE(TelemetryConfig::isAcceptedHost(TelemetryConfig::defaultHost()));
}

TEST(TelemetryConfig, SettingsComeFromTheEnvironmentFirstThenTheBuild) {
  struct Case {
    std::string what;
    TelemetryConfig::Environment environment;
    SupportKit::AppVersion::Info info;
    std::optional<std::string> key;
    bool enabled;
  };
  // A variable that is present wins even when blank: " \t\n" trims to nothing and hides phc_build,
  // so the key is nullopt. The word false turns the switch off, trimmed and in small letters or
  // capitals, but 0, no and off leave it on. The bytes ff fe are not UTF-8, and each becomes
  // U+FFFD, written ef bf bd.
  for (const Case& each : std::vector<Case>{
           {"key from the build", {}, {{"QovPostHogKey", "  phc_build \n"}}, "phc_build", true},
           {"key from the environment",
            {{"QOV_POSTHOG_KEY", "phc_env"}},
            {{"QovPostHogKey", "phc_build"}},
            "phc_env",
            true},
           {"a blank variable decides",
            {{"QOV_POSTHOG_KEY", " \t\n"}},
            {{"QovPostHogKey", "phc_build"}},
            std::nullopt,
            true},
           {"a key that is no text", {}, {{"QovPostHogKey", 42}}, std::nullopt, true},
           {"false in capitals with blanks",
            {{"QOV_TELEMETRY_ENABLED", "  FALSE "}},
            {},
            {},
            false},
           {"false from the build", {}, {{"QovTelemetryEnabled", "false"}}, {}, false},
           {"zero", {{"QOV_TELEMETRY_ENABLED", "0"}}, {}, {}, true},
           {"no", {{"QOV_TELEMETRY_ENABLED", "no"}}, {}, {}, true},
           {"off", {{"QOV_TELEMETRY_ENABLED", "off"}}, {}, {}, true},
           {"blank variable over a false build",
            {{"QOV_TELEMETRY_ENABLED", ""}},
            {{"QovTelemetryEnabled", "false"}},
            {},
            true},
           {"not UTF-8", {{"QOV_POSTHOG_KEY", "\xff\xfe"}}, {}, "\xef\xbf\xbd\xef\xbf\xbd", true},
       }) {
    const TelemetryConfig config(each.environment, each.info);
    EXPECT_EQ(config.key, each.key) << each.what;
    EXPECT_EQ(config.enabled, each.enabled) << each.what;
    EXPECT_EQ(config.isActive(), each.enabled && each.key.has_value()) << each.what;
  }
}

TEST(TelemetryConfig, TheHostMustBeHttpsWithoutAPath) {
  const std::string fallback = TelemetryConfig::defaultHost();
  struct Case {
    std::string setting;
    std::string host;
  };
  for (const Case& each : std::vector<Case>{
           {"https://eu.example.com", "https://eu.example.com"},
           {"https://eu.example.com/", "https://eu.example.com/"},
           {"  https://127.0.0.1:8443\n", "https://127.0.0.1:8443"},
           {"http://eu.example.com", fallback},
           {"HTTPS://eu.example.com", fallback},
           {"ftp://eu.example.com", fallback},
           {"https://eu.example.com/capture", fallback},
           {"https://eu.example.com//", fallback},
           {"https://eu.example.com/%2F", fallback},
           {"no address at all", fallback},
           {"https://", fallback},
           {"", fallback},
       }) {
    EXPECT_EQ(TelemetryConfig({{"QOV_POSTHOG_HOST", each.setting}}, {}).host, each.host)
        << each.setting;
  }
  EXPECT_EQ(TelemetryConfig({}, {{"QovPostHogHost", "https://build.example.com"}}).host,
            "https://build.example.com");
}

TEST(TelemetryConfig, VersionAndBuildComeOnlyFromTheBuildUntrimmed) {
  // The 9 in the environment is ignored. The 27 in the info is a number and not text, so the build
  // becomes dev and not "27".
  const TelemetryConfig config({{"CFBundleVersion", "9"}},
                               {{"CFBundleShortVersionString", " 1.4 "}, {"CFBundleVersion", 27}});
  EXPECT_EQ(config.appVersion, " 1.4 ");
  EXPECT_EQ(config.appBuild, "dev");
  // The build writes a version it was not given as the empty text.
  EXPECT_EQ(TelemetryConfig({}, {{"CFBundleShortVersionString", ""}}).appVersion, "dev");
}

TEST(TelemetryConfig, TheRunningBuildGivesAValidConfiguration) {
  const TelemetryConfig config = TelemetryConfig::running();
  EXPECT_TRUE(TelemetryConfig::isAcceptedHost(config.host));
  // Needs at least one variable in the environment the tests are started with.
  EXPECT_FALSE(TelemetryConfig::processEnvironment().empty());
}

}  // namespace
