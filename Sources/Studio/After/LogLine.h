#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Studio {

// One line of a service log as the after-service readers take it: a JSON object, and the
// moment of its "t" when that is a text in the log's own form.
struct LogLine {
  nlohmann::json object;
  std::optional<Platform::Date> time;

  // Nothing for a line that is not JSON or whose top level is not an object.
  static std::optional<LogLine> read(std::string_view line);

  // The member when the object has it and it is a text.
  const std::string* text(const char* name) const;
  // The member of an object, when it has one of that name.
  static const nlohmann::json* member(const nlohmann::json& object, const char* name);
};

}  // namespace Studio
