#include "SceneCore/Scene/Editing/Spot.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<Spot, 13> names{
    "Spot",
    {{
        {Spot::topLeft, "topLeft"},
        {Spot::top, "top"},
        {Spot::topRight, "topRight"},
        {Spot::left, "left"},
        {Spot::centre, "centre"},
        {Spot::right, "right"},
        {Spot::bottomLeft, "bottomLeft"},
        {Spot::bottom, "bottom"},
        {Spot::bottomRight, "bottomRight"},
        {Spot::centreHorizontally, "centreHorizontally"},
        {Spot::centreVertically, "centreVertically"},
        {Spot::fullScreen, "fullScreen"},
        {Spot::aThirdWide, "aThirdWide"},
    }}};

}  // namespace

std::string_view rawValue(Spot spot) { return names.text(spot); }

std::optional<Spot> spotFromRawValue(std::string_view text) { return names.value(text); }

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::Spot>::encode(SceneCore::Spot spot) { return SceneCore::names.encode(spot); }

SceneCore::Spot Codec<SceneCore::Spot>::decode(const Decoder& decoder) {
  return SceneCore::names.decode(decoder);
}

}  // namespace StreamBase
