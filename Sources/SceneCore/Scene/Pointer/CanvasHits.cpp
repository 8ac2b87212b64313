/*
 * Answers what a pointer position meets on the canvas. A view point goes through the Projection
 * into canvas pixels, as do the reach lengths, and is then tested against the layers' boxes and
 * against the handles of a single selected layer. The scene is only read here. The last function
 * joins both tests: the hover layer comes from the boxes alone, while for the cursor a handle goes
 * before the body beneath it.
 */
#include "SceneCore/Scene/Pointer/CanvasHits.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Model/Reach.h"

namespace SceneCore {

namespace {

bool isCorner(Handle handle) { return widthSign(handle) != 0 && heightSign(handle) != 0; }

// The handle's place on the frame, in halves of the frame's width and height.
struct FramePlace {
  int across;
  int down;
};

// Moves the sign up by one: -1 becomes 0 for the left or top edge, 0 becomes 1 for the middle, and
// 1 becomes 2 for the far edge.
FramePlace placeOf(Handle handle) { return {widthSign(handle) + 1, heightSign(handle) + 1}; }

}  // namespace

Cursor cursorOf(Handle handle) {
  switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight:
      return Cursor::resizeDiagonalDown;
    case Handle::topRight:
    case Handle::bottomLeft:
      return Cursor::resizeDiagonalUp;
    case Handle::left:
    case Handle::right:
      return Cursor::resizeLeftRight;
    case Handle::top:
    case Handle::bottom:
      return Cursor::resizeUpDown;
  }
  return Cursor::arrow;
}

bool bodyHolds(const StreamBase::PixelRect& r, const CanvasPoint& p, const Projection& projection) {
  const double body = projection.pixels(Reach::body);
  const double width = std::max(r.width, body);
  const double height = std::max(r.height, body);
  // The growth is split evenly over both sides. A rectangle at x 100 of width 4 with a body reach
  // of 10 pixels is taken from 97 to 107.
  const double x0 = r.x + (r.width - width) / 2;
  const double y0 = r.y + (r.height - height) / 2;
  return x0 <= p.x && p.x <= x0 + width && y0 <= p.y && p.y <= y0 + height;
}

std::vector<StreamBase::LayerID> layersHit(const CanvasPoint& point,
                                           const StreamBase::SharedList<Layer>& layers,
                                           const Projection& projection) {
  std::vector<StreamBase::LayerID> hit;
  // The list's order is kept, so the answer is front first only because the layers are listed that
  // way.
  for (const Layer& layer : layers) {
    if (!layer.visible || layer.locked) continue;
    if (bodyHolds(layer.box.pixels(projection.canvas()), point, projection)) {
      hit.push_back(layer.id);
    }
  }
  return hit;
}

std::optional<StreamBase::LayerID> layerHit(const CanvasPoint& point,
                                            const StreamBase::SharedList<Layer>& layers,
                                            const Projection& projection) {
  auto hit = layersHit(point, layers, projection);
  if (hit.empty()) return std::nullopt;
  return std::move(hit.front());
}

std::optional<HandleHit> handleHit(const SceneState& state, const CanvasPoint& p,
                                   const StackID& stack, const Projection& projection) {
  const Selection selection = state.selection(stack);
  if (selection.ids.size() != 1) return std::nullopt;
  const auto layer = state.layer(selection.ids.front(), stack);
  if (!layer || layer->locked || layer->isHoldingSlide()) return std::nullopt;

  // Small layers have their handles spread on a frame of at least the spread reach.
  const StreamBase::PixelRect r = layer->box.pixels(state.canvas);
  const double spread = projection.pixels(Reach::handleSpread);
  const double frameWidth = std::max(r.width, spread);
  const double frameHeight = std::max(r.height, spread);
  const double frameX = r.x + (r.width - frameWidth) / 2;
  const double frameY = r.y + (r.height - frameHeight) / 2;
  const double reach = projection.pixels(Reach::handle);

  std::optional<Handle> best;
  double bestDistance = 0;
  for (const Handle handle : allHandles) {
    const FramePlace place = placeOf(handle);
    // The product is a double before it is halved, so nothing is cut off: a frame at 50 of width
    // 200 has its handles at 50, 150 and 250.
    const double dx = p.x - (frameX + frameWidth * place.across / 2);
    const double dy = p.y - (frameY + frameHeight * place.down / 2);
    // The reach is a square about the handle; the true distance only ranks the handles whose
    // squares hold the point.
    if (std::abs(dx) > reach || std::abs(dy) > reach) continue;
    const double distance = std::hypot(dx, dy);
    if (!best || distance < bestDistance ||
        (distance == bestDistance && isCorner(handle) && !isCorner(*best))) {
      best = handle;
      bestDistance = distance;
    }
  }
  if (!best) return std::nullopt;
  return HandleHit{layer->id, *best, r};
}

PointerAnswer pointer(const SceneState& state, const ViewPoint& point, const StackID& stack,
                      const ViewMapping& view, Surface surface) {
  const auto layers = state.setup.layers(stack);
  if (!layers) return {std::nullopt, Cursor::arrow};
  const Projection projection = view.projection(state.canvas);
  const CanvasPoint p = projection.canvasPoint(point);
  const auto hover = layerHit(p, *layers, projection);
  if (surface == Surface::liveMonitor) return {hover, Cursor::arrow};

  // Tested before the handles, so the closed hand stays while a moving layer's handle passes under
  // the pointer. A press that has not become a drag yet falls through.
  if (state.gesture && state.gesture->dragging &&
      std::holds_alternative<Gesture::Kind::Move>(state.gesture->kind.value)) {
    return {hover, Cursor::closedHand};
  }
  if (const auto hit = handleHit(state, p, stack, projection)) {
    return {hover, cursorOf(hit->handle)};
  }
  if (hover) {
    const auto layer = state.layer(*hover, stack);
    // The Holding slide layer can be hovered but not moved, so it keeps the arrow.
    if (layer && !layer->isHoldingSlide()) return {hover, Cursor::openHand};
  }
  return {hover, Cursor::arrow};
}

}  // namespace SceneCore
