#pragma once

#include <functional>
#include <utility>
#include <variant>

#include "StreamBase/Graphic.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// What a drawing step draws: the newest picture of one incarnation of an input, or a graphic
// that the program draws itself. Equal when the cases are the same and the payloads equal.
struct DrawSource {
  // In this order; the position is part of the hash.
  std::variant<InputKey, Graphic> value;

  DrawSource(InputKey input) : value(std::move(input)) {}
  DrawSource(Graphic graphic) : value(std::move(graphic)) {}

  // The input's key, or null for a graphic.
  const InputKey* input() const { return std::get_if<InputKey>(&value); }
  // The graphic, or null for an input.
  const Graphic* graphic() const { return std::get_if<Graphic>(&value); }

  bool operator==(const DrawSource&) const = default;
  static constexpr auto description() { return describe(field("value", &DrawSource::value)); }
};

}  // namespace StreamBase
