// The batch body and the properties every event carries.
#include <exception>

#include "SupportKit/DateText.h"
#include "Telemetry/Client/OsRelease.h"
#include "Telemetry/Client/Telemetry.h"

namespace Telemetry {

TelemetryProperties Telemetry::commonProperties(const TelemetryConfig& config,
                                                const Uuid& session) {
  return {
      // The analytics project knows the client library by this name.
      {"$lib", TelemetryValue::text("tessary-mac")},
      {"$lib_version", TelemetryValue::text(config.appVersion)},
      {"$app_version", TelemetryValue::text(config.appVersion)},
      {"$app_build", TelemetryValue::text(config.appBuild)},
      {"$os", TelemetryValue::text("Linux")},
      {"$os_version", TelemetryValue::text(OsRelease::runningMajorVersion())},
      {"$geoip_disable", TelemetryValue::flag(true)},
      {"$session_id", TelemetryValue::text(uuidText(session))},
  };
}

std::optional<std::string> Telemetry::body(std::span<const Queued> events, const std::string& key,
                                           const TelemetryProperties& common,
                                           std::int64_t dropped) {
  using StreamBase::Json;
  try {
    const Json commonJson = jsonObject(common);
    Json batch = Json::array();
    for (std::size_t index = 0; index < events.size(); ++index) {
      const Queued& event = events[index];
      Json properties = commonJson;
      for (const auto& [name, value] : event.properties) properties[name] = value.json();
      if (index == 0 && dropped > 0) properties["dropped_events"] = dropped;
      properties["$process_person_profile"] = event.identified;
      Json object = Json::object();
      object["event"] = event.event;
      object["distinct_id"] = event.distinctID;
      object["properties"] = std::move(properties);
      object["timestamp"] = SupportKit::DateText::withMilliseconds(event.timestamp);
      batch.push_back(std::move(object));
    }
    Json root = Json::object();
    root["api_key"] = key;
    root["batch"] = std::move(batch);
    // A text that is not UTF-8 (an odd e-mail address, say) is sent with replacement
    // characters rather than losing the whole batch.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Telemetry
