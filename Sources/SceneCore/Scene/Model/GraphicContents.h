#pragma once

#include <functional>
#include <optional>
#include <string>

#include "SceneCore/Scene/Model/Box.h"
#include "SceneCore/Scene/Model/Countdown.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/LowerThird.h"
#include "SceneCore/Scene/Model/Message.h"
#include "SceneCore/Scene/Model/SeriesBar.h"
#include "SceneCore/Scene/Model/SermonSlides.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// What a scene's graphic layers show: at most one graphic of each kind, absent when the scene
// has none of that kind. A graphic layer names only the kind; texts, pictures and timing live
// here. Graphics are designed on the 1920 x 1080 design canvas.
struct GraphicContents {
  std::optional<LowerThird> lowerThird;
  std::optional<Message> message;
  std::optional<Countdown> countdown;
  std::optional<SeriesBar> seriesBar;
  std::optional<SermonSlides> sermonSlides;

  // Where a graphic of that kind is designed to sit on the design canvas, in pixels.
  StreamBase::PixelRect designedPlace(GraphicKind kind) const;
  // The same place as a box; a new graphic layer of that kind is put there.
  Box designedBox(GraphicKind kind) const;

  // Whether both hold the same graphic of that kind, or neither holds one.
  bool samePart(GraphicKind kind, const GraphicContents& other) const;
  // Takes over the other's graphic of that kind, or its having none.
  void takePart(GraphicKind kind, const GraphicContents& from);

  // The phrase of the first rule these contents break, absent when they keep all: a valid
  // countdown end, a Series bar region inside its picture, at least one sermon slide.
  std::optional<std::string> brokenInvariant() const;

  bool operator==(const GraphicContents&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("lowerThird", &GraphicContents::lowerThird),
                                field("message", &GraphicContents::message),
                                field("countdown", &GraphicContents::countdown),
                                field("seriesBar", &GraphicContents::seriesBar),
                                field("sermonSlides", &GraphicContents::sermonSlides));
  }
};

}  // namespace SceneCore
