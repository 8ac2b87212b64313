/*
 * Defines the record for one layer of a countdown design, together with the tables that give its
 * kinds and JSON keys their texts. Decoding fills the record, taking each key's text from the Key
 * table; the record itself holds no drawing code. Enums, tables and members have to grow together:
 * a new key needs an enumerator, a table row, a member and a read in Layer::decode. Both tables
 * are compile-time constants, and an assertion at the end ties the Key table to keyCount.
 */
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
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// One drawing step of a countdown design. Apart from `kind` every member is optional: the
// reader takes whatever keys are present (any key on any kind) and the renderer uses those its
// kind needs. A present key of the wrong JSON shape fails the layer.
struct Layer {
  // A new kind also needs a row in the Kind table below. If its drawing changes with time it has
  // to be named in isTimeDependent, and if it repeats by count or items, in the limits that decode
  // applies.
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
  // Written by hand, so it goes up by one with each new enumerator; the assertion at the end then
  // demands the matching table row.
  static constexpr std::size_t keyCount = 49;

  // Only the starting value of a fresh Layer: decode replaces it, since the kind is required
  // there.
  Kind kind = Kind::rect;
  // An empty member means the key was absent, which differs from a given 0. In decode, size is
  // held to 4,000 and the lengths among these to 100,000, in either direction; from, to, spread,
  // tilt, start, startStep, sweep and sweepStep are read without a range check.
  std::optional<double> x, y, w, h, r, width, radius, step, notch, from, to, spread, length, size,
      a, aStep, b, bStep, tilt, start, startStep, sweep, sweepStep, dot;
  std::optional<std::int64_t> count, index;
  // One inner list per item. In decode each number is held to the length limit on any kind, and
  // the number of items to 10,000 on circles and stars.
  std::optional<std::vector<std::vector<double>>> items;
  std::optional<Fill> fill, stroke, scrim;
  std::optional<std::string> cutout, line, cap, field, literal, font, align, value;
  std::optional<std::vector<std::string>> colors;
  // On a ring, decode refuses a pattern whose positive entries sum to less than 1 but more than 0.
  std::optional<std::vector<double>> dash;
  // On a ring, remaining = true makes the layer time-dependent; false has the same effect there as
  // an absent key.
  std::optional<bool> remaining, caps;
  std::optional<double> weight, spacing, maxWidth, baselineFactor;
  // On a ring, glow makes the layer time-dependent by being present, whatever paint it holds.
  std::optional<Paint> color, glow;
  // The "size" of a number layer; its `size` stays not given.
  std::optional<NumberSize> numberSize;

  // Whether the layer's picture can change between frames of one countdown.
  bool isTimeDependent() const;

  // A layer returned from here has passed the drawing limits; one filled in member by member has
  // not been checked against them.
  static Layer decode(const StreamBase::Decoder& decoder);
  // Absent and given values differ: a layer with x = 0 is not equal to one without x.
  friend bool operator==(const Layer&, const Layer&) = default;
};

std::string_view rawValue(Layer::Kind kind);
// Empty for a text that the Kind table does not hold, so the caller has to handle that case.
std::optional<Layer::Kind> layerKindFromRawValue(std::string_view text);
std::string_view rawValue(Layer::Key key);
std::optional<Layer::Key> layerKeyFromRawValue(std::string_view text);

}  // namespace CountdownDesigns

// This stands outside CountdownDesigns because a template of StreamBase can be specialised only
// from StreamBase or a namespace around it. It stays in the header so that each source including
// Layer sees it before its first use, as C++ requires of explicit specialisations.
template <>
inline constexpr auto StreamBase::caseTexts<CountdownDesigns::Layer::Kind> = [] {
  using CountdownDesigns::Layer;
  return StreamBase::makeCaseTexts<Layer::Kind>("Kind", {{Layer::Kind::backdrop, "backdrop"},
                                                         {Layer::Kind::rect, "rect"},
                                                         {Layer::Kind::circles, "circles"},
                                                         {Layer::Kind::ring, "ring"},
                                                         {Layer::Kind::grid, "grid"},
                                                         {Layer::Kind::stars, "stars"},
                                                         {Layer::Kind::rays, "rays"},
                                                         {Layer::Kind::notchedTile, "notchedTile"},
                                                         {Layer::Kind::flipTile, "flipTile"},
                                                         {Layer::Kind::orbits, "orbits"},
                                                         {Layer::Kind::text, "text"},
                                                         {Layer::Kind::number, "number"}});
}();

// Layer::decode asks the JSON for these very texts. If one is changed, designs written with the
// old text are read as if the key were absent, without an error, because every key but "kind" is
// optional.
template <>
inline constexpr auto StreamBase::caseTexts<CountdownDesigns::Layer::Key> = [] {
  using CountdownDesigns::Layer;
  return StreamBase::makeCaseTexts<Layer::Key>("Key",
                                               {{Layer::Key::kind, "kind"},
                                                {Layer::Key::x, "x"},
                                                {Layer::Key::y, "y"},
                                                {Layer::Key::w, "w"},
                                                {Layer::Key::h, "h"},
                                                {Layer::Key::r, "r"},
                                                {Layer::Key::width, "width"},
                                                {Layer::Key::radius, "radius"},
                                                {Layer::Key::step, "step"},
                                                {Layer::Key::notch, "notch"},
                                                {Layer::Key::from, "from"},
                                                {Layer::Key::to, "to"},
                                                {Layer::Key::spread, "spread"},
                                                {Layer::Key::length, "length"},
                                                {Layer::Key::size, "size"},
                                                {Layer::Key::a, "a"},
                                                {Layer::Key::aStep, "aStep"},
                                                {Layer::Key::b, "b"},
                                                {Layer::Key::bStep, "bStep"},
                                                {Layer::Key::tilt, "tilt"},
                                                {Layer::Key::start, "start"},
                                                {Layer::Key::startStep, "startStep"},
                                                {Layer::Key::sweep, "sweep"},
                                                {Layer::Key::sweepStep, "sweepStep"},
                                                {Layer::Key::dot, "dot"},
                                                {Layer::Key::count, "count"},
                                                {Layer::Key::index, "index"},
                                                {Layer::Key::items, "items"},
                                                {Layer::Key::fill, "fill"},
                                                {Layer::Key::stroke, "stroke"},
                                                {Layer::Key::scrim, "scrim"},
                                                {Layer::Key::cutout, "cutout"},
                                                {Layer::Key::line, "line"},
                                                {Layer::Key::cap, "cap"},
                                                {Layer::Key::field, "field"},
                                                {Layer::Key::literal, "literal"},
                                                {Layer::Key::font, "font"},
                                                {Layer::Key::align, "align"},
                                                {Layer::Key::value, "value"},
                                                {Layer::Key::colors, "colors"},
                                                {Layer::Key::dash, "dash"},
                                                {Layer::Key::remaining, "remaining"},
                                                {Layer::Key::caps, "caps"},
                                                {Layer::Key::weight, "weight"},
                                                {Layer::Key::spacing, "spacing"},
                                                {Layer::Key::maxWidth, "maxWidth"},
                                                {Layer::Key::baselineFactor, "baselineFactor"},
                                                {Layer::Key::color, "color"},
                                                {Layer::Key::glow, "glow"}});
}();

// Stops the build when a row is added without raising keyCount, or the other way round: 50 rows
// against 49 do not compile. Only the numbers are compared, so a misspelt text in a row still
// passes.
static_assert(StreamBase::caseTexts<CountdownDesigns::Layer::Key>.cases.size() ==
              CountdownDesigns::Layer::keyCount);
