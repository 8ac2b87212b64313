/*
 * Turns a plan into its JSON object and back. Writing puts down each field, leaving out only an
 * absent start or thumbnail. Reading begins with a default plan and replaces the fields whose
 * members are there, each through a small reader that checks the type, so one bad member ends the
 * whole reading.
 */
#include <limits>
#include <utility>

#include "StreamBase/Coding/Codec.h"
#include "Studio/Setup/SundayPlan.h"

namespace Studio {

namespace {

using StreamBase::Decoder;
using StreamBase::DecodingError;
using StreamBase::Json;

// The members of an object; anything else makes the payload unreadable.
const Json& membersOf(const Decoder& decoder) {
  if (!decoder.json().is_object()) {
    decoder.fail(DecodingError::Kind::typeMismatch, "Expected to decode Dictionary.");
  }
  return decoder.json();
}

// The key joins the coding path, so a failure inside a map points at the entry that caused it.
Decoder memberOf(const Decoder& object, const std::string& key, const Json& value) {
  return Decoder(value, object.codingPath().appending(key));
}

// A number written as an integer that fits 64 signed bits. The general decoder also takes
// 1.0 or 1e2 for a whole number; this record takes neither, nor "10".
std::int64_t wholeNumber(const Decoder& decoder) {
  const Json& value = decoder.json();
  if (!value.is_number_integer()) {
    decoder.fail(DecodingError::Kind::typeMismatch, "Expected to decode Int.");
  }
  // An unsigned number counts as an integer too and can lie above the signed range:
  // 9223372036854775807 passes, while 9223372036854775808 is refused here instead of turning
  // negative in the conversion below.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    decoder.fail(DecodingError::Kind::dataCorrupted,
                 "Parsed JSON number <" + value.dump() + "> does not fit in Int.");
  }
  return value.get<std::int64_t>();
}

SundayPlan::Start startOf(const Decoder& decoder) {
  membersOf(decoder);
  // The values fill Start in the order its fields are declared. All three have the same type, so
  // reordering the fields would swap the numbers without a compile error.
  return {wholeNumber(decoder["weekday"]), wholeNumber(decoder["hour"]),
          wholeNumber(decoder["minute"])};
}

// A null entry is not skipped the way `take` skips a null member: it goes to `read`, and
// wholeNumber refuses it.
template <class Value, class Read>
std::map<std::string, Value> mapOf(const Decoder& decoder, const Read& read) {
  std::map<std::string, Value> result;
  for (const auto& [key, value] : membersOf(decoder).items()) {
    result.emplace(key, read(memberOf(decoder, key, value)));
  }
  return result;
}

// Repeats collapse, so [2, 1, 2] reads as {1, 2}.
std::set<std::int64_t> setOf(const Decoder& decoder) {
  std::set<std::int64_t> result;
  for (const Decoder& element : decoder.elements()) result.insert(wholeNumber(element));
  return result;
}

// Replaces `field` with the member's value when the member is there and not null.
template <class Value, class Read>
void take(const Decoder& plan, std::string_view key, Value& field, const Read& read) {
  if (const std::optional<Decoder> member = plan.ifPresent(key)) field = read(*member);
}

// Plain functions, because `take` and `mapOf` call their reader as read(decoder).
std::string text(const Decoder& decoder) { return decoder.string(); }
bool flag(const Decoder& decoder) { return decoder.boolean(); }

}  // namespace

Json SundayPlan::encode() const {
  Json object = Json::object();
  object["title"] = title;
  object["details"] = details;
  if (start) {
    object["start"] = {
        {"weekday", start->weekday}, {"hour", start->hour}, {"minute", start->minute}};
  }
  object["whoToCall"] = whoToCall;
  // Created before the loop, so a plan without notes still writes an empty object.
  object["notes"] = Json::object();
  for (const auto& [scene, note] : notes) object["notes"][scene] = note;
  object["looksRight"] = Json::object();
  for (const auto& [scene, mark] : looksRight) object["looksRight"][scene] = mark;
  object["visited"] = Json::array();
  for (const std::int64_t step : visited) object["visited"].push_back(step);
  object["week"] = week;
  if (thumbnail) object["thumbnail"] = *thumbnail;
  object["startsCountdown"] = startsCountdown;
  object["countdownMinutes"] = countdownMinutes;
  object["asksToGoLive"] = asksToGoLive;
  object["remindsToStop"] = remindsToStop;
  object["remindAfterMinutes"] = remindAfterMinutes;
  return object;
}

// The keys must match those in encode. A misspelt one raises no error: `take` finds it absent and
// the field keeps its default, such as 10 for countdownMinutes.
SundayPlan SundayPlan::decode(const Decoder& decoder) {
  membersOf(decoder);
  SundayPlan plan;
  take(decoder, "title", plan.title, text);
  take(decoder, "details", plan.details, text);
  take(decoder, "start", plan.start, startOf);
  take(decoder, "whoToCall", plan.whoToCall, text);
  take(decoder, "notes", plan.notes, [](const Decoder& d) { return mapOf<std::string>(d, text); });
  take(decoder, "looksRight", plan.looksRight,
       [](const Decoder& d) { return mapOf<std::int64_t>(d, wholeNumber); });
  take(decoder, "visited", plan.visited, setOf);
  take(decoder, "week", plan.week, text);
  take(decoder, "thumbnail", plan.thumbnail, text);
  take(decoder, "startsCountdown", plan.startsCountdown, flag);
  take(decoder, "countdownMinutes", plan.countdownMinutes, wholeNumber);
  take(decoder, "asksToGoLive", plan.asksToGoLive, flag);
  take(decoder, "remindsToStop", plan.remindsToStop, flag);
  take(decoder, "remindAfterMinutes", plan.remindAfterMinutes, wholeNumber);
  return plan;
}

}  // namespace Studio
