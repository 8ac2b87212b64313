#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SceneCore/Scene/Editing/SceneState.h"
#include "SceneCore/ShowBuilders.h"

// Editor states and shortcuts for the scene editor tests.
namespace EditorFixtures {

using SceneCore::Layer;
using SceneCore::SceneEvent;
using SceneCore::SceneOperation;
using SceneCore::SceneState;
using SceneCore::StackID;

inline const StackID sceneA = StackID::scene(StreamBase::SceneID("A"));
inline const StackID holdingSlide = StackID::holdingSlide();

// Scene "A" with the given layers in front of its Holding slide layer "A-hold", and a Holding
// slide of the given layers, on a 1920 x 1080 canvas.
inline SceneState editor(const std::vector<Layer>& layersOfA,
                         const std::vector<Layer>& holdingLayers = {}) {
  SceneCore::SceneSetup setup;
  setup.scenes = {ShowBuilders::scene("A", layersOfA)};
  setup.holdingSlide.layers = holdingLayers;
  return SceneState(std::move(setup), StreamBase::CanvasSize(1920, 1080));
}

// The outcome of an operation that must be done.
inline SceneCore::SceneOutcome::Done done(const SceneState& state,
                                          const SceneOperation& operation) {
  const SceneCore::SceneOutcome outcome = state.perform(operation);
  if (const auto* result = outcome.ifDone()) return *result;
  ADD_FAILURE() << "refused " << SceneCore::rawValue(*outcome.refusal()) << ": "
                << StreamBase::encodeJsonText(operation);
  return {state, {}};
}

// The refusal of an operation; absent when it was done.
inline std::optional<SceneCore::Refusal> refusal(const SceneState& state,
                                                 const SceneOperation& operation) {
  return state.perform(operation).refusal();
}

// The top-level layer of a stack; fails the test when it is missing.
inline Layer layerOf(const SceneState& state, const std::string& id,
                     const StackID& stack = sceneA) {
  const auto layer = state.layer(StreamBase::LayerID(id), stack);
  if (!layer) {
    ADD_FAILURE() << "no layer " << id;
    return ShowBuilders::picture(id, "missing");
  }
  return *layer;
}

inline Layer withBox(Layer layer, SceneCore::Box box) {
  layer.box = box;
  return layer;
}

inline Layer locked(Layer layer) {
  layer.locked = true;
  return layer;
}

}  // namespace EditorFixtures

namespace SceneCore {

// Readable failures: an event prints as its case and the parts that tell events apart.
inline void PrintTo(const SceneEvent& event, std::ostream* out) {
  const auto names = [](const auto& layers) {
    std::vector<std::string> sorted;
    for (const auto& id : layers) sorted.push_back(id.rawValue);
    std::sort(sorted.begin(), sorted.end());
    std::string joined;
    for (const auto& name : sorted) joined += (joined.empty() ? "" : ",") + name;
    return joined;
  };
  if (const auto* changed = event.as<SceneEvent::SceneChanged>()) {
    *out << "sceneChanged(" << changed->scene.rawValue << " [" << names(changed->layers) << "]"
         << (changed->orderChanged ? " reordered" : "") << ")";
  } else if (const auto* holding = event.as<SceneEvent::HoldingSlideChanged>()) {
    *out << "holdingSlideChanged([" << names(holding->layers) << "]"
         << (holding->orderChanged ? " reordered" : "") << ")";
  } else if (const auto* selection = event.as<SceneEvent::SelectionChanged>()) {
    *out << "selectionChanged(" << StreamBase::encodeJsonText(selection->stack) << " ["
         << names(selection->ids) << "])";
  } else if (const auto* undo = event.as<SceneEvent::UndoAvailability>()) {
    *out << "undoAvailability(" << StreamBase::encodeJsonText(undo->stack) << " " << undo->canUndo
         << undo->canRedo << ")";
  } else if (const auto* settings = event.as<SceneEvent::SceneSettingsChanged>()) {
    *out << "sceneSettingsChanged(" << settings->scene.rawValue << ")";
  } else {
    *out << "event " << event.value.index();
  }
}

}  // namespace SceneCore
