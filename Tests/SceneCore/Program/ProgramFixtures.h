#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/ShowBuilders.h"

// A small church show and shorthands for driving the program state in tests. Time is counted
// in seconds from the start of the service on both clocks.
namespace ProgramFixtures {

using namespace SceneCore;
using namespace ShowBuilders;
using StreamBase::InputKey;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Op = ProgramOperation;

// The wall clock reads 2026-03-01 10:00:00 UTC at second 0.
inline constexpr double serviceStart = 794'052'000;

inline Calendar utc() { return *Calendar::named("UTC"); }

inline Platform::MediaTime hostAt(double seconds) {
  return Platform::MediaTime::make(static_cast<std::int64_t>(seconds * 1e9),
                                   Platform::MediaTime::nanosecondTimescale);
}

inline Moment at(double seconds) {
  return {hostAt(seconds), Platform::Date{serviceStart + seconds}, utc()};
}

inline Layer sticky(Layer layer) {
  layer.sticky = true;
  return layer;
}

inline Layer boxed(Layer layer, Box box) {
  layer.box = box;
  return layer;
}

inline const std::vector<Platform::Url>& sermonPages() {
  static const std::vector<Platform::Url> pages{Platform::Url("file:///sermon/1.png"),
                                                Platform::Url("file:///sermon/2.png"),
                                                Platform::Url("file:///sermon/3.png")};
  return pages;
}

// Worship: a sticky lower third over camera A. Sermon: the sermon slides beside camera B.
// Notices: a message over camera A. The Holding slide shows words.
inline SceneSetup churchShow() {
  Scene worship = scene("worship", {sticky(graphic("worship-name", GraphicKind::lowerThird)),
                                    picture("worship-cam", "camA")});
  worship.graphics.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
  Scene sermon = scene(
      "sermon", {boxed(graphic("sermon-slides", GraphicKind::sermonSlides), Box(0.5, 0, 0.5, 1)),
                 boxed(picture("sermon-cam", "camB"), Box(0, 0, 0.5, 1))});
  sermon.graphics.sermonSlides = SermonSlides{sermonPages()};
  Scene notices = scene("notices", {graphic("notices-message", GraphicKind::message),
                                    picture("notices-cam", "camA")});
  notices.graphics.message = Message{"Coffee", "in the hall", std::nullopt};
  SceneSetup setup;
  setup.scenes = {worship, sermon, notices};
  setup.holdingSlide.layers = {words("holding-words")};
  return setup;
}

inline CoreState startOf(SceneSetup setup, std::map<SourceID, std::int64_t> revisions = {}) {
  return CoreState(SceneState(std::move(setup), StreamBase::CanvasSize::hd), std::move(revisions),
                   at(0));
}

// --- Operations --------------------------------------------------------------------------
inline Op putInNext(const std::string& scene) { return {Op::PutInNextCase{SceneID(scene)}}; }
inline Op emptyNext() { return {Op::PutInNextCase{std::nullopt}}; }
inline Op take(SceneTransition style) { return {Op::TakeCase{style}}; }
inline Op takeFading(double seconds) { return take(SceneTransition::fade(seconds)); }
inline Op cut() { return {Op::CutCase{}}; }
inline Op hold(SceneTransition style = SceneTransition::cut()) { return {Op::HoldCase{style}}; }
inline Op musicBreak(SceneTransition style = SceneTransition::cut()) {
  return {Op::MusicBreakCase{style}};
}
inline Op showNow(const std::string& layer, SceneTransition style = SceneTransition::cut()) {
  return {Op::ShowNowCase{LayerID(layer), style}};
}
inline Op clear(const std::string& layer) { return {Op::ClearCase{LayerID(layer)}}; }
inline Op turnPage(std::int64_t by) { return {Op::TurnPageCase{by}}; }
inline Op inputChanged(const std::string& source) {
  return {Op::InputChangedCase{SourceID(source)}};
}
inline Op inputRemoved(const std::string& source) {
  return {Op::InputRemovedCase{SourceID(source)}};
}
inline Op liveSound(SourceSound sound) { return {Op::LiveSoundCase{std::move(sound)}}; }
inline Op sceneEdit(SceneOperation operation) { return {Op::SceneCase{std::move(operation)}}; }

// --- Performing ----------------------------------------------------------------------------
struct Step {
  CoreState state;
  std::vector<ProgramEvent> events;
};

// Performs an operation that must be accepted; a refusal fails the test and leaves the state.
inline Step done(const CoreState& state, const Op& operation, double seconds) {
  const auto outcome = state.perform(operation, at(seconds), std::nullopt);
  if (const auto* accepted = outcome.ifDone()) return {accepted->state, accepted->events};
  ADD_FAILURE() << "refused with " << rawValue(*outcome.refusal()) << ": "
                << StreamBase::encodeJsonText(operation);
  return {state, {}};
}

inline CoreState after(const CoreState& state, const Op& operation, double seconds) {
  return done(state, operation, seconds).state;
}

// The refusal of an operation that must be refused; absent when it was accepted.
inline std::optional<Refusal> refusal(const CoreState& state, const Op& operation, double seconds) {
  return state.perform(operation, at(seconds), std::nullopt).refusal();
}

// The show with that scene cut to air from the start; Next still holds it.
inline CoreState withLive(const std::string& scene, SceneSetup show = churchShow()) {
  return after(after(startOf(std::move(show)), putInNext(scene), 0), cut(), 1);
}

// Changes a saved scene's layers directly, as a state that edits could have reached.
inline void editSaved(CoreState& state, const std::string& scene,
                      const std::function<void(std::vector<Layer>&)>& change) {
  StreamBase::SharedList<Layer> layers = *state.scenes.setup.layers(StackID::scene(SceneID(scene)));
  layers.edit(change);
  state.scenes.setup.setLayers(std::move(layers), StackID::scene(SceneID(scene)));
}

inline StreamBase::InputKey key(const std::string& source, std::int64_t revision = 0) {
  return {SourceID(source), revision};
}

inline std::vector<std::string> layerIDs(const StreamBase::SharedList<Layer>& layers) {
  std::vector<std::string> ids;
  for (const Layer& layer : layers) ids.push_back(layer.id.rawValue);
  return ids;
}

inline std::vector<bool> liveVisibility(const CoreState& state) {
  std::vector<bool> seen;
  for (const Layer& layer : state.live.side.composition.layers) seen.push_back(layer.visible);
  return seen;
}

}  // namespace ProgramFixtures

namespace SceneCore {

// Readable events in the messages of failed expectations.
inline void PrintTo(const ProgramEvent& event, std::ostream* out) {
  std::visit(
      [out](const auto& chosen) {
        using Case = std::decay_t<decltype(chosen)>;
        if constexpr (std::is_same_v<Case, ProgramEvent::SceneCase>) {
          *out << "scene(#" << chosen.event.value.index() << ")";
        } else if constexpr (std::is_same_v<Case, ProgramEvent::LiveChangedCase>) {
          *out << "liveChanged(";
          if (chosen.seconds)
            *out << *chosen.seconds;
          else
            *out << "cut";
          *out << ", " << chosen.start.seconds() << ")";
        } else if constexpr (std::is_same_v<Case, ProgramEvent::LiveDiffersFromSavedCase>) {
          *out << "liveDiffersFromSaved(" << chosen.scene.rawValue << ", " << chosen.differs << ")";
        } else if constexpr (std::is_same_v<Case, ProgramEvent::OnAirCase>) {
          *out << "onAir(";
          for (const auto& input : chosen.inputs)
            *out << input.id.rawValue << "@" << input.revision << " ";
          *out << ")";
        } else if constexpr (std::is_same_v<Case, ProgramEvent::HoldingCase>) {
          *out << "holding(" << chosen.on << ")";
        } else if constexpr (std::is_same_v<Case, ProgramEvent::MusicBreakCase>) {
          *out << "musicBreak(" << chosen.on << ")";
        } else {
          *out << "nextChanged";
        }
      },
      event.value);
}

}  // namespace SceneCore

namespace StreamBase {

// Draws named by their layer (or input) and box, so that failed plan comparisons can be read.
inline void PrintTo(const Draw& draw, std::ostream* out) {
  *out << (draw.layer ? draw.layer->rawValue : std::string("no layer"));
  if (const InputKey* input = draw.source.input()) {
    *out << " " << input->id.rawValue << "@" << input->revision;
  }
  *out << " [" << draw.box.x << " " << draw.box.y << " " << draw.box.width << " " << draw.box.height
       << "]";
}

inline void PrintTo(const std::vector<Draw>& draws, std::ostream* out) {
  *out << "{";
  for (const Draw& draw : draws) {
    PrintTo(draw, out);
    *out << "; ";
  }
  *out << "}";
}

inline void PrintTo(const RenderPlan& plan, std::ostream* out) {
  *out << "draws ";
  PrintTo(plan.draws, out);
  if (plan.transition) {
    *out << " fading from ";
    PrintTo(plan.transition->from, out);
    *out << " at " << plan.transition->start.seconds() << " for " << plan.transition->seconds;
  }
  *out << " fallback ";
  PrintTo(plan.fallback, out);
}

}  // namespace StreamBase
