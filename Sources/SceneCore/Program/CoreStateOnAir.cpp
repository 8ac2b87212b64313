// The changes to what is on air that take no scene: single layers, the hold, the music break,
// live sound, sermon pages and changed or removed sources.

#include <algorithm>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Program/LayerHiding.h"
#include "SceneCore/Scene/Editing/LayerEdits.h"

namespace SceneCore {

namespace {

using StreamBase::LayerID;

// The index of the first top-level layer with that identity, or the end.
std::vector<Layer>::iterator findLayer(std::vector<Layer>& layers, const LayerID& id) {
  return std::find_if(layers.begin(), layers.end(),
                      [&](const Layer& layer) { return layer.id == id; });
}

// A cut gives no ramp, so assigning the result to live.ramp also ends a ramp that was still set.
std::optional<StreamBase::MixPlan::Ramp> rampOf(const SceneTransition& style,
                                                const Platform::MediaTime& at) {
  if (const auto* fade = std::get_if<SceneTransition::Fade>(&style.value)) {
    return StreamBase::MixPlan::Ramp{at, fade->seconds};
  }
  return std::nullopt;
}

}  // namespace

const StreamBase::SceneID& CoreState::liveScene() const {
  // A side that only shows the Holding slide has no scene, so operations that need one are refused
  // here.
  if (!live.side.composition.scene) refuse(Refusal::notFound);
  return *live.side.composition.scene;
}

// Works on copies of the live composition and its layers and hands the finished side to putOnAir,
// so a refusal on the way leaves Live as it was.
void CoreState::showNow(const LayerID& id, const SceneTransition& style, const Moment& at) {
  const Scene* saved = scenes.setup.scene(liveScene());
  if (!saved) refuse(Refusal::notFound);
  const auto& savedLayers = saved->layers.elements();
  const auto sceneLayer = std::find_if(savedLayers.begin(), savedLayers.end(),
                                       [&](const Layer& layer) { return layer.id == id; });
  const bool inScene = sceneLayer != savedLayers.end();

  Composition shown = live.side.composition;
  std::vector<Layer> layers = shown.layers.elements();
  auto onAir = findLayer(layers, id);
  if (onAir != layers.end()) {
    // A hidden layer comes back where the saved scene has it now.
    if (!onAir->visible && inScene) {
      onAir->box = sceneLayer->box;
      onAir->fit = sceneLayer->fit;
      onAir->crop = sceneLayer->crop;
      onAir->seeThroughBlack = sceneLayer->seeThroughBlack;
    }
    onAir->visible = true;
  } else {
    if (!inScene) refuse(Refusal::notFound);
    // In front of the nearest layer behind it in the scene that is also on Live.
    auto place = layers.end();
    // With the scene A, B, C, D and A, D on Live, showing B skips C and stops at D, which gives A,
    // B, D. When no layer behind it is on Live, the new layer goes to the very back.
    for (auto behind = sceneLayer + 1; behind != savedLayers.end() && place == layers.end();
         ++behind) {
      place = findLayer(layers, behind->id);
    }
    Layer added = *sceneLayer;
    added.visible = true;
    onAir = layers.insert(place, std::move(added));
  }
  // Kept as an index and a copy, so that the steps below do not depend on an iterator into layers.
  const std::size_t index = static_cast<std::size_t>(onAir - layers.begin());
  const Layer layer = *onAir;

  if (layer.seenPictures() > 0) {
    // Counted after the layer was made visible, so the limit includes it.
    if (seenPictures(StreamBase::SharedList<Layer>(layers)) > mostPicturesSeen)
      refuse(Refusal::tooManyPictures);
    hideTheHoldingSlideBehind(index, layers);
  }
  for (const StreamBase::SourceID& source : layer.sources()) {
    // try_emplace keeps a revision that is already on air. Showing a second layer of a source
    // drawn at revision 2 does not move it to 3; only sources new to Live start at their current
    // revision.
    shown.revisions.try_emplace(source, currentRevision(source));
  }
  if (const auto* graphic = layer.content.as<LayerContent::GraphicCase>()) {
    shown.graphics.takePart(graphic->kind, saved->graphics);
  }
  shown.layers = std::move(layers);

  LiveSide updated = live.side;
  updated.composition = std::move(shown);
  // Showing a layer also ends a hold, so this can change the side even when the layer was already
  // visible.
  updated.holding = false;
  continueCountdown(updated, live.side, at);
  if (updated == live.side) refuse(Refusal::nothingChanged);
  putOnAir(std::move(updated), style, at);
}

void CoreState::clear(const LayerID& id, const Moment& at) {
  LiveSide updated = live.side;
  std::vector<Layer> layers = updated.composition.layers.elements();
  const auto cleared = findLayer(layers, id);
  if (cleared == layers.end()) refuse(Refusal::notFound);
  // During a hold, clearing a Holding slide layer releases the hold and leaves the layer visible;
  // a second clear then hides it.
  if (updated.holding && cleared->isHoldingSlide()) {
    updated.holding = false;
  } else {
    cleared->visible = false;
    // Hiding the last picture could leave nothing to see, so the layers pass through neverBlack
    // before they go on air.
    updated.composition.layers = neverBlack(std::move(layers));
  }
  if (updated == live.side) refuse(Refusal::nothingChanged);
  putOnAir(std::move(updated), SceneTransition::cut(), at);
}

void CoreState::clearGraphics(const Moment& at) {
  LiveSide updated = live.side;
  updated.composition.layers.edit([](std::vector<Layer>& layers) {
    for (Layer& layer : layers) {
      if (layer.isGraphic()) layer.visible = false;
    }
  });
  if (updated == live.side) refuse(Refusal::nothingChanged);
  putOnAir(std::move(updated), SceneTransition::cut(), at);
}

void CoreState::reorderOnLive(const LayerID& id, const Reorder& move, const Moment& at,
                              std::vector<SceneEvent>& events) {
  const StreamBase::SceneID scene = liveScene();
  const SceneOperation reorder{SceneOperation::ReorderCase{id, StackID::scene(scene), move}};
  // The saved scene is changed first. If the editor refuses the move, edit throws and Live is not
  // touched.
  edit(reorder, std::nullopt, events);

  // The same move on Live, made by the scene editor on a show of the live layers alone.
  Scene onAir{scene, "live", "", live.side.composition.layers, {}, {}, false, std::nullopt};
  // The scratch scene has the live scene's identity, so the same operation with the same StackID
  // finds the live layers.
  const SceneState scratch(SceneSetup{{std::move(onAir)}, HoldingSlide{}},
                           StreamBase::CanvasSize::hd);
  const Outcome<SceneState, SceneEvent> outcome = scratch.perform(reorder, std::nullopt);
  const auto* done = outcome.ifDone();
  // The move can fail on Live alone, for instance when the layer is not there; the change to the
  // saved scene still stands. The scratch editor's events are dropped, as edit has already added
  // those of the saved scene.
  if (!done) return;
  const Scene* moved = done->state.setup.scene(scene);
  if (!moved) return;
  LiveSide updated = live.side;
  updated.composition.layers = moved->layers;
  putOnAir(std::move(updated), SceneTransition::cut(), at);
}

void CoreState::removeOnLive(const LayerID& id, const Moment& at, std::vector<SceneEvent>& events) {
  const StreamBase::SceneID scene = liveScene();
  edit({SceneOperation::RemoveCase{id, StackID::scene(scene)}}, std::nullopt, events);
  // clear refuses before it changes live, so there is nothing to undo when the refusal is caught.
  try {
    clear(id, at);
  } catch (Refusal) {
    // The layer was not on Live, or clearing it changes nothing: the removal stands alone.
  }
}

// Toggles the hold. It is refused during a music break, which may own the hold and releases it
// itself when it ends.
void CoreState::hold(const SceneTransition& style, const Moment& at) {
  if (live.musicBreak) refuse(Refusal::musicBreakOn);
  LiveSide updated = live.side;
  updated.holding = !updated.holding;
  // Copied afresh as the hold begins, so it shows the slide as saved now and not as it was at the
  // take.
  if (updated.holding) updated.composition.holdingSlide = scenes.setup.holdingSlide.layers;
  putOnAir(std::move(updated), style, at);
}

void CoreState::musicBreak(const SceneTransition& style, const Moment& at) {
  if (!style.isValid()) refuse(Refusal::invalidValue);
  if (!live.musicBreak) {
    // The Holding slide is already up, so only the sound ramps. The false records that the break
    // does not own what is shown, and its end will leave the picture alone.
    if (live.side.showsHoldingSlide()) {
      live.ramp = rampOf(style, at.host);
      live.musicBreak = Live::MusicBreak{false};
      return;
    }
    LiveSide held = live.side;
    held.holding = true;
    held.composition.holdingSlide = scenes.setup.holdingSlide.layers;
    putOnAir(std::move(held), style, at);
    // The true makes the end of the break release the hold that it started.
    live.musicBreak = Live::MusicBreak{true};
    return;
  }
  // Read before the reset below, which discards the flag.
  const bool ownedHold = live.musicBreak->ownsHold;
  live.musicBreak.reset();
  if (!ownedHold) {
    live.ramp = rampOf(style, at.host);
    return;
  }
  LiveSide released = live.side;
  released.holding = false;
  putOnAir(std::move(released), style, at);
}

// Changes no picture and starts no ramp. mixPlan lays these settings over the scene's own for the
// live target, and the next successful take clears them.
void CoreState::liveSound(const SourceSound& sound) {
  if (!sound.hasValidLevel()) refuse(Refusal::invalidValue);
  putSetting(live.sound, sound);
}

void CoreState::turnPage(std::int64_t by) {
  const std::optional<SermonSlides>& slides = live.side.composition.graphics.sermonSlides;
  if (!slides || slides->files.empty()) refuse(Refusal::notFound);
  const auto last = static_cast<std::int64_t>(slides->files.size()) - 1;
  std::int64_t page = 0;
  // A step so large that the sum overflows goes past either end anyway.
  if (__builtin_add_overflow(sermonPage, by, &page)) page = by > 0 ? last : 0;
  // With 5 files on page 3, a step of 4 gives 7 and is clamped to 4. A further step forward leaves
  // the page at 4, and perform then refuses it as nothing changed.
  sermonPage = std::clamp<std::int64_t>(page, 0, last);
}

void CoreState::inputRemoved(const StreamBase::SourceID& source, const Moment& at) {
  // Remembered even if Live does not show the source, because asTaken hides its pictures in later
  // takes.
  removed.insert(source);
  const std::set<StreamBase::SourceID> gone{source};
  std::vector<Layer> layers;
  layers.reserve(live.side.composition.layers.size());
  for (const Layer& layer : live.side.composition.layers) layers.push_back(hiding(layer, gone));
  LiveSide updated = live.side;
  updated.composition.layers = neverBlack(std::move(layers));
  // Skipped when no live layer changed, since the cut would end a fade that is still running.
  if (updated != live.side) putOnAir(std::move(updated), SceneTransition::cut(), at);
}

}  // namespace SceneCore
