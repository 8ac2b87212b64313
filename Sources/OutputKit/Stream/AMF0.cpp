/*
 * Writes values as a marker byte followed by their content, and looks into values already made.
 * Objects and arrays write their members by coming back to `write` for each one, so nesting in the
 * value becomes recursion here. Reading is left to `AMF0Reader`; `decodeAll` only collects what it
 * gives until the end or the first failure.
 */
#include "OutputKit/Stream/AMF0.h"

#include <bit>
#include <cstring>

#include "OutputKit/Stream/AMF0Reader.h"

namespace OutputKit {

namespace {

constexpr std::size_t longestText = 0xFFFF;

// The text's first 65,535 bytes at most, cut before a character that would not fit whole.
std::string_view cut(std::string_view text) {
  if (text.size() <= longestText) return text;
  // `end` is the first byte left out. With a three-byte character at offsets 65,534 to 65,536,
  // offset 65,535 is a continuation byte, so the loop steps back to 65,534 and the whole character
  // is dropped.
  std::size_t end = longestText;
  // A byte 10xxxxxx continues the character before it; the cut goes before that character.
  while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void writeText(std::string_view text, Bytes& into) {
  const std::string_view kept = cut(text);
  // The length takes two bytes, high one first, which is why the text is cut before: 300 bytes are
  // announced as 0x01 0x2C.
  into.push_back(static_cast<std::uint8_t>(kept.size() >> 8));
  into.push_back(static_cast<std::uint8_t>(kept.size()));
  into.insert(into.end(), kept.begin(), kept.end());
}

// The writer comes in as a function pointer because `AMF0::write` is private and out of reach for
// this free function.
void writeMembers(const AMF0::Members& members, Bytes& into,
                  void (*writeValue)(const AMF0&, Bytes&)) {
  for (const auto& [key, value] : members) {
    writeText(key, into);
    writeValue(value, into);
  }
  // An empty key and the byte 9 close the members; `AMF0Reader::members` stops at exactly this.
  into.insert(into.end(), {0x00, 0x00, 0x09});
}

}  // namespace

// The view points into this value and must not outlive it.
std::optional<std::string_view> AMF0::string() const {
  if (const auto* text = std::get_if<std::string>(&payload_)) return *text;
  return std::nullopt;
}

std::optional<double> AMF0::number() const {
  if (const auto* value = std::get_if<double>(&payload_)) return *value;
  return std::nullopt;
}

// The pointer leads into the shared map, so it stays good while this value or a copy of it lives.
const AMF0* AMF0::operator[](std::string_view key) const {
  const Members* members = nullptr;
  if (const auto* object = std::get_if<Object>(&payload_)) members = object->members.get();
  if (const auto* array = std::get_if<Array>(&payload_)) members = array->members.get();
  if (members == nullptr) return nullptr;
  const auto found = members->find(std::string(key));
  return found == members->end() ? nullptr : &found->second;
}

void AMF0::write(Bytes& into) const {
  const auto writeValue = [](const AMF0& value, Bytes& bytes) { value.write(bytes); };
  // The cases are the positions of the alternatives in `Payload`; a change of their order has to
  // be repeated here, in the factories and in `isNull`.
  switch (payload_.index()) {
    case 0: {
      into.push_back(0x00);
      // The bits of the double go out high byte first: 1.0 becomes 0x3F 0xF0 and six zero bytes.
      const auto bits = std::bit_cast<std::uint64_t>(std::get<double>(payload_));
      for (int shift = 56; shift >= 0; shift -= 8) {
        into.push_back(static_cast<std::uint8_t>(bits >> shift));
      }
      break;
    }
    case 1:
      into.push_back(0x01);
      into.push_back(std::get<bool>(payload_) ? 1 : 0);
      break;
    case 2:
      into.push_back(0x02);
      writeText(std::get<std::string>(payload_), into);
      break;
    case 3:
      into.push_back(0x03);
      writeMembers(*std::get<Object>(payload_).members, into, writeValue);
      break;
    case 4: {
      const Members& members = *std::get<Array>(payload_).members;
      into.push_back(0x08);
      appendBigEndian32(into, static_cast<std::uint32_t>(members.size()));
      writeMembers(members, into, writeValue);
      break;
    }
    default:
      into.push_back(0x05);
      break;
  }
}

void AMF0::encode(std::span<const AMF0> values, Bytes& into) {
  for (const AMF0& value : values) value.write(into);
}

Bytes AMF0::encode(std::span<const AMF0> values) {
  Bytes bytes;
  encode(values, bytes);
  return bytes;
}

std::vector<AMF0> AMF0::decode(std::span<const std::uint8_t> bytes) {
  return decodeAll(bytes).values;
}

AMF0::Decoded AMF0::decodeAll(std::span<const std::uint8_t> bytes) {
  AMF0Reader reader(bytes);
  Decoded decoded;
  // Empty input yields no values and counts as whole. After a failure the values already read are
  // kept.
  while (!reader.atEnd()) {
    auto value = reader.value();
    if (!value) {
      decoded.whole = false;
      break;
    }
    decoded.values.push_back(std::move(*value));
  }
  return decoded;
}

}  // namespace OutputKit
