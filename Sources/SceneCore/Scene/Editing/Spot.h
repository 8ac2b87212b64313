#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// A named place on the canvas for a layer's box. The first nine are the three-by-three grid of
// corners, edge middles and centre, row by row from the top left.
enum class Spot {
  topLeft,
  top,
  topRight,
  left,
  centre,
  right,
  bottomLeft,
  bottom,
  bottomRight,
  centreHorizontally,
  centreVertically,
  fullScreen,
  aThirdWide,
};

// The three-by-three grid, row by row from the top left.
inline constexpr std::array<Spot, 9> nineSpots{
    Spot::topLeft, Spot::top,        Spot::topRight, Spot::left,        Spot::centre,
    Spot::right,   Spot::bottomLeft, Spot::bottom,   Spot::bottomRight,
};

// The case name, which is also its JSON text.
std::string_view rawValue(Spot spot);
// The case named exactly by the text (letter case included); otherwise absent.
std::optional<Spot> spotFromRawValue(std::string_view text);

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::Spot> =
    StreamBase::makeCaseTexts<SceneCore::Spot>(
        "Spot", {{SceneCore::Spot::topLeft, "topLeft"},
                 {SceneCore::Spot::top, "top"},
                 {SceneCore::Spot::topRight, "topRight"},
                 {SceneCore::Spot::left, "left"},
                 {SceneCore::Spot::centre, "centre"},
                 {SceneCore::Spot::right, "right"},
                 {SceneCore::Spot::bottomLeft, "bottomLeft"},
                 {SceneCore::Spot::bottom, "bottom"},
                 {SceneCore::Spot::bottomRight, "bottomRight"},
                 {SceneCore::Spot::centreHorizontally, "centreHorizontally"},
                 {SceneCore::Spot::centreVertically, "centreVertically"},
                 {SceneCore::Spot::fullScreen, "fullScreen"},
                 {SceneCore::Spot::aThirdWide, "aThirdWide"}});

namespace SceneCore {

inline constexpr auto allSpots = StreamBase::caseTexts<Spot>.values();

}  // namespace SceneCore
