/*
 * Reads a number layer's size and picks the one for a text's length; the variant member that
 * `decode` fills decides which path `forLength` takes.
 */
#include "CountdownDesigns/NumberSize.h"

#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

double NumberSize::forLength(std::size_t characters) const {
  if (const double* size = std::get_if<double>(&value)) return *size;
  const ByLength& sizes = std::get<ByLength>(value);
  // Colons count too: "9:59" (4) gets `midSize`, "10:00" (5) `longSize`.
  if (characters <= 2) return sizes.shortSize;
  if (characters <= 4) return sizes.midSize;
  return sizes.longSize;
}

NumberSize NumberSize::decode(const StreamBase::Decoder& decoder) {
  if (decoder.json().is_number()) return fixed(decoder.number());
  return byLength(decoder.decode<double>("short"), decoder.decode<double>("mid"),
                  decoder.decode<double>("long"));
}

}  // namespace CountdownDesigns
