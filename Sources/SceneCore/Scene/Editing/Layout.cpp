#include "SceneCore/Scene/Editing/Layout.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<Layout, 4> names{
    "Layout",
    {{
        {Layout::fullScreen, "fullScreen"},
        {Layout::pictureInPicture, "pictureInPicture"},
        {Layout::sideBySide, "sideBySide"},
        {Layout::speakerWithSlides, "speakerWithSlides"},
    }}};

}  // namespace

std::string_view rawValue(Layout layout) { return names.text(layout); }

std::optional<Layout> layoutFromRawValue(std::string_view text) { return names.value(text); }

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::Layout>::encode(SceneCore::Layout layout) {
  return SceneCore::names.encode(layout);
}

SceneCore::Layout Codec<SceneCore::Layout>::decode(const Decoder& decoder) {
  return SceneCore::names.decode(decoder);
}

}  // namespace StreamBase
