/*
 * Reads a design and its text fields key by key, nesting into `Field`, `Fill` and `Layer`. No
 * decoding error is caught here: it leaves `decode`, and `CountdownCatalog::fromData` then drops
 * the design.
 */
#include "CountdownDesigns/CountdownDesign.h"

#include "StreamBase/Coding/Codec.h"

namespace CountdownDesigns {

using StreamBase::Decoder;

CountdownDesign::Field CountdownDesign::Field::decode(const Decoder& decoder) {
  Field field;
  field.id = decoder.decode<std::string>("id");
  field.label = decoder.decode<std::string>("label");
  // The key is "default", a reserved word in C++, so the member is named differently.
  field.defaultText = decoder.decode<std::string>("default");
  return field;
}

CountdownDesign CountdownDesign::decode(const Decoder& decoder) {
  CountdownDesign design;
  design.id = decoder.decode<std::string>("id");
  design.name = decoder.decode<std::string>("name");
  design.category = decoder.decode<std::string>("category");
  design.maxSeconds = decoder.decode<std::int64_t>("maxSeconds");
  design.fields = decoder.decode<std::vector<Field>>("fields");
  design.background = decoder.decode<Fill>("background");
  design.layers = decoder.decode<std::vector<Layer>>("layers");
  return design;
}

}  // namespace CountdownDesigns
