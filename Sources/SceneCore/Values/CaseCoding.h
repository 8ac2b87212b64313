#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "Platform/Base/ContainerHash.h"
#include "SceneCore/Scene/Format/EmptyCase.h"
#include "StreamBase/Coding/Codec.h"

// The JSON form and the hash of an operation: a type whose `value` is a variant of cases, each
// case a struct that names itself (`caseName`), its members' JSON keys (`keys`) and its fields
// in declaration order (`fields()`, a tuple of references).
//
// A value is written as an object with one member named after its case, holding an object with
// one member per field under its key; an absent optional field is left out. Reading takes the
// one member named after a case (members of other names are ignored), then the fields in
// declaration order, so the first field that fails is the one reported; an optional field that
// is missing or null reads as absent. A case without fields needs an object, whose members are
// not read. The hash folds the case's position, then each field in order.
namespace SceneCore::CaseCoding {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Value = T;
};

template <class T>
void encodeMember(StreamBase::Json& payload, std::string_view key, const T& value) {
  if constexpr (IsOptional<T>::value) {
    StreamBase::encodeIfPresent(payload, key, value);
  } else {
    payload[std::string(key)] = StreamBase::encodeJson(value);
  }
}

template <class T>
T decodeMember(const StreamBase::Decoder& payload, std::string_view key) {
  if constexpr (IsOptional<T>::value) {
    return payload.decodeIfPresent<typename IsOptional<T>::Value>(key);
  } else {
    return payload.decode<T>(key);
  }
}

template <class T>
std::size_t hashMember(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return Platform::hashOptional(value);
  } else {
    return Platform::hashOf(value);
  }
}

template <class Case>
StreamBase::Json encodeCase(const Case& chosen) {
  StreamBase::Json payload = StreamBase::Json::object();
  std::apply(
      [&payload](const auto&... values) {
        std::size_t position = 0;
        (encodeMember(payload, Case::keys[position++], values), ...);
      },
      chosen.fields());
  return StreamBase::oneCaseObject(Case::caseName, std::move(payload));
}

template <class Case>
using FieldTypes = decltype(std::declval<const Case&>().fields());

// The elements of a braced list are evaluated in the order they are written, so the fields are
// read in declaration order.
template <class Case, std::size_t... position>
Case decodeFields(const StreamBase::Decoder& payload, std::index_sequence<position...>) {
  return Case{decodeMember<std::decay_t<std::tuple_element_t<position, FieldTypes<Case>>>>(
      payload, Case::keys[position])...};
}

template <class Union, class Case>
Union decodeCase(const StreamBase::Decoder& payload) {
  constexpr std::size_t count = std::tuple_size_v<FieldTypes<Case>>;
  if constexpr (count == 0) readEmptyCase(payload);
  return {decodeFields<Case>(payload, std::make_index_sequence<count>{})};
}

template <class Union, std::size_t... position>
Union decodeUnion(const StreamBase::Decoder& decoder, std::index_sequence<position...>) {
  using Variant = decltype(Union::value);
  using Reader = Union (*)(const StreamBase::Decoder&);
  static constexpr Reader readers[] = {
      &decodeCase<Union, std::variant_alternative_t<position, Variant>>...};
  const auto [found, payload] =
      decoder.oneCase({std::variant_alternative_t<position, Variant>::caseName...});
  return readers[found](payload);
}

template <class Union>
StreamBase::Json encode(const Union& value) {
  return std::visit([](const auto& chosen) { return encodeCase(chosen); }, value.value);
}

template <class Union>
Union decode(const StreamBase::Decoder& decoder) {
  return decodeUnion<Union>(
      decoder, std::make_index_sequence<std::variant_size_v<decltype(Union::value)>>{});
}

template <class Union>
std::size_t hash(const Union& value) {
  const std::size_t position = value.value.index();
  return std::visit(
      [position](const auto& chosen) {
        return std::apply(
            [position](const auto&... fields) {
              return Platform::hashFields(position, hashMember(fields)...);
            },
            chosen.fields());
      },
      value.value);
}

}  // namespace SceneCore::CaseCoding
