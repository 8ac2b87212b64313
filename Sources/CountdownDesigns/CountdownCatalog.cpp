/*
 * Reads a catalogue in two layers: a decoding error in the document's head refuses it all, one
 * inside a design costs only that design.
 */
#include "CountdownDesigns/CountdownCatalog.h"

#include "CountdownDesigns/CatalogLimits.h"
#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

using StreamBase::Decoder;

std::optional<CountdownCatalog> CountdownCatalog::fromData(std::string_view bytes) {
  // Must come before the parse, whose memory and time the limits bound.
  if (!CatalogLimits::within(bytes)) return std::nullopt;
  try {
    const StreamBase::Json document = StreamBase::parseJson(bytes);
    const Decoder answer(document);
    CountdownCatalog catalog;
    catalog.version = answer.decode<std::string>("version");
    const auto schemaNumber = answer.decode<std::int64_t>("schema");
    const std::vector<Decoder> elements = answer["designs"].elements();
    if (schemaNumber != schema) return std::nullopt;
    for (const Decoder& element : elements) {
      try {
        // A design that throws while decoding is never appended, so no half-read design enters the
        // list; the others keep their order.
        catalog.designs.push_back(element.decode<CountdownDesign>());
      } catch (const StreamBase::DecodingError&) {
        // Left out; the next design is read.
      }
    }
    return catalog;
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace CountdownDesigns
