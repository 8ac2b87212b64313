/*
 * Checks two steps that need neither a running client nor a server: building the JSON body of a
 * batch from queued events, and reading the major version out of os-release text. The body
 * combines the key, the common properties and each event's own ones, where an event's own value
 * replaces a common one of the same name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamBase/Coding/Json.h"
#include "Telemetry/Client/OsRelease.h"
#include "Telemetry/Client/Telemetry.h"

namespace {

using StreamBase::Json;
using Telemetry::Queued;
using Telemetry::TelemetryValue;

// The ID and the `identified` flag are set together, so no event here contradicts itself.
Queued event(std::string name, bool identified, Telemetry::TelemetryProperties properties = {}) {
  Queued queued;
  queued.event = std::move(name);
  queued.distinctID = identified ? "user-1" : "anon-1";
  queued.properties = std::move(properties);
  // 14:05:07.1234 on 9 March 2025, UTC.
  queued.timestamp = Platform::Date::fromUnixSeconds(1741529107.1234);
  queued.identified = identified;
  return queued;
}

TEST(TelemetryBody, TheExactBodyOfTwoEvents) {
  const std::vector<Queued> events{
      event("take", false,
            {{"style", TelemetryValue::text("cut")}, {"$os", TelemetryValue::text("own")}}),
      event("$identify", true)};
  const Telemetry::TelemetryProperties common{{"$os", TelemetryValue::text("Linux")},
                                              {"$geoip_disable", TelemetryValue::flag(true)}};
  const auto body = Telemetry::Telemetry::body(events, "phc_key", common, 3);
  ASSERT_TRUE(body);
  // Both sides are parsed, so key order and spacing do not matter. The dropped count stands on the
  // first event alone, the event's own `$os` wins over `Linux`, .1234 seconds are cut to .123, and
  // `$process_person_profile` follows `identified`.
  EXPECT_EQ(nlohmann::json::parse(*body), nlohmann::json::parse(R"({
    "api_key": "phc_key",
    "batch": [
      {"event": "take", "distinct_id": "anon-1", "timestamp": "2025-03-09T14:05:07.123Z",
       "properties": {"$os": "own", "$geoip_disable": true, "style": "cut", "dropped_events": 3,
                      "$process_person_profile": false}},
      {"event": "$identify", "distinct_id": "user-1", "timestamp": "2025-03-09T14:05:07.123Z",
       "properties": {"$os": "Linux", "$geoip_disable": true, "$process_person_profile": true}}
    ]})"));
  // Parsing hides the layout, so the raw text is searched to show that the body is a single line.
  EXPECT_EQ(body->find('\n'), std::string::npos);

  // A count of 0 leaves the property out altogether.
  const auto none = Telemetry::Telemetry::body(events, "phc_key", common, 0);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->find("dropped_events"), std::string::npos);
}

TEST(TelemetryBody, TextThatIsNotUTF8IsSentWithReplacementCharacters) {
  // The bytes FF and FE never occur in UTF-8. Each must become U+FFFD, the bytes EF BF BD, in the
  // key as well as inside a nested object, and must not cost the whole batch.
  const std::vector<Queued> events{event(
      "$identify", true,
      {{"$set", TelemetryValue::object({{"email", TelemetryValue::text("b\xff@example.com")}})}})};
  const auto body = Telemetry::Telemetry::body(events, "phc_\xfe", {}, 0);
  ASSERT_TRUE(body);
  const Json parsed = Json::parse(*body);
  EXPECT_EQ(parsed["api_key"], "phc_\xef\xbf\xbd");
  EXPECT_EQ(parsed["batch"][0]["properties"]["$set"]["email"], "b\xef\xbf\xbd@example.com");
}

TEST(OsRelease, TheMajorVersionOfVersionID) {
  struct Case {
    std::string text;
    std::string major;
  };
  // The value may stand in double quotes, single quotes or none, and ends at the first dot: 22.04
  // gives 22. Leading zeros go, so 007 gives 7. Without the key, or with a word for its value, the
  // answer is 0.
  for (const Case& each : std::vector<Case>{
           {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n", "12"},
           {"VERSION_ID=22.04\n", "22"},
           {"VERSION_ID='41'", "41"},
           {"ID=debian\nVERSION_CODENAME=trixie\n", "0"},
           {"VERSION_ID=\"rolling\"", "0"},
           {"VERSION_ID=007", "7"},
           {"", "0"},
       }) {
    EXPECT_EQ(Telemetry::OsRelease::majorVersion(each.text), each.major) << each.text;
  }
  const std::string& running = Telemetry::OsRelease::runningMajorVersion();
  // The version of the machine that runs the test is not known here, so only its form is checked:
  // at least one character, and digits throughout.
  EXPECT_FALSE(running.empty());
  EXPECT_EQ(running.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
