#pragma once

#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// How one picture gives way to the next.
enum class TransitionStyle { fade };

// "fade".
std::string_view rawValue(TransitionStyle style);
// The style named exactly by the text ("fade"); otherwise absent.
std::optional<TransitionStyle> transitionStyleFromRawValue(std::string_view text);

template <>
inline constexpr auto caseTexts<TransitionStyle> =
    makeCaseTexts<TransitionStyle>("TransitionStyle", {{TransitionStyle::fade, "fade"}});

}  // namespace StreamBase
