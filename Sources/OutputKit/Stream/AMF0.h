#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OutputKit/Stream/RTMPBytes.h"

namespace OutputKit {

// One value of the Action Message Format, version 0: what RTMP commands, their replies and a
// stream's metadata are made of. Objects and ECMA arrays keep their members in a map, so they
// go out in ascending byte order of their keys and the same map always gives the same bytes.
class AMF0 {
 public:
  using Members = std::map<std::string, AMF0>;

  // Values nested deeper than this inside objects and arrays are refused by the reader, so
  // hostile input cannot make it recurse without bound.
  static constexpr int deepest = 32;

  static AMF0 number(double value) { return AMF0(Payload(std::in_place_index<0>, value)); }
  static AMF0 boolean(bool value) { return AMF0(Payload(std::in_place_index<1>, value)); }
  static AMF0 string(std::string value) {
    return AMF0(Payload(std::in_place_index<2>, std::move(value)));
  }
  static AMF0 object(Members members) {
    return AMF0(Payload(std::in_place_index<3>,
                        Object{std::make_shared<const Members>(std::move(members))}));
  }
  static AMF0 array(Members members) {
    return AMF0(Payload(std::in_place_index<4>,
                        Array{std::make_shared<const Members>(std::move(members))}));
  }
  static AMF0 null() { return AMF0(Payload(std::in_place_index<5>)); }

  // The payload of a string value; nothing for any other value.
  std::optional<std::string_view> string() const;
  // The payload of a number value; nothing for any other value.
  std::optional<double> number() const;
  // The member of an object or an array under the key; nothing when it has none, and for
  // every other value.
  const AMF0* operator[](std::string_view key) const;

  bool isNull() const { return payload_.index() == 5; }

  // The values written one after another. Strings and keys are cut at 65,535 bytes, at the
  // start of the character that would not fit whole.
  static Bytes encode(std::span<const AMF0> values);
  static void encode(std::span<const AMF0> values, Bytes& into);

  // The values read from the start of the bytes, up to the first that cannot be read (a bad
  // marker, too few bytes, nesting past `deepest`). Invalid UTF-8 in strings and keys reads as
  // U+FFFD. Undefined and strict arrays read as null; no length read from the bytes is
  // believed beyond the bytes that are there.
  static std::vector<AMF0> decode(std::span<const std::uint8_t> bytes);
  // The same, and whether the values read took every byte: false when a value broke off.
  struct Decoded {
    std::vector<AMF0> values;
    bool whole = true;
  };
  static Decoded decodeAll(std::span<const std::uint8_t> bytes);

  friend bool operator==(const AMF0&, const AMF0&) = default;

 private:
  // The members sit behind a pointer, since a map of values cannot be held inside the value
  // itself; values never change once made, so copies share them.
  struct Object {
    std::shared_ptr<const Members> members;
    friend bool operator==(const Object& a, const Object& b) { return *a.members == *b.members; }
  };
  struct Array {
    std::shared_ptr<const Members> members;
    friend bool operator==(const Array& a, const Array& b) { return *a.members == *b.members; }
  };
  struct Null {
    friend bool operator==(const Null&, const Null&) = default;
  };
  using Payload = std::variant<double, bool, std::string, Object, Array, Null>;

  explicit AMF0(Payload payload) : payload_(std::move(payload)) {}
  void write(Bytes& into) const;
  friend class AMF0Reader;

  Payload payload_;
};

}  // namespace OutputKit
