/*
 * Reads gradient stops and fills from a design's JSON. A string is one colour; for an object,
 * "type" picks the gradient, whose points and radii pass through lengths to be held to the drawing
 * limits.
 */
#include "CountdownDesigns/Fill.h"

#include "CountdownDesigns/DrawingLimits.h"
#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

using StreamBase::Decoder;

namespace {

// A gradient's points and radii, each within the lengths a drawing can hold.
std::vector<double> lengths(const Decoder& decoder, std::string_view key) {
  auto numbers = decoder.decode<std::vector<double>>(key);
  for (const double number : numbers) {
    decoder[key].require(DrawingLimits::isDrawableLength(number), DrawingLimits::lengthRefusal);
  }
  return numbers;
}

}  // namespace

Stop Stop::decode(const Decoder& decoder) {
  const std::vector<Decoder> elements = decoder.elements();
  // Both elements are indexed below, so a shorter array has to fail first.
  if (elements.size() < 2) {
    decoder.fail(StreamBase::DecodingError::Kind::dataCorrupted,
                 "A stop is an offset and a colour.");
  }
  return {elements[0].number(), elements[1].string()};
}

Fill Fill::decode(const Decoder& decoder) {
  if (decoder.json().is_string()) return color(decoder.string());
  // Both gradients need stops, and they are read before the type: a fill with bad stops and an
  // unknown type reports the stops.
  auto stops = decoder.decode<std::vector<Stop>>("stops");
  const std::string type = decoder.decode<std::string>("type");
  if (type == "linear") {
    auto from = lengths(decoder, "from");
    auto to = lengths(decoder, "to");
    return {Linear{std::move(from), std::move(to), std::move(stops)}};
  }
  if (type == "radial") {
    auto at = lengths(decoder, "at");
    auto radii = lengths(decoder, "radii");
    return {Radial{std::move(at), std::move(radii), std::move(stops)}};
  }
  decoder["type"].fail(StreamBase::DecodingError::Kind::dataCorrupted, "unknown fill");
}

}  // namespace CountdownDesigns
