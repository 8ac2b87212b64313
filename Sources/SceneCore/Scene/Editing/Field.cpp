#include "SceneCore/Scene/Editing/Field.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<Field, 4> names{"Field",
                                                {{
                                                    {Field::x, "x"},
                                                    {Field::y, "y"},
                                                    {Field::width, "width"},
                                                    {Field::height, "height"},
                                                }}};

}  // namespace

std::string_view rawValue(Field field) { return names.text(field); }

std::optional<Field> fieldFromRawValue(std::string_view text) { return names.value(text); }

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::Field>::encode(SceneCore::Field field) {
  return SceneCore::names.encode(field);
}

SceneCore::Field Codec<SceneCore::Field>::decode(const Decoder& decoder) {
  return SceneCore::names.decode(decoder);
}

}  // namespace StreamBase
