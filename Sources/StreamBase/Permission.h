#pragma once

#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// A system permission an input may need.
enum class Permission { camera, microphone, screenRecording, localNetwork };

std::string_view rawValue(Permission permission);
// The permission for one of the four texts, exactly as written; otherwise absent.
std::optional<Permission> permissionFromRawValue(std::string_view text);

template <>
inline constexpr auto caseTexts<Permission> =
    makeCaseTexts<Permission>("Permission", {{Permission::camera, "camera"},
                                             {Permission::microphone, "microphone"},
                                             {Permission::screenRecording, "screenRecording"},
                                             {Permission::localNetwork, "localNetwork"}});

}  // namespace StreamBase
