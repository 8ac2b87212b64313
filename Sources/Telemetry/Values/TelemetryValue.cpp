/*
 * Converts telemetry values to JSON, with `json` and `jsonObject` calling each other down through
 * nested lists and objects.
 */
#include "Telemetry/Values/TelemetryValue.h"

namespace Telemetry {

StreamBase::Json TelemetryValue::json() const {
  return std::visit(
      [](const auto& value) -> StreamBase::Json {
        using Value = std::decay_t<decltype(value)>;
        // The branches are resolved at compile time for each stored type; whatever is neither list
        // nor object goes straight into the JSON constructor.
        if constexpr (std::is_same_v<Value, List>) {
          StreamBase::Json array = StreamBase::Json::array();
          for (const TelemetryValue& element : value) array.push_back(element.json());
          return array;
        } else if constexpr (std::is_same_v<Value, Object>) {
          return jsonObject(value);
        } else {
          return StreamBase::Json(value);
        }
      },
      storage_);
}

StreamBase::Json jsonObject(const TelemetryProperties& properties) {
  // Starting from an explicit object makes empty properties come out as {} rather than null.
  StreamBase::Json object = StreamBase::Json::object();
  for (const auto& [key, value] : properties) object[key] = value.json();
  return object;
}

}  // namespace Telemetry
