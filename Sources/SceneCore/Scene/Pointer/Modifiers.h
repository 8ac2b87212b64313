#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The modifier keys held during a pointer gesture: a set over an integer raw value, any
// integer accepted. Shift keeps a resized box's aspect, option resizes about the centre, and
// command switches snapping off.
struct Modifiers {
  std::int64_t rawValue = 0;

  static const Modifiers shift;
  static const Modifiers option;
  static const Modifiers command;

  constexpr Modifiers() = default;
  constexpr explicit Modifiers(std::int64_t raw) : rawValue(raw) {}
  // The union of the members.
  constexpr Modifiers(std::initializer_list<Modifiers> members) {
    for (const Modifiers member : members) rawValue |= member.rawValue;
  }

  constexpr bool empty() const { return rawValue == 0; }
  constexpr bool contains(Modifiers members) const {
    return (rawValue & members.rawValue) == members.rawValue;
  }
  constexpr bool isSubset(Modifiers of) const { return of.contains(*this); }
  constexpr bool isSuperset(Modifiers of) const { return contains(of); }
  constexpr bool isDisjoint(Modifiers with) const { return (rawValue & with.rawValue) == 0; }

  constexpr Modifiers united(Modifiers other) const { return Modifiers(rawValue | other.rawValue); }
  constexpr Modifiers intersection(Modifiers other) const {
    return Modifiers(rawValue & other.rawValue);
  }
  constexpr Modifiers symmetricDifference(Modifiers other) const {
    return Modifiers(rawValue ^ other.rawValue);
  }
  constexpr Modifiers subtracting(Modifiers other) const {
    return Modifiers(rawValue & ~other.rawValue);
  }
  constexpr void insert(Modifiers members) { rawValue |= members.rawValue; }
  constexpr void remove(Modifiers members) { rawValue &= ~members.rawValue; }

  constexpr bool operator==(const Modifiers&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("rawValue", &Modifiers::rawValue));
  }
};

inline constexpr Modifiers Modifiers::shift{std::int64_t{1}};
inline constexpr Modifiers Modifiers::option{std::int64_t{2}};
inline constexpr Modifiers Modifiers::command{std::int64_t{4}};

}  // namespace SceneCore

namespace StreamBase {

// The raw value as a JSON integer.
template <>
struct Codec<SceneCore::Modifiers> {
  static Json encode(SceneCore::Modifiers modifiers) { return Json(modifiers.rawValue); }
  static SceneCore::Modifiers decode(const Decoder& decoder) {
    return SceneCore::Modifiers(Codec<std::int64_t>::decode(decoder));
  }
};

}  // namespace StreamBase
