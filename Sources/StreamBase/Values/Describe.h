#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Values/MemberCount.h"
#include "StreamBase/Values/ValueHash.h"

// One description per value: a value type lists its fields once, each with its JSON key, and
// its hash and JSON form follow from that list.
//
//   struct Spot {
//     double x;
//     std::optional<std::string> name;
//     bool operator==(const Spot&) const = default;
//     static constexpr auto description() {
//       using StreamBase::field;
//       return StreamBase::describe(field("x", &Spot::x), field("name", &Spot::name));
//     }
//   };
//
// From the list come:
//   - std::hash<Spot> (specialised below for every described type): the fields' hashes
//     (StreamBase::hashValue) folded in list order;
//   - StreamBase::Codec<Spot>, unless the type writes its own `encode()` or `decode`: an object
//     with one member per field under its key, in list order. An absent optional is left out;
//     one that is missing or null reads as absent. Fields are read in list order into a
//     value-initialised value, so the first field that fails is the one reported. A type that
//     checks what it reads writes its own decode over `decodeMembers`;
//   - `describedEqual(a, b)`, for a type whose equality is not plain member-wise ==, because a
//     field carries a comparison of its own: `field("name", &Spot::name, CanonicalText{})`,
//     where the comparison has `equal(a, b)` and `hash(a)`. Other types keep a defaulted ==,
//     which compares the very members the list names (see below).
//
// What a field's third argument has, it gives that field: `equal` and `hash` its comparison,
// `encode` and `decode` its JSON form (of the value inside, for an optional field) where the
// member's own Codec is not the form wanted: `field("time", &Entry::time, WholeSeconds{})`.
// What it lacks comes from the member's type as for any other field.
//
// The first use of a description checks, at compile time, that it names every member once: an
// aggregate's member count must equal the list's length; for a class with constructors the
// listed members, laid out in list order, must fill its size (which misses only a member small
// enough to hide in padding). A field added to the struct and not to the list fails to build.
namespace StreamBase {

// Compares a field with == and hashes it with hashValue.
struct ByValue {
  template <class Value>
  static bool equal(const Value& a, const Value& b) {
    return a == b;
  }
  template <class Value>
  static std::size_t hash(const Value& value) {
    return hashValue(value);
  }
};

// Compares and hashes what a pointer field points to: for a view that refers to a value held
// elsewhere.
struct ByPointee {
  template <class Value>
  static bool equal(const Value* a, const Value* b) {
    return *a == *b;
  }
  template <class Value>
  static std::size_t hash(const Value* value) {
    return hashValue(*value);
  }
};

template <class Owner, class Member, class Handling = ByValue>
struct Field {
  using OwnerType = Owner;
  using MemberType = Member;

  std::string_view key;
  Member Owner::*member;

  const Member& of(const Owner& value) const { return value.*member; }

  bool equal(const Owner& a, const Owner& b) const {
    if constexpr (requires { Handling::equal(of(a), of(b)); }) {
      return Handling::equal(of(a), of(b));
    } else {
      return ByValue::equal(of(a), of(b));
    }
  }
  std::size_t hash(const Owner& value) const {
    if constexpr (requires { Handling::hash(of(value)); }) {
      return Handling::hash(of(value));
    } else {
      return ByValue::hash(of(value));
    }
  }

  // The JSON of the member's value, or of the value inside it for an optional member.
  template <class Value>
  static Json encodeValue(const Value& value) {
    if constexpr (requires { Handling::encode(value); }) {
      return Handling::encode(value);
    } else {
      return encodeJson(value);
    }
  }
  template <class Value>
  static Value decodeValue(const Decoder& decoder) {
    if constexpr (requires { Handling::decode(decoder); }) {
      return Handling::decode(decoder);
    } else {
      return decoder.decode<Value>();
    }
  }
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member) {
  return {key, member};
}

template <class Owner, class Member, class Handling>
constexpr Field<Owner, Member, Handling> field(std::string_view key, Member Owner::*member,
                                               Handling) {
  return {key, member};
}

template <class... Fields>
struct Description {
  std::tuple<Fields...> fields;

  template <class Visit>
  constexpr void forEach(Visit&& visit) const {
    std::apply([&](const Fields&... each) { (visit(each), ...); }, fields);
  }
};

template <class... Fields>
constexpr Description<Fields...> describe(Fields... fields) {
  return {{fields...}};
}

template <class T>
concept Described = requires {
  T::description();
};

namespace Describing {

template <class T, class... Fields>
constexpr bool coversEveryMember(const Description<Fields...>&) {
  if constexpr (std::is_aggregate_v<T>) {
    return MemberCount::aggregateHas<T, sizeof...(Fields)>();
  } else if constexpr (sizeof...(Fields) == 0) {
    return std::is_empty_v<T>;
  } else {
    return MemberCount::laidOutSize<T, typename Fields::MemberType...>() == sizeof(T);
  }
}

template <class First, class Second>
constexpr bool sameMember(const First& first, const Second& second) {
  if constexpr (std::is_same_v<typename First::MemberType, typename Second::MemberType>) {
    return first.member == second.member;
  } else {
    return false;
  }
}

template <class... Fields>
constexpr bool namesEachMemberOnce(const Description<Fields...>& description) {
  std::size_t repeats = 0;
  description.forEach([&](const auto& one) {
    description.forEach([&](const auto& other) { repeats += sameMember(one, other) ? 1 : 0; });
  });
  return repeats == sizeof...(Fields);
}

template <class T, class... Fields>
constexpr bool ownedBy(const Description<Fields...>&) {
  return (std::is_same_v<typename Fields::OwnerType, T> && ...);
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Value = T;
};

template <class Field>
void encodeMember(Json& object, const Field& field, const typename Field::MemberType& value) {
  if constexpr (IsOptional<typename Field::MemberType>::value) {
    if (value) object[std::string(field.key)] = Field::encodeValue(*value);
  } else {
    object[std::string(field.key)] = Field::encodeValue(value);
  }
}

template <class Field>
typename Field::MemberType decodeMember(const Decoder& decoder, const Field& field) {
  using Member = typename Field::MemberType;
  if constexpr (IsOptional<Member>::value) {
    if (const auto present = decoder.ifPresent(field.key)) {
      return Field::template decodeValue<typename IsOptional<Member>::Value>(*present);
    }
    return std::nullopt;
  } else {
    return Field::template decodeValue<Member>(decoder[field.key]);
  }
}

}  // namespace Describing

// The type's description, checked once where it is first used.
template <class T>
constexpr auto descriptionOf() {
  constexpr auto description = T::description();
  static_assert(Describing::ownedBy<T>(description),
                "a description lists members of the type it describes");
  static_assert(Describing::namesEachMemberOnce(description),
                "a description names each member once");
  static_assert(Describing::coversEveryMember<T>(description),
                "a description names every member of the type (a member was added and not "
                "listed, or, for a class with constructors, the list is not in member order)");
  return description;
}

template <class T>
std::size_t describedHash(const T& value) {
  std::size_t seed = 0;
  bool first = true;
  descriptionOf<T>().forEach([&](const auto& field) {
    seed = first ? field.hash(value) : Platform::hashCombine(seed, field.hash(value));
    first = false;
  });
  return first ? Platform::hashOf(std::size_t{0}) : seed;
}

template <class T>
bool describedEqual(const T& a, const T& b) {
  bool equal = true;
  descriptionOf<T>().forEach([&](const auto& field) { equal = equal && field.equal(a, b); });
  return equal;
}

template <class T>
Json encodeDescribed(const T& value) {
  Json object = Json::object();
  descriptionOf<T>().forEach(
      [&](const auto& field) { Describing::encodeMember(object, field, field.of(value)); });
  return object;
}

// Reads every field into `value`, in list order.
template <class T>
void decodeDescribedInto(const Decoder& decoder, T& value) {
  descriptionOf<T>().forEach(
      [&](const auto& field) { value.*field.member = Describing::decodeMember(decoder, field); });
}

// Reads every field, in list order, into a tuple of the members' types in list order: for a
// type that checks what it reads before it is made.
template <class T>
auto decodeMembers(const Decoder& decoder) {
  return std::apply(
      [&decoder](const auto&... field) {
        // A braced list is evaluated in the order it is written.
        return std::tuple{Describing::decodeMember(decoder, field)...};
      },
      descriptionOf<T>().fields);
}

template <class T>
T decodeDescribed(const Decoder& decoder) {
  if constexpr (std::is_default_constructible_v<T>) {
    T value{};
    decodeDescribedInto(decoder, value);
    return value;
  } else {
    // Made from the members read, in list order, then given each member by its pointer: the
    // list order need not be the declaration order for the value to be right.
    auto members = decodeMembers<T>(decoder);
    T value = std::apply([](const auto&... member) { return T{member...}; }, members);
    constexpr auto description = descriptionOf<T>();
    [&]<std::size_t... index>(std::index_sequence<index...>) {
      ((value.*std::get<index>(description.fields).member = std::move(std::get<index>(members))),
       ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
    return value;
  }
}

}  // namespace StreamBase

template <StreamBase::Described T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const noexcept { return StreamBase::describedHash(value); }
};
