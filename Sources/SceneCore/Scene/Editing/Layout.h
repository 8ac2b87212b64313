#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// A preset arrangement of a stack's pictures.
enum class Layout {
  fullScreen,
  pictureInPicture,
  sideBySide,
  speakerWithSlides,
};

// The case name, which is also its JSON text.
std::string_view rawValue(Layout layout);
// The case named exactly by the text (letter case included); otherwise absent.
std::optional<Layout> layoutFromRawValue(std::string_view text);

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::Layout> =
    StreamBase::makeCaseTexts<SceneCore::Layout>(
        "Layout", {{SceneCore::Layout::fullScreen, "fullScreen"},
                   {SceneCore::Layout::pictureInPicture, "pictureInPicture"},
                   {SceneCore::Layout::sideBySide, "sideBySide"},
                   {SceneCore::Layout::speakerWithSlides, "speakerWithSlides"}});

namespace SceneCore {

inline constexpr auto allLayouts = StreamBase::caseTexts<Layout>.values();

}  // namespace SceneCore
