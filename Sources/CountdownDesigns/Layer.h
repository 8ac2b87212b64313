#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CountdownDesigns/Fill.h"
#include "CountdownDesigns/NumberSize.h"
#include "CountdownDesigns/Paint.h"
#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// One drawing step of a countdown design. Apart from `kind` every member is optional: the
// reader takes whatever keys are present (any key on any kind) and the renderer uses those its
// kind needs. A present key of the wrong JSON shape fails the layer.
struct Layer {
  enum class Kind {
    backdrop,
    rect,
    circles,
    ring,
    grid,
    stars,
    rays,
    notchedTile,
    flipTile,
    orbits,
    text,
    number
  };

  // The keys of the layer object, "kind" first, in member order.
  enum class Key {
    kind,
    x,
    y,
    w,
    h,
    r,
    width,
    radius,
    step,
    notch,
    from,
    to,
    spread,
    length,
    size,
    a,
    aStep,
    b,
    bStep,
    tilt,
    start,
    startStep,
    sweep,
    sweepStep,
    dot,
    count,
    index,
    items,
    fill,
    stroke,
    scrim,
    cutout,
    line,
    cap,
    field,
    literal,
    font,
    align,
    value,
    colors,
    dash,
    remaining,
    caps,
    weight,
    spacing,
    maxWidth,
    baselineFactor,
    color,
    glow
  };
  static constexpr std::size_t keyCount = 49;

  Kind kind = Kind::rect;
  std::optional<double> x, y, w, h, r, width, radius, step, notch, from, to, spread, length, size,
      a, aStep, b, bStep, tilt, start, startStep, sweep, sweepStep, dot;
  std::optional<std::int64_t> count, index;
  std::optional<std::vector<std::vector<double>>> items;
  std::optional<Fill> fill, stroke, scrim;
  std::optional<std::string> cutout, line, cap, field, literal, font, align, value;
  std::optional<std::vector<std::string>> colors;
  std::optional<std::vector<double>> dash;
  std::optional<bool> remaining, caps;
  std::optional<double> weight, spacing, maxWidth, baselineFactor;
  std::optional<Paint> color, glow;
  // The "size" of a number layer; its `size` stays not given.
  std::optional<NumberSize> numberSize;

  // Whether the layer's picture can change between frames of one countdown.
  bool isTimeDependent() const;

  static Layer decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const Layer&, const Layer&) = default;
};

std::string_view rawValue(Layer::Kind kind);
std::optional<Layer::Kind> layerKindFromRawValue(std::string_view text);
std::string_view rawValue(Layer::Key key);
std::optional<Layer::Key> layerKeyFromRawValue(std::string_view text);

}  // namespace CountdownDesigns
