#include "SceneCore/Scene/Model/GraphicKind.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<GraphicKind, 5> texts{
    "GraphicKind",
    {{
        {GraphicKind::lowerThird, "lowerThird"},
        {GraphicKind::countdown, "countdown"},
        {GraphicKind::message, "message"},
        {GraphicKind::seriesBar, "seriesBar"},
        {GraphicKind::sermonSlides, "sermonSlides"},
    }}};

}  // namespace

std::string_view rawValue(GraphicKind kind) { return texts.text(kind); }

std::optional<GraphicKind> graphicKindFromRawValue(std::string_view text) {
  return texts.value(text);
}

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::GraphicKind>::encode(SceneCore::GraphicKind kind) {
  return SceneCore::texts.encode(kind);
}

SceneCore::GraphicKind Codec<SceneCore::GraphicKind>::decode(const Decoder& decoder) {
  return SceneCore::texts.decode(decoder);
}

}  // namespace StreamBase
