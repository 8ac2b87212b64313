#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EmptyCase.h"
#include "StreamBase/Values/Describe.h"

// The JSON form of an enumeration with payloads: a type whose `value` is a variant
// of cases, each case a described struct (see Values/Describe.h) that also names itself
// (`caseName`).
//
// A value is written as an object with one member named after its case, holding the case's
// described object (an absent optional field is left out). Reading takes the one member named
// after a case (members of other names are ignored; none or several are refused), then the
// case's fields in list order, so the first field that fails is the one reported. A case
// without fields needs an object, whose members are not read. A case that checks what it reads
// writes its own `decode`, which is used instead. The type's own description, of
// its one field `value`, gives its hash.
namespace StreamBase::CaseCoding {

template <class Case>
Json encodeCase(const Case& chosen) {
  return oneCaseObject(Case::caseName, encodeDescribed(chosen));
}

template <class Union, class Case>
Union decodeCase(const Decoder& payload) {
  if constexpr (std::tuple_size_v<decltype(descriptionOf<Case>().fields)> == 0) {
    readEmptyCase(payload);
    return {Case{}};
  } else {
    return {Codec<Case>::decode(payload)};
  }
}

template <class Union, std::size_t... position>
Union decodeUnion(const Decoder& decoder, std::index_sequence<position...>) {
  using Variant = decltype(Union::value);
  using Reader = Union (*)(const Decoder&);
  static constexpr Reader readers[] = {
      &decodeCase<Union, std::variant_alternative_t<position, Variant>>...};
  const auto [found, payload] =
      decoder.oneCase({std::variant_alternative_t<position, Variant>::caseName...});
  return readers[found](payload);
}

template <class Union>
Json encode(const Union& value) {
  return std::visit([](const auto& chosen) { return encodeCase(chosen); }, value.value);
}

template <class Union>
Union decode(const Decoder& decoder) {
  return decodeUnion<Union>(
      decoder, std::make_index_sequence<std::variant_size_v<decltype(Union::value)>>{});
}

}  // namespace StreamBase::CaseCoding
