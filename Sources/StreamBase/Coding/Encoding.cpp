/*
 * Checks JSON values and writes them as text. jsonText first walks the whole value for numbers
 * JSON cannot hold, then prints it either in its own member order or from a copy rebuilt with
 * sorted keys.
 */
#include "StreamBase/Coding/Encoding.h"

#include <cmath>

#include "StreamBase/Coding/EncodingError.h"

namespace StreamBase {

namespace {

// The library would print NaN or infinity as null without an error, so this descends through
// arrays and objects and throws at the first one.
void refuseNonFinite(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_float:
      if (!std::isfinite(value.get<double>())) {
        throw EncodingError("Unable to encode a number that is not finite in JSON.");
      }
      break;
    case Json::value_t::object:
    case Json::value_t::array:
      for (const Json& element : value) refuseNonFinite(element);
      break;
    default:
      break;
  }
}

// nlohmann::json keeps its members in a std::map, so inserting sorts them: b, a comes out as a, b.
// Nested objects are rebuilt the same way.
nlohmann::json sortedCopy(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      nlohmann::json object = nlohmann::json::object();
      for (const auto& [key, member] : value.items()) object[key] = sortedCopy(member);
      return object;
    }
    case Json::value_t::array: {
      nlohmann::json array = nlohmann::json::array();
      for (const Json& element : value) array.push_back(sortedCopy(element));
      return array;
    }
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::boolean:
      return value.get<bool>();
    // Integers keep their own kind, because a detour through double would lose digits beyond 2^53.
    case Json::value_t::number_integer:
      return value.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return value.get<std::uint64_t>();
    case Json::value_t::number_float:
      return value.get<double>();
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return nullptr;
}

}  // namespace

Json finiteNumber(double value) {
  if (!std::isfinite(value)) {
    throw EncodingError("Unable to encode a number that is not finite in JSON.");
  }
  return Json(value);
}

Json oneCaseObject(std::string_view caseName, Json payload) {
  Json object = Json::object();
  object[std::string(caseName)] = std::move(payload);
  return object;
}

std::string jsonText(const Json& value, KeyOrder order, Layout layout) {
  refuseNonFinite(value);
  // An indent of -1 makes dump write everything on one line.
  const int indent = layout == Layout::indented ? 2 : -1;
  if (order == KeyOrder::sorted) return sortedCopy(value).dump(indent);
  return value.dump(indent);
}

}  // namespace StreamBase
