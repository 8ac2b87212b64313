/*
 * Reads one layer of a design from JSON, checks that drawing it stays bounded, and translates
 * kinds and keys to and from their texts. Layer::decode reads the kind first, passes the other
 * keys through read, and hands the filled layer to requireBoundedDrawing before returning it. Key
 * names come from the table behind rawValue, not from literals. isTimeDependent stands apart from
 * reading: it tells a countdown's frame where its unchanging lower layers end.
 */
#include "CountdownDesigns/Layer.h"

#include <cmath>
#include <numeric>

#include "CountdownDesigns/DrawingLimits.h"
#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

using StreamBase::Decoder;

namespace {

// T is deduced from the member, so the member's declared type decides which JSON shape the key
// must have. An absent key leaves the member empty.
template <class T>
void read(const Decoder& decoder, Layer::Key key, std::optional<T>& member) {
  member = decoder.decodeIfPresent<T>(rawValue(key));
}

// Counts, steps and lengths that would make a layer's drawing run on without end, or beyond
// what the drawing can hold, are refused with the layer, so such a design never reaches the
// graphics queue.
void requireBoundedDrawing(const Decoder& decoder, const Layer& layer) {
  using Kind = Layer::Kind;
  using K = Layer::Key;
  using namespace DrawingLimits;
  // The failure is raised at the offending key, so the error belongs to that key and not to the
  // layer as a whole.
  const auto refuse = [&](Layer::Key key, std::string_view message) {
    decoder[rawValue(key)].fail(StreamBase::DecodingError::Kind::dataCorrupted,
                                std::string(message));
  };
  // An absent value passes. A NaN is refused as well, because its comparison inside within is
  // false.
  const auto bound = [&](Layer::Key key, const std::optional<double>& value, double limit,
                         std::string_view message) {
    if (value && !within(*value, limit)) refuse(key, message);
  };
  // Each row pairs a value with the key to blame for it. The limit holds in both directions: x =
  // -100,000 passes and x = -100,001 is refused. A new member that holds a length needs a row
  // here.
  const std::pair<K, const std::optional<double>*> lengths[] = {{K::x, &layer.x},
                                                                {K::y, &layer.y},
                                                                {K::w, &layer.w},
                                                                {K::h, &layer.h},
                                                                {K::r, &layer.r},
                                                                {K::width, &layer.width},
                                                                {K::radius, &layer.radius},
                                                                {K::step, &layer.step},
                                                                {K::notch, &layer.notch},
                                                                {K::length, &layer.length},
                                                                {K::a, &layer.a},
                                                                {K::aStep, &layer.aStep},
                                                                {K::b, &layer.b},
                                                                {K::bStep, &layer.bStep},
                                                                {K::dot, &layer.dot},
                                                                {K::spacing, &layer.spacing},
                                                                {K::maxWidth, &layer.maxWidth}};
  for (const auto& [key, value] : lengths) bound(key, *value, largestLength, lengthRefusal);
  bound(K::size, layer.size, largestTextSize, textSizeRefusal);
  if (layer.numberSize) {
    // One character picks the short size (or the fixed one), three the middle, five the long.
    for (const std::size_t characters : {1, 3, 5}) {
      bound(K::size, layer.numberSize->forLength(characters), largestTextSize, textSizeRefusal);
    }
  }
  bound(K::baselineFactor, layer.baselineFactor, largestFactor, factorRefusal);
  if (layer.items) {
    for (const auto& item : *layer.items) {
      for (const double number : item) bound(K::items, number, largestLength, lengthRefusal);
    }
  }
  if (layer.dash) {
    for (const double length : *layer.dash) bound(K::dash, length, largestLength, lengthRefusal);
  }

  // The count is limited on these two kinds only: 10,000 rays pass, 10,001 are refused.
  const bool counted = layer.kind == Kind::rays || layer.kind == Kind::orbits;
  if (counted && layer.count && *layer.count > largestCount) {
    refuse(K::count, "too many repeats");
  }
  const bool listed = layer.kind == Kind::circles || layer.kind == Kind::stars;
  if (listed && layer.items && static_cast<std::int64_t>(layer.items->size()) > largestCount) {
    refuse(K::items, "too many items");
  }
  if (layer.kind == Kind::grid && layer.step) {
    const double step = std::abs(*layer.step);
    // This has to come before the division below, which it keeps away from 0. The sign is already
    // dropped, so a step of -2 counts as 2.
    if (!(step >= smallestStep)) refuse(K::step, "grid step below one unit");
    // The longer side decides, and an absent side counts as 0. With w = 100,000, a step of 5 gives
    // 20,000 lines and is refused, while a step of 10 gives exactly 10,000 and passes.
    const double lines =
        std::max(std::abs(layer.w.value_or(0)), std::abs(layer.h.value_or(0))) / step;
    if (lines > static_cast<double>(largestCount)) refuse(K::step, "too many grid lines");
  }
  if (layer.kind == Kind::ring && layer.dash) {
    double period = 0;
    // Negative entries count as 0: [0.3, 0.4] sums to 0.7 and is refused, [-5, 2] sums to 2 and
    // passes.
    for (double length : *layer.dash) period += std::max(length, 0.0);
    if (period > 0 && period < smallestStep) refuse(K::dash, "dash below one unit");
  }
}

}  // namespace

std::string_view rawValue(Layer::Kind kind) {
  return StreamBase::caseTexts<Layer::Kind>.text(kind);
}

std::optional<Layer::Kind> layerKindFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Layer::Kind>.value(text);
}

std::string_view rawValue(Layer::Key key) { return StreamBase::caseTexts<Layer::Key>.text(key); }

std::optional<Layer::Key> layerKeyFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Layer::Key>.value(text);
}

// CountdownFrame keeps one picture of the layers below the first that answers true here, so a kind
// or member whose drawing follows the time must be named, or it would stand still in that picture.
// On a ring, remaining must be given as true, while glow counts by being present.
bool Layer::isTimeDependent() const {
  if (kind == Kind::text || kind == Kind::number) return true;
  return kind == Kind::ring && (remaining == true || glow.has_value());
}

Layer Layer::decode(const Decoder& decoder) {
  using K = Key;
  Layer layer;
  // The one required key. It is read first because the reading of "size" below depends on it.
  layer.kind = decoder.decode<Kind>(rawValue(K::kind));

  read(decoder, K::x, layer.x);
  read(decoder, K::y, layer.y);
  read(decoder, K::w, layer.w);
  read(decoder, K::h, layer.h);
  read(decoder, K::r, layer.r);
  read(decoder, K::width, layer.width);
  read(decoder, K::radius, layer.radius);
  read(decoder, K::step, layer.step);
  read(decoder, K::notch, layer.notch);
  read(decoder, K::from, layer.from);
  read(decoder, K::to, layer.to);
  read(decoder, K::spread, layer.spread);
  read(decoder, K::length, layer.length);
  read(decoder, K::a, layer.a);
  read(decoder, K::aStep, layer.aStep);
  read(decoder, K::b, layer.b);
  read(decoder, K::bStep, layer.bStep);
  read(decoder, K::tilt, layer.tilt);
  read(decoder, K::start, layer.start);
  read(decoder, K::startStep, layer.startStep);
  read(decoder, K::sweep, layer.sweep);
  read(decoder, K::sweepStep, layer.sweepStep);
  read(decoder, K::dot, layer.dot);
  read(decoder, K::count, layer.count);
  read(decoder, K::index, layer.index);
  read(decoder, K::items, layer.items);
  read(decoder, K::fill, layer.fill);
  read(decoder, K::stroke, layer.stroke);
  read(decoder, K::scrim, layer.scrim);
  read(decoder, K::cutout, layer.cutout);
  read(decoder, K::line, layer.line);
  read(decoder, K::cap, layer.cap);
  read(decoder, K::field, layer.field);
  read(decoder, K::literal, layer.literal);
  read(decoder, K::font, layer.font);
  read(decoder, K::align, layer.align);
  read(decoder, K::value, layer.value);
  read(decoder, K::colors, layer.colors);
  read(decoder, K::dash, layer.dash);
  read(decoder, K::remaining, layer.remaining);
  read(decoder, K::caps, layer.caps);
  read(decoder, K::weight, layer.weight);
  read(decoder, K::spacing, layer.spacing);
  read(decoder, K::maxWidth, layer.maxWidth);
  read(decoder, K::baselineFactor, layer.baselineFactor);
  read(decoder, K::color, layer.color);
  read(decoder, K::glow, layer.glow);
  // One key feeds two members: a number layer's size is read as a NumberSize, any other kind's as
  // a plain number. The member not chosen stays empty, so its check in requireBoundedDrawing is
  // passed over.
  if (layer.kind == Kind::number) {
    read(decoder, K::size, layer.numberSize);
  } else {
    read(decoder, K::size, layer.size);
  }
  // This comes last because some limits combine several members, such as a grid's step with its w
  // and h.
  requireBoundedDrawing(decoder, layer);
  return layer;
}

}  // namespace CountdownDesigns
