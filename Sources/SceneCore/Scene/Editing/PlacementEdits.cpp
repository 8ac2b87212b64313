#include "SceneCore/Scene/Editing/PlacementEdits.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Model/CanvasMeasures.h"

namespace SceneCore {

namespace {

using StreamBase::PixelRect;

PixelRect wholeCanvas(const StreamBase::CanvasSize& canvas) {
  return {0, 0, static_cast<double>(canvas.width), static_cast<double>(canvas.height)};
}

// The rectangle shrunk to the canvas where it is larger and pushed onto it where it reaches
// past an edge, so that no placement stores a box off the canvas.
PixelRect onCanvas(const PixelRect& rect, const StreamBase::CanvasSize& canvas) {
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  const double w = std::min(rect.width, width);
  const double h = std::min(rect.height, height);
  return {std::min(std::max(rect.x, 0.0), width - w), std::min(std::max(rect.y, 0.0), height - h),
          w, h};
}

void requirePicture(const Layer& layer) {
  if (!layer.content.isPicture()) refuse(Refusal::notAPicture);
}

// Gives the layer the box of the rectangle that `place` makes of its present pixel rectangle.
template <class Place>
void placeBox(Change& change, const StreamBase::LayerID& id, const StackID& stack, Place place) {
  const StreamBase::CanvasSize canvas = change.state.canvas;
  change.editLayer(id, stack, [&](Layer& layer) {
    layer.box = Box(place(layer.box.pixels(canvas), layer), canvas);
  });
}

// The rectangles a layout gives the pictures, the one furthest back first.
std::vector<PixelRect> slots(Layout layout, const StreamBase::CanvasSize& canvas) {
  const auto w = static_cast<double>(canvas.width);
  const auto h = static_cast<double>(canvas.height);
  const double margin = canvasMargin(canvas);
  switch (layout) {
    case Layout::fullScreen:
      return {{0, 0, w, h}};
    case Layout::pictureInPicture:
      return {{0, 0, w, h}, {w - margin - w / 3, h - margin - h / 3, w / 3, h / 3}};
    case Layout::sideBySide:
      return {{0, h / 4, w / 2, h / 2}, {w / 2, h / 4, w / 2, h / 2}};
    case Layout::speakerWithSlides:
      return {{0.025 * w, 0.125 * h, 0.75 * w, 0.75 * h}, {0.775 * w, 0.675 * h, 0.2 * w, 0.2 * h}};
  }
  return {};
}

}  // namespace

void crop(Change& change, const std::array<double, 4>& percent, const StreamBase::LayerID& layer,
          const StackID& stack) {
  change.editLayer(layer, stack, [&percent](Layer& edited) {
    requirePicture(edited);
    std::array<double, 4> sides{};
    for (std::size_t side = 0; side < sides.size(); ++side) {
      const double value = percent[side];
      if (!std::isfinite(value)) refuse(Refusal::invalidValue);
      // At most 45 % a side, so both sides of an axis keep a tenth of the picture.
      sides[side] = value <= 0 ? 0 : std::min(value, 45.0) / 100;
    }
    if (sides == std::array<double, 4>{}) {
      edited.crop.reset();
    } else {
      edited.crop = StreamBase::Crop(sides[0], sides[1], sides[2], sides[3]);
    }
  });
}

void showPart(Change& change, const std::optional<StreamBase::Crop>& part,
              const StreamBase::LayerID& layer, const StackID& stack) {
  change.editLayer(layer, stack, [&part](Layer& edited) {
    requirePicture(edited);
    // Cutting nothing away is kept as no crop, so the two forms of "all of it" are one.
    if (part == StreamBase::Crop(0, 0, 0, 0)) {
      edited.crop.reset();
    } else {
      edited.crop = part;
    }
  });
}

void setFit(Change& change, StreamBase::Fit fit, const StreamBase::LayerID& layer,
            const StackID& stack) {
  change.editLayer(layer, stack, [fit](Layer& edited) {
    requirePicture(edited);
    if (fit == StreamBase::Fit::actualSize) refuse(Refusal::notAvailable);
    edited.fit = fit;
  });
}

void setSeeThroughBlack(Change& change, bool on, const StreamBase::LayerID& layer,
                        const StackID& stack) {
  change.editLayer(layer, stack, [on](Layer& edited) {
    if (!edited.content.is<LayerContent::PictureCase>()) refuse(Refusal::notAPicture);
    // Off is kept as absent, the form every layer starts with.
    edited.seeThroughBlack = on ? std::optional<bool>(true) : std::nullopt;
  });
}

void place(Change& change, Spot at, const StreamBase::LayerID& layer, const StackID& stack) {
  const StreamBase::CanvasSize canvas = change.state.canvas;
  placeBox(change, layer, stack,
           [at, &canvas](const PixelRect& rect, Layer&) { return spot(at, rect, canvas); });
}

void reset(Change& change, const StreamBase::LayerID& layer, const StackID& stack) {
  const StreamBase::CanvasSize canvas = change.state.canvas;
  GraphicContents graphics;
  if (const auto* scene = std::get_if<StackID::Scene>(&stack.value)) {
    if (const Scene* found = change.state.setup.scene(scene->scene)) graphics = found->graphics;
  }
  placeBox(change, layer, stack, [&](const PixelRect&, Layer& edited) {
    if (const auto* graphic = edited.content.as<LayerContent::GraphicCase>()) {
      return graphics.designedBox(graphic->kind).pixels(canvas);
    }
    if (edited.content.isPicture()) {
      edited.fit = StreamBase::Fit::fill;
      edited.crop.reset();
    }
    return wholeCanvas(canvas);
  });
}

void arrange(Change& change, Layout layout, const StackID& stack) {
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  const StreamBase::CanvasSize canvas = change.state.canvas;
  const std::vector<PixelRect> places = slots(layout, canvas);
  layers.edit([&](std::vector<Layer>& all) {
    std::size_t slot = 0;
    for (auto layer = all.rbegin(); layer != all.rend() && slot < places.size(); ++layer) {
      if (!layer->visible || !layer->content.isPicture()) continue;
      // A locked picture keeps its box; its slot stays empty.
      if (!layer->locked) layer->box = Box(onCanvas(places[slot], canvas), canvas);
      ++slot;
    }
  });
  change.commit(std::move(layers), stack, std::nullopt, true);
}

StreamBase::PixelRect spot(Spot spot, const StreamBase::PixelRect& box,
                           const StreamBase::CanvasSize& canvas) {
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  if (spot == Spot::fullScreen) return wholeCanvas(canvas);
  if (spot == Spot::aThirdWide) {
    // A third of the canvas each way, centred where the box was.
    return onCanvas({box.x + box.width / 2 - width / 6, box.y + box.height / 2 - height / 6,
                     width / 3, height / 3},
                    canvas);
  }
  const double margin = canvasMargin(canvas);
  const double w = box.width;
  const double h = box.height;
  const double centreColumn = (width - w) / 2;
  const double rightColumn = width - margin - w;
  const double middleRow = (height - h) / 2;
  const double bottomRow = height - margin - h;
  double x = box.x;
  double y = box.y;
  switch (spot) {
    case Spot::topLeft:
    case Spot::left:
    case Spot::bottomLeft:
      x = margin;
      break;
    case Spot::top:
    case Spot::centre:
    case Spot::bottom:
    case Spot::centreHorizontally:
      x = centreColumn;
      break;
    case Spot::topRight:
    case Spot::right:
    case Spot::bottomRight:
      x = rightColumn;
      break;
    default:
      break;
  }
  switch (spot) {
    case Spot::topLeft:
    case Spot::top:
    case Spot::topRight:
      y = margin;
      break;
    case Spot::left:
    case Spot::centre:
    case Spot::right:
    case Spot::centreVertically:
      y = middleRow;
      break;
    case Spot::bottomLeft:
    case Spot::bottom:
    case Spot::bottomRight:
      y = bottomRow;
      break;
    default:
      break;
  }
  // The margin spots would put a box wider or taller than the canvas less the margin past the
  // left or top edge, and a box larger than the canvas cannot fit at all: such a box is shrunk
  // to the canvas and put against the edge instead.
  return onCanvas({x, y, w, h}, canvas);
}

std::optional<Spot> spotOf(const StreamBase::PixelRect& box, const StreamBase::CanvasSize& canvas) {
  if (box == wholeCanvas(canvas)) return std::nullopt;
  for (const Spot candidate : nineSpots) {
    const StreamBase::PixelRect placed = spot(candidate, box, canvas);
    if (std::abs(placed.x - box.x) < 0.5 && std::abs(placed.y - box.y) < 0.5) return candidate;
  }
  return std::nullopt;
}

}  // namespace SceneCore
