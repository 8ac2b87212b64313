#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StreamBase/Coding/CodingPath.h"
#include "StreamBase/Coding/DecodingError.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {

template <class T>
struct Codec;

// Reads one JSON value and knows where it sits in its document, so every refusal carries its
// coding path. A decoder refers to the JSON it reads: the document must outlive it.
class Decoder {
 public:
  explicit Decoder(const Json& value, CodingPath path = {});

  const Json& json() const { return *value_; }
  const CodingPath& codingPath() const { return path_; }

  // --- Objects ---------------------------------------------------------------------------
  // The member of that name; key not found when it is missing.
  Decoder operator[](std::string_view key) const;
  // The member of that name, absent when it is missing or null.
  std::optional<Decoder> ifPresent(std::string_view key) const;

  // --- Arrays ----------------------------------------------------------------------------
  std::vector<Decoder> elements() const;

  // --- Values ----------------------------------------------------------------------------
  template <class T>
  T decode() const {
    return Codec<T>::decode(*this);
  }
  template <class T>
  T decode(std::string_view key) const {
    return (*this)[key].template decode<T>();
  }
  template <class T>
  std::optional<T> decodeIfPresent(std::string_view key) const {
    if (auto member = ifPresent(key)) return member->template decode<T>();
    return std::nullopt;
  }

  bool boolean() const;
  std::string string() const;
  double number() const;
  // A whole number within [minimum, maximum]; a fractional or larger number does not fit.
  std::int64_t integer(std::int64_t minimum, std::int64_t maximum, std::string_view typeName) const;

  // --- Enumerations with payloads --------------------------------------------------------
  // An object holding exactly one member named after one of the cases; members of other names
  // are ignored. Gives the case's position in `caseNames` and a decoder of its payload.
  std::pair<std::size_t, Decoder> oneCase(std::initializer_list<std::string_view> caseNames) const;

  // --- Refusals --------------------------------------------------------------------------
  // Does nothing when the condition holds; otherwise fails as data corrupted at this path.
  void require(bool condition, std::string_view message) const;
  [[noreturn]] void fail(DecodingError::Kind kind, std::string description) const;

 private:
  const Json& object() const;
  [[noreturn]] void typeMismatch(std::string_view expected) const;

  const Json* value_;
  CodingPath path_;
};

// The deepest nesting of arrays and objects a JSON text may have. Copying, writing and
// freeing a JSON value, its coding paths and the values decoded from it recurse once a level,
// so a deeper document from outside would overflow the stack; no document of ours comes near.
inline constexpr std::size_t deepestNesting = 256;

// Parses a JSON text; a text that is not JSON, or nests deeper than `deepestNesting`, fails as
// data corrupted.
Json parseJson(std::string_view text);

// Parses a JSON text and decodes its root value as a T.
template <class T>
T decodeJson(std::string_view text) {
  const Json document = parseJson(text);
  return Decoder(document).decode<T>();
}

}  // namespace StreamBase
