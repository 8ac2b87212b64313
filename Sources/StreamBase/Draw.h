#pragma once

#include <functional>
#include <optional>

#include "StreamBase/Crop.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/Fit.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// One drawing step of a render plan. The values are stored as given, without clamping or
// checking; steps are equal when every field is, numbers compared exactly (any change of any
// number makes another step).
struct Draw {
  DrawSource source;
  // Where the source goes, in canvas pixels; it is fitted into the box with `fit` and `crop`.
  PixelRect box;
  // Nothing of the step shows outside it (the box of the group a layer sits in); an
  // intersection of negative width or height with the box counts as empty.
  std::optional<PixelRect> clip{};
  Fit fit;
  // The part of the source cut away before fitting; absent: the whole source.
  std::optional<Crop> crop{};
  // 0 to 1; a step whose opacity is not above 0 is not drawn.
  double opacity;
  // The scene layer the step comes from: while a graphic's current rendering is not drawn yet,
  // the compositor shows the layer's last drawn picture instead.
  std::optional<LayerID> layer{};
  // Black in the source's picture lets what lies beneath show through.
  bool seeThroughBlack;

  bool operator==(const Draw&) const = default;
  static constexpr auto description() {
    return describe(field("source", &Draw::source), field("box", &Draw::box),
                    field("clip", &Draw::clip), field("fit", &Draw::fit),
                    field("crop", &Draw::crop), field("opacity", &Draw::opacity),
                    field("layer", &Draw::layer), field("seeThroughBlack", &Draw::seeThroughBlack));
  }
};

}  // namespace StreamBase
