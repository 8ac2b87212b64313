// What each render target shows, derived from the program state.

#include <algorithm>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Program/DrawnPictures.h"

namespace SceneCore {

namespace {

using StreamBase::Draw;
using StreamBase::PixelRect;

// Both edges are rounded to whole pixels, halves away from zero, and the size is the distance
// between them, so neighbouring boxes meet on one pixel.
PixelRect rectangle(const Box& box, const PixelRect& outer) {
  // For two boxes of width 0.5 side by side in an outer rectangle 1365 wide at x 0, the shared
  // edge 682.5 rounds to 683, giving widths 683 and 682. Rounding each width by itself would give
  // 683 twice, one pixel too many.
  const double x = std::round(outer.x + outer.width * box.x);
  const double y = std::round(outer.y + outer.height * box.y);
  return {x, y, std::round(outer.x + outer.width * (box.x + box.width)) - x,
          std::round(outer.y + outer.height * (box.y + box.height)) - y};
}

}  // namespace

// Built on first use and then shared by every caller, so the last resort for an empty Holding
// slide needs nothing from the show.
const StreamBase::Graphic& CoreState::plainSlide() {
  static const StreamBase::Graphic slide(
      StreamBase::GraphicContent::Words{"We'll be right back", 1, 1, 1, 96}, {1920, 1080});
  return slide;
}

StreamBase::RenderPlan CoreState::renderPlan(const StreamBase::RenderTarget& target) const {
  using Case = StreamBase::RenderTarget::Case;
  StreamBase::RenderPlan plan;
  switch (target.kind()) {
    case Case::live:
      plan.draws = draws(live.side);
      plan.fallback = fallback(live.side);
      if (live.fade) {
        // The side fading out is drawn from its own stored composition and timing. The fade stays
        // in the plan for as long as live.fade is set; its age is not checked here.
        plan.transition = StreamBase::Transition{draws(live.fade->from), fallback(live.fade->from),
                                                 live.fade->start, live.fade->seconds};
      }
      return plan;
    case Case::next:
      // An empty Next gives an empty plan, without even the plain slide as fallback.
      if (!next) return plan;
      return previewPlan(*next);
    case Case::scene:
      return previewPlan(*target.sceneID());
  }
  return plan;
}

// Prepares the scene the way a side for air is prepared, with removed sources hidden and the
// Holding slide layer shown when no picture is left, and then draws it like Live. An id without a
// composition gives an empty plan.
StreamBase::RenderPlan CoreState::previewPlan(const StreamBase::SceneID& id) const {
  StreamBase::RenderPlan plan;
  std::optional<Composition> made = composition(id);
  if (!made) return plan;
  made->layers = asTaken(made->layers);
  // The live side is passed as the one before, so a countdown that already runs there shows the
  // same remaining time in the preview. This holds for any previewed scene, not just Next, and
  // nextSince is the starting moment for both.
  const LiveSide preview = side(std::move(*made), live.side, nextSince);
  plan.draws = draws(preview);
  plan.fallback = fallback(preview);
  return plan;
}

GraphicTiming CoreState::timing(const LiveSide& side) const {
  // The sermon page belongs to the slides on Live. A preview, or a side fading out, with other
  // slides starts at page 0 instead of taking over a page number that was turned for a different
  // set.
  const bool sameSlidesAsLive =
      side.composition.graphics.sermonSlides == live.side.composition.graphics.sermonSlides;
  return {side.countdownEnd, side.countdownTotal, side.slideshowStart,
          sameSlidesAsLive ? sermonPage : 0};
}

std::vector<Draw> CoreState::draws(const LiveSide& side) const {
  if (side.showsHoldingSlide()) return fallback(side);
  const StreamBase::SharedList<Layer>& layers = side.composition.layers;
  const GraphicTiming graphicTiming = timing(side);
  // Worked out once over the whole list, because the picture limit counts across groups and cannot
  // be decided layer by layer.
  const auto drawn = drawnPictures(layers);
  std::vector<Draw> steps;
  // Layers are listed front-most first, while the steps run from back to front, hence the reverse
  // walk here and inside groups.
  for (auto layer = layers.elements().rbegin(); layer != layers.elements().rend(); ++layer) {
    appendDraws(*layer, side.composition, drawn, graphicTiming, std::nullopt, steps);
  }
  return steps;
}

std::vector<Draw> CoreState::fallback(const LiveSide& side) const {
  const Composition& composition = side.composition;
  const GraphicTiming graphicTiming = timing(side);
  std::vector<Draw> steps;
  const auto& slide = composition.holdingSlide.elements();
  const auto drawn = drawnPictures(composition.holdingSlide);
  for (auto layer = slide.rbegin(); layer != slide.rend(); ++layer) {
    appendDraws(*layer, composition, drawn, graphicTiming, std::nullopt, steps);
  }
  // Tested before the graphics below are added, so a lone graphic cannot pass for a filled Holding
  // slide. The plain slide also has to come first to lie behind them.
  if (steps.empty()) {
    steps.push_back(Draw{plainSlide(), canvasRectangle(), std::nullopt, StreamBase::Fit::fit,
                         std::nullopt, 1, std::nullopt, false});
  }
  // Graphics in front of the side's Holding slide layer stay over the Holding slide.
  const auto& layers = composition.layers.elements();
  // Only the position counts, so a hidden Holding slide layer still marks the border. Without such
  // a layer the search yields the end, and all top-level graphics are kept.
  const auto holdingSlideLayer = std::find_if(
      layers.begin(), layers.end(), [](const Layer& layer) { return layer.isHoldingSlide(); });
  const std::unordered_set<StreamBase::LayerID> noPictures;
  // A reverse iterator points at the element before its base. With graphics A and B, then the
  // Holding slide layer, then C, the walk visits B and A and leaves out C.
  for (auto layer = std::make_reverse_iterator(holdingSlideLayer); layer != layers.rend();
       ++layer) {
    if (layer->isGraphic()) {
      appendDraws(*layer, composition, noPictures, graphicTiming, std::nullopt, steps);
    }
  }
  return steps;
}

PixelRect CoreState::canvasRectangle() const {
  return {0, 0, static_cast<double>(scenes.canvas.width),
          static_cast<double>(scenes.canvas.height)};
}

void CoreState::appendDraws(const Layer& layer, const Composition& composition,
                            const std::unordered_set<StreamBase::LayerID>& drawn,
                            const GraphicTiming& graphicTiming,
                            const std::optional<PixelRect>& group, std::vector<Draw>& steps) const {
  // Leaving before the group branch hides everything inside a hidden group, which matches how
  // drawnPictures counts.
  if (!layer.visible) return;
  const PixelRect box = rectangle(layer.box, group ? *group : canvasRectangle());
  if (layer.content.isPicture() && !drawn.contains(layer.id)) return;
  if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) {
    steps.push_back(
        Draw{StreamBase::InputKey(picture->source, composition.revision(picture->source)), box,
             group, layer.fit, layer.crop, 1, layer.id, layer.seeThroughBlack.value_or(false)});
    return;
  }
  if (const auto* children = layer.content.as<LayerContent::GroupCase>()) {
    const auto& members = children->children.elements();
    for (auto child = members.rbegin(); child != members.rend(); ++child) {
      // Children get this group's own rectangle in place of the outer one, so a step carries only
      // its nearest group.
      appendDraws(*child, composition, drawn, graphicTiming, box, steps);
    }
    return;
  }
  std::optional<StreamBase::Graphic> graphic = layer.graphic(composition.graphics, graphicTiming);
  if (!graphic) return;
  // Scene graphics are always fitted whole and uncropped; other content that yields a graphic
  // keeps the layer's own fit and crop.
  const bool sceneGraphic = layer.isGraphic();
  steps.push_back(Draw{std::move(*graphic), box, group,
                       sceneGraphic ? StreamBase::Fit::fit : layer.fit,
                       sceneGraphic ? std::nullopt : layer.crop, 1, layer.id, false});
}

}  // namespace SceneCore
