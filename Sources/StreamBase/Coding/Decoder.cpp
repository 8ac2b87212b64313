/*
 * Reads parsed JSON strictly and turns a mismatch into a DecodingError that names the place.
 * parseJson makes the document; a Decoder then points at one value in it and hands out further
 * Decoders for members and elements, each with its path extended by one step. The readers check
 * the type before they take the value. Their refusals end in fail, which throws, so the code after
 * a check can rely on it.
 */
#include "StreamBase/Coding/Decoder.h"

#include <cmath>

namespace StreamBase {

namespace {

std::string_view typeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "a dictionary";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return "an unknown value";
}

}  // namespace

Decoder::Decoder(const Json& value, CodingPath path) : value_(&value), path_(std::move(path)) {}

void Decoder::fail(DecodingError::Kind kind, std::string description) const {
  throw DecodingError(kind, path_, std::move(description));
}

void Decoder::typeMismatch(std::string_view expected) const {
  // A null where a value was wanted counts as missing rather than mistyped, so it gets its own
  // kind.
  if (value_->is_null()) {
    fail(DecodingError::Kind::valueNotFound,
         "Expected " + std::string(expected) + " value but found null instead.");
  }
  fail(DecodingError::Kind::typeMismatch, "Expected to decode " + std::string(expected) +
                                              " but found " + std::string(typeName(*value_)) +
                                              " instead.");
}

const Json& Decoder::object() const {
  if (!value_->is_object()) typeMismatch("Dictionary");
  return *value_;
}

// A member that is present but null is still handed out; a typed reader called on it then refuses
// it as value not found.
Decoder Decoder::operator[](std::string_view key) const {
  const Json& members = object();
  const auto found = members.find(key);
  if (found == members.end()) {
    fail(DecodingError::Kind::keyNotFound,
         "No value associated with key \"" + std::string(key) + "\".");
  }
  return Decoder(*found, path_.appending(std::string(key)));
}

std::optional<Decoder> Decoder::ifPresent(std::string_view key) const {
  const Json& members = object();
  const auto found = members.find(key);
  // A member of the wrong type is not treated as absent: it is returned, and fails when it is
  // read.
  if (found == members.end() || found->is_null()) return std::nullopt;
  return Decoder(*found, path_.appending(std::string(key)));
}

std::vector<Decoder> Decoder::elements() const {
  if (!value_->is_array()) typeMismatch("Array");
  std::vector<Decoder> result;
  result.reserve(value_->size());
  std::size_t index = 0;
  for (const Json& element : *value_) result.emplace_back(element, path_.appendingIndex(index++));
  return result;
}

bool Decoder::boolean() const {
  if (!value_->is_boolean()) typeMismatch("Bool");
  return value_->get<bool>();
}

std::string Decoder::string() const {
  if (!value_->is_string()) typeMismatch("String");
  return value_->get<std::string>();
}

// Takes integers too; one beyond 2^53 may be rounded to a nearby double.
double Decoder::number() const {
  if (!value_->is_number()) typeMismatch("Double");
  return value_->get<double>();
}

std::int64_t Decoder::integer(std::int64_t minimum, std::int64_t maximum,
                              std::string_view typeName) const {
  if (!value_->is_number()) typeMismatch(typeName);
  const auto doesNotFit = [&] {
    fail(DecodingError::Kind::dataCorrupted, "Parsed JSON number <" + value_->dump() +
                                                 "> does not fit in " + std::string(typeName) +
                                                 ".");
  };
  // This test must come first, because is_number_integer also holds for unsigned values, and 2^63
  // taken as signed would turn negative.
  if (value_->is_number_unsigned()) {
    const auto value = value_->get<std::uint64_t>();
    // A negative maximum is tested before the cast, which would turn -1 into the largest unsigned
    // value.
    if (maximum < 0 || value > static_cast<std::uint64_t>(maximum)) doesNotFit();
    return static_cast<std::int64_t>(value);
  }
  if (value_->is_number_integer()) {
    const auto value = value_->get<std::int64_t>();
    if (value < minimum || value > maximum) doesNotFit();
    return value;
  }
  // A number written with a fraction reads as a whole number only when it is one exactly. An
  // integer beyond the range of the integers above arrives here as a double too, and one just
  // below -2^63 rounds to -2^63 itself; -2^63 written as an integer never comes this way, so
  // that double is refused rather than read as a number that was not written.
  const double value = value_->get<double>();
  constexpr double twoTo63 = 9223372036854775808.0;
  // The bounds must hold before the cast below, since converting a double outside the 64-bit range
  // is undefined.
  if (!(std::trunc(value) == value && value > -twoTo63 && value < twoTo63)) doesNotFit();
  const auto whole = static_cast<std::int64_t>(value);
  if (whole < minimum || whole > maximum) doesNotFit();
  return whole;
}

// Looks up each known name in turn, so unknown members never count. With the cases fit and fill,
// an object with the members fill and x gives position 1; an empty object counts 0 and one with
// both names counts 2, and those are refused.
std::pair<std::size_t, Decoder> Decoder::oneCase(
    std::initializer_list<std::string_view> caseNames) const {
  const Json& members = object();
  std::optional<std::pair<std::size_t, Decoder>> found;
  std::size_t count = 0;
  std::size_t position = 0;
  for (std::string_view name : caseNames) {
    const auto member = members.find(name);
    if (member != members.end()) {
      ++count;
      found.emplace(position, Decoder(*member, path_.appending(std::string(name))));
    }
    ++position;
  }
  if (count != 1) {
    fail(DecodingError::Kind::typeMismatch, "Invalid number of keys found, expected one.");
  }
  return *found;
}

void Decoder::require(bool condition, std::string_view message) const {
  if (!condition) fail(DecodingError::Kind::dataCorrupted, std::string(message));
}

namespace {

// Whether arrays and objects open inside one another more than `deepestNesting` times.
bool nestsTooDeep(std::string_view text) {
  // Scans the raw text without recursion, so it can run before the parser on input of any depth.
  // It only counts brackets; whether the text is well formed is left to the parser.
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Level 256 passes and level 257 ends the scan at once.
      if (++depth > deepestNesting) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above depth 0, as a stray closing bracket would otherwise wrap the unsigned
      // count round.
      --depth;
    }
  }
  return false;
}

}  // namespace

Json parseJson(std::string_view text) {
  if (nestsTooDeep(text)) {
    throw DecodingError(
        DecodingError::Kind::dataCorrupted, {},
        "The given data nests deeper than " + std::to_string(deepestNesting) + " levels.");
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception&) {
    // Not only malformed texts: a number beyond what a double holds is refused as well.
    throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                        "The given data was not valid JSON.");
  }
}

}  // namespace StreamBase
