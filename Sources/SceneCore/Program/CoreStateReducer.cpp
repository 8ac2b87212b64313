// The program reducer's frame, the dispatch, Next, the Take and the settling of fades.

#include <algorithm>

#include "SceneCore/Program/CoreState.h"
#include "StreamBase/Values/Overloaded.h"

namespace SceneCore {

Outcome<CoreState, ProgramEvent> CoreState::perform(const ProgramOperation& operation,
                                                    const Moment& at,
                                                    const std::optional<ViewMapping>& view) const {
  // All the steps work on this copy. A refusal can be thrown after part of it has changed, and the
  // copy is then simply dropped.
  CoreState changed = *this;
  std::vector<SceneEvent> sceneEvents;
  try {
    changed.apply(operation, at, view, sceneEvents);
  } catch (Refusal refusal) {
    return Outcome<CoreState, ProgramEvent>::refused(refusal);
  }
  // Catches operations that run without a refusal but have no effect, such as turning past the
  // last page or putting the same scene in Next again.
  if (changed == *this) return Outcome<CoreState, ProgramEvent>::refused(Refusal::nothingChanged);
  std::vector<ProgramEvent> events;
  events.reserve(sceneEvents.size());
  for (SceneEvent& event : sceneEvents) events.push_back(ProgramEvent::scene(std::move(event)));
  // The events come from comparing the two whole states, so the operations themselves report only
  // scene editor events.
  for (ProgramEvent& event : changed.events(*this, at)) events.push_back(std::move(event));
  return Outcome<CoreState, ProgramEvent>::done(std::move(changed), std::move(events));
}

void CoreState::apply(const ProgramOperation& operation, const Moment& at,
                      const std::optional<ViewMapping>& view, std::vector<SceneEvent>& events) {
  using Op = ProgramOperation;
  std::visit(
      StreamBase::Overloaded{
          [&](const Op::SceneCase& chosen) {
            // A refused edit throws, so the Holding slide is followed only after a successful one.
            edit(chosen.operation, view, events);
            followHoldingSlide(at);
          },
          [&](const Op::PutInNextCase& chosen) { putInNext(chosen.scene, at); },
          [&](const Op::TakeCase& chosen) { take(chosen.style, false, at); },
          [&](const Op::CutCase&) { take(SceneTransition::cut(), true, at); },
          [&](const Op::EyeOnLiveCase& chosen) {
            edit({SceneOperation::SeeCase{chosen.layer, StackID::scene(liveScene()), chosen.seen}},
                 view, events);
          },
          [&](const Op::QueueCase& chosen) {
            // Changes only the saved scene. Live keeps its own layers until a take or a direct
            // change on air.
            edit({SceneOperation::SeeCase{chosen.layer, StackID::scene(liveScene()), true}}, view,
                 events);
          },
          [&](const Op::ShowNowCase& chosen) { showNow(chosen.layer, chosen.style, at); },
          [&](const Op::ClearCase& chosen) { clear(chosen.layer, at); },
          [&](const Op::ClearGraphicsCase&) { clearGraphics(at); },
          [&](const Op::ReorderOnLiveCase& chosen) {
            reorderOnLive(chosen.layer, chosen.move, at, events);
          },
          [&](const Op::RemoveOnLiveCase& chosen) { removeOnLive(chosen.layer, at, events); },
          [&](const Op::HoldCase& chosen) { hold(chosen.style, at); },
          [&](const Op::MusicBreakCase& chosen) { musicBreak(chosen.style, at); },
          [&](const Op::LiveSoundCase& chosen) { liveSound(chosen.sound); },
          [&](const Op::TurnPageCase& chosen) { turnPage(chosen.by); },
          [&](const Op::InputChangedCase& chosen) {
            // Only the current revision rises. A source drawn on Live at 2 stays at 2 there while
            // this becomes 3, which liveDiffersFromSaved then reports if the saved scene still
            // uses it.
            revisions[chosen.source] = currentRevision(chosen.source) + 1;
          },
          [&](const Op::InputRemovedCase& chosen) { inputRemoved(chosen.source, at); },
          [&](const Op::NextServiceCase&) {
            if (scenes.setup.scenes.empty()) refuse(Refusal::notFound);
            putInNext(scenes.setup.scenes.front().id, at);
          }},
      operation.value);
}

// Turns the editor's refusal into a thrown one, so callers can go on as if the edit succeeded.
// Events are appended, which keeps those already gathered.
void CoreState::edit(const SceneOperation& operation, const std::optional<ViewMapping>& view,
                     std::vector<SceneEvent>& events) {
  Outcome<SceneState, SceneEvent> outcome = scenes.perform(operation, view);
  const auto* done = outcome.ifDone();
  if (!done) refuse(*outcome.refusal());
  scenes = done->state;
  events.insert(events.end(), done->events.begin(), done->events.end());
  // The edit may have removed the waiting scene; emptying Next keeps the rule that it names a
  // scene of the setup.
  if (next && !scenes.setup.scene(*next)) next.reset();
}

void CoreState::followHoldingSlide(const Moment& at) {
  const Composition& onAir = live.side.composition;
  // Only a side without a scene follows edits of the slide. A side taken from a scene keeps its
  // copy, and liveDiffersFromSaved reports the difference while the slide shows.
  if (onAir.scene || onAir.holdingSlide == scenes.setup.holdingSlide.layers) return;
  LiveSide updated = live.side;
  updated.composition.holdingSlide = scenes.setup.holdingSlide.layers;
  putOnAir(std::move(updated), SceneTransition::cut(), at);
}

void CoreState::putInNext(const std::optional<StreamBase::SceneID>& scene, const Moment& at) {
  if (scene && !scenes.setup.scene(*scene)) refuse(Refusal::notFound);
  // Putting the same scene in Next again does not restart the timing of its preview. An absent
  // scene empties Next.
  if (next != scene) nextSince = at;
  next = scene;
}

// A Cut differs from a Take in three ways: it may interrupt a running fade, it ignores the scene's
// own transition, and it is not refused here when the picture is already on air. Next keeps its
// scene afterwards.
void CoreState::take(const SceneTransition& style, bool cut, const Moment& at) {
  if (!style.isValid()) refuse(Refusal::invalidValue);
  if (!next) refuse(Refusal::nothingChanged);
  std::optional<Composition> taken = composition(*next);
  if (!taken) refuse(Refusal::nothingChanged);
  if (!cut && live.isFading(at.host)) refuse(Refusal::fading);
  // Done before sticky graphics are added, so the check for a black picture looks at the scene's
  // own layers only.
  taken->layers = asTaken(taken->layers);

  // Visible sticky graphics the next scene has no layer for stay on air, in front of its
  // layers and in their order on Live, showing what they showed.
  const Composition& onAir = live.side.composition;
  std::set<StreamBase::LayerID> carried;
  const auto& liveLayers = onAir.layers.elements();
  // Walks from back to front because each layer is inserted at the front: for live graphics A, B,
  // first B and then A goes in, which gives A, B before the scene's layers.
  for (auto layer = liveLayers.rbegin(); layer != liveLayers.rend(); ++layer) {
    const auto* graphic = layer->content.as<LayerContent::GraphicCase>();
    if (!graphic || !layer->visible || !layer->sticky) continue;
    // Matched by content and not by identity. A hidden layer counts too, so a scene can keep a
    // graphic from being carried by having it hidden.
    const bool sceneHasOne =
        std::any_of(taken->layers.begin(), taken->layers.end(),
                    [&](const Layer& own) { return own.content == layer->content; });
    if (sceneHasOne) continue;
    taken->layers.edit([&](std::vector<Layer>& all) { all.insert(all.begin(), *layer); });
    taken->graphics.takePart(graphic->kind, onAir.graphics);
    carried.insert(layer->id);
  }

  // Compared after carrying, so sticky graphics that stay on air do not make the same scene look
  // new. During a hold a take is never the same, as it has the hold to end.
  const bool sameAsLive = !live.side.holding && *taken == onAir;
  if (!cut && sameAsLive) refuse(Refusal::nothingChanged);
  // The page survives a take as long as both sides have the same slides.
  if (taken->graphics.sermonSlides != onAir.graphics.sermonSlides) sermonPage = 0;

  const Scene& saved = *scenes.setup.scene(*next);
  SceneTransition chosen = style;
  // The scene's own transition wins over the style chosen for a Take.
  if (!cut && saved.transition) chosen = *saved.transition;
  // Cutting to the very picture on air keeps its side, timing included, so that a Cut that
  // ends no fade, hold, music break or sound setting changes nothing.
  LiveSide taking = sameAsLive ? live.side : side(std::move(*taken), live.side, at);
  putOnAir(std::move(taking), chosen, at);
  // Records the saved scene itself, without the hidden or carried layers, so that
  // liveDiffersFromSaved compares like with like.
  live.taken = saved;
  live.carried = std::move(carried);
  // Live sound settings belong to the scene that was on air and do not pass to the next.
  live.sound.clear();
  live.musicBreak.reset();
}

// Every change of the live side goes through here, which keeps the fade and the sound ramp in
// step. The style is checked first, so an invalid one changes nothing.
void CoreState::putOnAir(LiveSide side, const SceneTransition& style, const Moment& at) {
  if (!style.isValid()) refuse(Refusal::invalidValue);
  LiveSide old = std::exchange(live.side, std::move(side));
  if (const auto* fade = std::get_if<SceneTransition::Fade>(&style.value)) {
    live.ramp = StreamBase::MixPlan::Ramp{at.host, fade->seconds};
    // The outgoing side is kept to fade from. If a fade was running, it is replaced and its own
    // outgoing side is dropped.
    live.fade = Live::Fade{std::move(old), at.host, fade->seconds};
  } else {
    live.ramp.reset();
    live.fade.reset();
  }
  // Checked against the new side: a music break cannot outlast the Holding slide it plays under.
  if (!live.side.showsHoldingSlide()) live.musicBreak.reset();
}

std::optional<CoreState::Settled> CoreState::settled(const Platform::MediaTime& at) const {
  if (!live.fade || live.isFading(at)) return std::nullopt;
  Settled result{*this, {}};
  // Picture and sound end together; the side now on air is not touched.
  result.state.live.fade.reset();
  result.state.live.ramp.reset();
  auto inputs = result.state.live.onAir();
  // Without the fade the outgoing side no longer counts, so inputs that only it used leave the
  // list. If both sides used the same inputs, there is no event.
  if (inputs != live.onAir()) result.events.push_back(ProgramEvent::onAir(std::move(inputs)));
  return result;
}

}  // namespace SceneCore
