#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// How a type is written to and read from JSON. The primary template takes, in this order:
//   - an enumeration's table of texts (`caseTexts`, see CaseTexts.h);
//   - the type's own `Json encode() const` and `static T decode(const Decoder&)`;
//   - the type's description (see Values/Describe.h).
// The specialisations below cover the built-in types.
template <class T>
struct Codec {
  static Json encode(const T& value) {
    if constexpr (HasCaseTexts<T>) {
      return caseTexts<T>.encode(value);
    } else if constexpr (requires { value.encode(); }) {
      return value.encode();
    } else {
      return encodeDescribed(value);
    }
  }
  static T decode(const Decoder& decoder) {
    if constexpr (HasCaseTexts<T>) {
      return caseTexts<T>.decode(decoder);
    } else if constexpr (requires { T::decode(decoder); }) {
      return T::decode(decoder);
    } else {
      return decodeDescribed<T>(decoder);
    }
  }
};

template <>
struct Codec<bool> {
  static Json encode(bool value) { return Json(value); }
  static bool decode(const Decoder& decoder) { return decoder.boolean(); }
};

template <>
struct Codec<std::string> {
  static Json encode(const std::string& value) { return Json(value); }
  static std::string decode(const Decoder& decoder) { return decoder.string(); }
};

template <>
struct Codec<double> {
  static Json encode(double value) { return finiteNumber(value); }
  static double decode(const Decoder& decoder) { return decoder.number(); }
};

// A single-precision number: a JSON number beyond the range of a float does not fit. It is
// written as its shortest decimal form, so 0.1f is written 0.1, not 0.10000000149011612.
template <>
struct Codec<float> {
  static Json encode(float value);
  static float decode(const Decoder& decoder);
};

template <>
struct Codec<std::int32_t> {
  static Json encode(std::int32_t value) { return Json(value); }
  static std::int32_t decode(const Decoder& decoder) {
    return static_cast<std::int32_t>(decoder.integer(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max(),
                                                     "Int32"));
  }
};

template <>
struct Codec<std::int64_t> {
  static Json encode(std::int64_t value) { return Json(value); }
  static std::int64_t decode(const Decoder& decoder) {
    return decoder.integer(std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), "Int");
  }
};

template <>
struct Codec<std::uint32_t> {
  static Json encode(std::uint32_t value) { return Json(value); }
  static std::uint32_t decode(const Decoder& decoder) {
    return static_cast<std::uint32_t>(
        decoder.integer(0, std::numeric_limits<std::uint32_t>::max(), "UInt32"));
  }
};

template <class Element>
struct Codec<std::vector<Element>> {
  static Json encode(const std::vector<Element>& values) {
    Json array = Json::array();
    for (const Element& value : values) array.push_back(Codec<Element>::encode(value));
    return array;
  }
  static std::vector<Element> decode(const Decoder& decoder) {
    std::vector<Element> values;
    for (const Decoder& element : decoder.elements()) {
      values.push_back(Codec<Element>::decode(element));
    }
    return values;
  }
};

}  // namespace StreamBase
