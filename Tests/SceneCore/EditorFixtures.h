#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneCore/Scene/SceneState.h"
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
