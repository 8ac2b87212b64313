#pragma once

#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace InputKit {

// The role a source made from a capture device plays. Saved as its raw value.
enum class InputRole {
  camera,    // "camera": an ordinary camera, the role every source is added with
  switcher,  // "switcher": the capture device that carries the video switcher's programme
};

std::string_view rawValue(InputRole role);
// The role named exactly by the text; otherwise absent.
std::optional<InputRole> inputRoleFromRawValue(std::string_view text);

}  // namespace InputKit

template <>
inline constexpr auto StreamBase::caseTexts<InputKit::InputRole> =
    StreamBase::makeCaseTexts<InputKit::InputRole>("InputRole",
                                                   {{InputKit::InputRole::camera, "camera"},
                                                    {InputKit::InputRole::switcher, "switcher"}});
