/*
 * Carries out the layer list's actions on whichever scene is listed. The listing is worked out
 * afresh from the program state and the list choice at each call, so it follows changes to either.
 * Removing, reordering and cropping first make sure the listed scene is in Next, then send their
 * edit; the eye on a Live list and the on-air actions are sent straight away. The questions at the
 * end read the state and change nothing.
 */
#include "Studio/Layers/LayerActions.h"

#include <algorithm>
#include <utility>

#include "StreamBase/Placement.h"
#include "Studio/Layers/LayerItems.h"

namespace Studio {

using SceneCore::ProgramOperation;
using SceneCore::SceneOperation;
using SceneCore::StackID;
using StreamBase::LayerID;

namespace {

// The intersection of two rectangles; a width or height not above 0 when they do not meet.
StreamBase::PixelRect meet(const StreamBase::PixelRect& a, const StreamBase::PixelRect& b) {
  // Spans 0 to 100 and 150 to 200 give left 150 and width 100 - 150 = -50. Meeting such a result
  // with a further rectangle cannot make it positive again, so calls can be nested and checked
  // once at the end.
  const double left = std::max(a.x, b.x);
  const double top = std::max(a.y, b.y);
  return {left, top, std::min(a.x + a.width, b.x + b.width) - left,
          std::min(a.y + a.height, b.y + b.height) - top};
}

}  // namespace

LayerActions::LayerActions(StreamEngine::ProgramController& controller,
                           StreamEngine::StreamEngine& engine, Send send, Say say)
    : StackPlacing(controller, engine, std::move(send), std::move(say)) {}

LayerListing LayerActions::listing() const { return LayerItems::listing(state(), listsNext()); }

std::optional<StreamBase::SceneID> LayerActions::placesOnNext() const {
  const std::optional<StreamBase::SceneID>& next = state().next;
  // Compares scenes, not the kind of listing: a Live list also allows placing when the scene on
  // Live is in Next too.
  if (next && listing().scene() == next) return next;
  return std::nullopt;
}

// The listed scene, be it on Live or in Next. This is wider than `placingStack`, which needs that
// scene to be in Next.
std::optional<StackID> LayerActions::editedStack() const {
  const LayerListing listed = listing();
  if (!listed.scene()) return std::nullopt;
  return StackID::scene(*listed.scene());
}

std::optional<StackID> LayerActions::placingStack() const {
  const std::optional<StreamBase::SceneID> next = placesOnNext();
  if (!next) return std::nullopt;
  return StackID::scene(*next);
}

// The result points into the show's state, so use it before anything changes that state. Scenes
// are searched in order and the first match wins.
const SceneCore::Layer* LayerActions::anyLayer(const LayerID& layer) const {
  for (const SceneCore::Scene& scene : state().scenes.setup.scenes) {
    for (const SceneCore::Layer& each : scene.layers) {
      if (each.id == layer) return &each;
    }
  }
  return nullptr;
}

bool LayerActions::putSceneInNext() {
  const LayerListing listed = listing();
  // A Next listing, or none, needs no move, and a scene already in Next is not sent again. Callers
  // rule out the empty listing through `editedStack`.
  if (listed.kind() != LayerListing::Case::live || state().next == listed.scene()) return true;
  // `send_` gives back something that tests true when it refuses, hence the negation.
  return !send_({ProgramOperation::PutInNextCase{listed.scene()}});
}

// --- The listed scene ----------------------------------------------------------------------------

void LayerActions::eye(const LayerID& layer, bool seen) {
  // Goes straight to the scene on Live, without putting it in Next first as the other edits do.
  if (listing().kind() == LayerListing::Case::live) {
    send_({ProgramOperation::EyeOnLiveCase{layer, seen}});
    return;
  }
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::SeeCase{layer, stack, seen}};
  });
}

void LayerActions::remove(const LayerID& layer) {
  // The order counts: no listed scene means nothing is sent, and a refused move to Next stops the
  // removal. Once Next holds the scene on Live, `listing` still picks that scene, so the edited
  // stack stays the same.
  if (editedStack() && putSceneInNext()) StackPlacing::remove(layer);
}

void LayerActions::reorder(const LayerID& layer, const SceneCore::Reorder& move) {
  if (editedStack() && putSceneInNext()) StackPlacing::reorder(layer, move);
}

void LayerActions::showPart(const std::optional<StreamBase::Crop>& crop, const LayerID& layer) {
  // Same gate as `remove` and `reorder`. An empty crop is passed on, since it asks for the whole
  // source.
  if (!editedStack() || !putSceneInNext()) return;
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::ShowPartCase{crop, layer, stack}};
  });
}

std::vector<PlacingLayers::EditedBox> LayerActions::editedBoxes() const {
  const std::optional<SceneCore::Composition> next = state().nextComposition();
  if (!next) return {};
  return seenBoxes(next->layers, canvasSize());
}

// --- On air --------------------------------------------------------------------------------------

void LayerActions::showNow(const LayerID& layer, const SceneCore::SceneTransition& style) {
  // Looks in the edited stack alone. A layer not found there is still sent, as an ordinary show.
  const std::optional<SceneCore::Layer> found = layerIn(editedStack(), layer);
  if (found && found->isHoldingSlide()) {
    send_({ProgramOperation::HoldCase{style}});
    return;
  }
  send_({ProgramOperation::ShowNowCase{layer, style}});
}

// Sends the id as it is; whether the row offers the button is not checked here.
void LayerActions::queue(const LayerID& layer) { send_({ProgramOperation::QueueCase{layer}}); }

void LayerActions::clear(const LayerID& layer) { send_({ProgramOperation::ClearCase{layer}}); }

// --- Questions -------------------------------------------------------------------------------

std::optional<StreamBase::Crop> LayerActions::crop(const LayerID& layer) const {
  const SceneCore::Layer* found = anyLayer(layer);
  // A crop of four zeros cuts nothing off, so it counts as uncropped.
  if (found == nullptr || !found->crop || *found->crop == StreamBase::Crop(0, 0, 0, 0)) {
    return std::nullopt;
  }
  return found->crop;
}

// Works in canvas pixels first: the drawn picture is cut to the box and the canvas. The remainder
// is then scaled back to fractions of the whole source, with the cropped edges counted in.
std::optional<StreamBase::PixelRect> LayerActions::seenPart(
    const LayerID& layer, const StreamBase::PixelSize& source) const {
  const SceneCore::Layer* found = anyLayer(layer);
  if (found == nullptr) return std::nullopt;
  const StreamBase::Crop crop = found->crop.value_or(StreamBase::Crop(0, 0, 0, 0));
  const StreamBase::CanvasSize canvas = canvasSize();
  const StreamBase::PixelRect box = found->box.pixels(canvas);
  const std::optional<StreamBase::PixelRect> drawn =
      StreamBase::Placement::drawnRect(box, source, crop, found->fit);
  if (!drawn) return std::nullopt;
  const StreamBase::PixelRect whole{0, 0, static_cast<double>(canvas.width),
                                    static_cast<double>(canvas.height)};
  const StreamBase::PixelRect seen = meet(*drawn, meet(box, whole));
  // Written as a negated "above 0" so that NaN is turned down too. A seen width or height above 0
  // also means the drawn one is, which the divisions below depend on.
  if (!(seen.width > 0) || !(seen.height > 0)) return std::nullopt;
  const double keptWidth = 1 - crop.left - crop.right;
  const double keptHeight = 1 - crop.top - crop.bottom;
  // With crop left 0.1 and right 0.3, 0.6 of the width is kept. Drawn from x -480 at width 2400
  // and seen from 0 to 1920, the part starts at 0.1 + 0.6 * 480 / 2400 = 0.22 and is 0.6 * 1920 /
  // 2400 = 0.48 wide.
  return StreamBase::PixelRect{crop.left + keptWidth * (seen.x - drawn->x) / drawn->width,
                               crop.top + keptHeight * (seen.y - drawn->y) / drawn->height,
                               keptWidth * seen.width / drawn->width,
                               keptHeight * seen.height / drawn->height};
}

}  // namespace Studio
