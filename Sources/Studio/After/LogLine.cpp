/*
 * Turns one log line into a JSON object with an optional time, and lets readers ask for members
 * without exceptions when one is absent or of another type.
 */
#include "Studio/After/LogLine.h"

#include "Studio/After/LogTime.h"

namespace Studio {

std::optional<LogLine> LogLine::read(std::string_view line) {
  // With exceptions off, malformed text gives a discarded value, which the object test below also
  // refuses.
  nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  LogLine result{std::move(object), std::nullopt};
  if (const std::string* t = result.text("t")) result.time = LogTime::lineTime(*t);
  return result;
}

const std::string* LogLine::text(const char* name) const {
  const nlohmann::json* found = member(object, name);
  if (found == nullptr || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

const nlohmann::json* LogLine::member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace Studio
