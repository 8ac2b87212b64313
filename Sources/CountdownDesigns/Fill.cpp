#include "CountdownDesigns/Fill.h"

#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

using StreamBase::Decoder;

Stop Stop::decode(const Decoder& decoder) {
  const std::vector<Decoder> elements = decoder.elements();
  if (elements.size() < 2) {
    decoder.fail(StreamBase::DecodingError::Kind::dataCorrupted,
                 "A stop is an offset and a colour.");
  }
  return {elements[0].number(), elements[1].string()};
}

Fill Fill::decode(const Decoder& decoder) {
  if (decoder.json().is_string()) return color(decoder.string());
  auto stops = decoder.decode<std::vector<Stop>>("stops");
  const std::string type = decoder.decode<std::string>("type");
  if (type == "linear") {
    auto from = decoder.decode<std::vector<double>>("from");
    auto to = decoder.decode<std::vector<double>>("to");
    return {Linear{std::move(from), std::move(to), std::move(stops)}};
  }
  if (type == "radial") {
    auto at = decoder.decode<std::vector<double>>("at");
    auto radii = decoder.decode<std::vector<double>>("radii");
    return {Radial{std::move(at), std::move(radii), std::move(stops)}};
  }
  decoder["type"].fail(StreamBase::DecodingError::Kind::dataCorrupted, "unknown fill");
}

}  // namespace CountdownDesigns
