#pragma once

#include <optional>
#include <string_view>

#include "SceneCore/Scene/Model/LayerContent.h"
#include "StreamBase/Coding/CaseTexts.h"

namespace Studio {

// What a layer row shows, as its icon and its name when the layer has none of its own.
enum class LayerRowKind {
  camera,
  picture,
  lowerThird,
  countdown,
  message,
  seriesBar,
  sermonSlides,
  holdingSlide,
  group,
};

// The kind of a layer of that content: a source's picture is a camera when `isCamera`, a
// picture otherwise; a slideshow, words or a picture file is a picture.
LayerRowKind layerRowKind(const SceneCore::LayerContent& content, bool isCamera);
// The kind's name for the operator: "Camera", "Lower third", ...
std::string_view title(LayerRowKind kind);
// The five graphics: lower third, countdown, message, series bar, sermon slides.
bool isGraphic(LayerRowKind kind);
// The case name, which is its raw value.
std::string_view rawValue(LayerRowKind kind);
std::optional<LayerRowKind> layerRowKindFromRawValue(std::string_view text);

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::LayerRowKind> =
    StreamBase::makeCaseTexts<Studio::LayerRowKind>(
        "LayerRowKind", {{Studio::LayerRowKind::camera, "camera"},
                         {Studio::LayerRowKind::picture, "picture"},
                         {Studio::LayerRowKind::lowerThird, "lowerThird"},
                         {Studio::LayerRowKind::countdown, "countdown"},
                         {Studio::LayerRowKind::message, "message"},
                         {Studio::LayerRowKind::seriesBar, "seriesBar"},
                         {Studio::LayerRowKind::sermonSlides, "sermonSlides"},
                         {Studio::LayerRowKind::holdingSlide, "holdingSlide"},
                         {Studio::LayerRowKind::group, "group"}});

namespace Studio {
// Every kind, in the order of the list.
inline constexpr auto allLayerRowKinds = StreamBase::caseTexts<LayerRowKind>.values();
}  // namespace Studio
