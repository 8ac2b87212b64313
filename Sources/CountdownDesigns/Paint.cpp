/*
 * Reads a colour pair; one string fills both members, so `at` needs no case for it.
 */
#include "CountdownDesigns/Paint.h"

#include <vector>

#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

Paint Paint::decode(const StreamBase::Decoder& decoder) {
  if (decoder.json().is_string()) {
    const std::string color = decoder.string();
    return {color, color};
  }
  const auto colors = decoder.decode<std::vector<std::string>>();
  // Stands before the indexing, which needs two entries.
  decoder.require(colors.size() == 2, "two colors");
  return {colors[0], colors[1]};
}

}  // namespace CountdownDesigns
