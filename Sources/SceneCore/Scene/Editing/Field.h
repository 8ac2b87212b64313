#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// Which value of a layer's box a typed number sets, in canvas pixels.
enum class Field {
  x,
  y,
  width,
  height,
};

// The case name, which is also its JSON text.
std::string_view rawValue(Field field);
// The case named exactly by the text (letter case included); otherwise absent.
std::optional<Field> fieldFromRawValue(std::string_view text);

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::Field> =
    StreamBase::makeCaseTexts<SceneCore::Field>("Field", {{SceneCore::Field::x, "x"},
                                                          {SceneCore::Field::y, "y"},
                                                          {SceneCore::Field::width, "width"},
                                                          {SceneCore::Field::height, "height"}});

namespace SceneCore {

inline constexpr auto allFields = StreamBase::caseTexts<Field>.values();

}  // namespace SceneCore
