#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "StreamBase/Coding/Json.h"

namespace Telemetry {

// One property value of a usage report: a text, a number, a flag, or a list or object of such
// values. Its JSON form is the bare value, with nothing naming the case.
class TelemetryValue {
 public:
  using List = std::vector<TelemetryValue>;
  using Object = std::map<std::string, TelemetryValue>;
  using Storage = std::variant<std::string, std::int64_t, bool, List, Object>;

  // The empty text.
  TelemetryValue() = default;

  static TelemetryValue text(std::string value) { return TelemetryValue(std::move(value)); }
  static TelemetryValue number(std::int64_t value) { return TelemetryValue(value); }
  static TelemetryValue flag(bool value) { return TelemetryValue(value); }
  static TelemetryValue list(List values) { return TelemetryValue(std::move(values)); }
  static TelemetryValue object(Object members) { return TelemetryValue(std::move(members)); }

  const Storage& storage() const { return storage_; }

  StreamBase::Json json() const;

  bool operator==(const TelemetryValue&) const = default;

 private:
  explicit TelemetryValue(Storage storage) : storage_(std::move(storage)) {}

  Storage storage_;
};

// The properties of one event, by key.
using TelemetryProperties = std::map<std::string, TelemetryValue>;

// The properties as one JSON object.
StreamBase::Json jsonObject(const TelemetryProperties& properties);

}  // namespace Telemetry
