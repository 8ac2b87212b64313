#pragma once

#include <string>
#include <variant>
#include <vector>

#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// One colour stop of a gradient: its place along the gradient (0 at the start, 1 at the end)
// and a colour string. Written as the array [offset, colour]; further elements are ignored.
struct Stop {
  double offset = 0;
  std::string color;

  static Stop decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const Stop&, const Stop&) = default;
};

// What fills an area: one colour string, or a linear or radial gradient. Written as a colour
// string or as {"type": "linear", "from", "to", "stops"} / {"type": "radial", "at", "radii",
// "stops"}.
struct Fill {
  enum class Key { type, from, to, at, radii, stops };

  struct Linear {
    std::vector<double> from;
    std::vector<double> to;
    std::vector<Stop> stops;
    friend bool operator==(const Linear&, const Linear&) = default;
  };
  struct Radial {
    std::vector<double> at;
    std::vector<double> radii;
    std::vector<Stop> stops;
    friend bool operator==(const Radial&, const Radial&) = default;
  };

  std::variant<std::string, Linear, Radial> value;

  static Fill color(std::string color) { return {std::move(color)}; }
  const std::string* colorString() const { return std::get_if<std::string>(&value); }

  static Fill decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const Fill&, const Fill&) = default;
};

}  // namespace CountdownDesigns
