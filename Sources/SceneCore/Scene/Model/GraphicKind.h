#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// The five kinds of graphic a scene carries, at most one of each. The order is fixed (it is
// the order of allGraphicKinds) and differs from the order of the fields of GraphicContents.
enum class GraphicKind { lowerThird, countdown, message, seriesBar, sermonSlides };

// The case name, which is also its JSON text.
std::string_view rawValue(GraphicKind kind);
// The kind whose name is exactly this text (letter case included); otherwise absent.
std::optional<GraphicKind> graphicKindFromRawValue(std::string_view text);

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::GraphicKind> =
    StreamBase::makeCaseTexts<SceneCore::GraphicKind>(
        "GraphicKind", {{SceneCore::GraphicKind::lowerThird, "lowerThird"},
                        {SceneCore::GraphicKind::countdown, "countdown"},
                        {SceneCore::GraphicKind::message, "message"},
                        {SceneCore::GraphicKind::seriesBar, "seriesBar"},
                        {SceneCore::GraphicKind::sermonSlides, "sermonSlides"}});

namespace SceneCore {

// In the fixed order of the kinds.
inline constexpr auto allGraphicKinds = StreamBase::caseTexts<GraphicKind>.values();

}  // namespace SceneCore
