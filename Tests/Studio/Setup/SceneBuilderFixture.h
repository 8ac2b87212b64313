#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneCore/Scene/Editing/SceneState.h"
#include "SceneCore/ShowBuilders.h"
#include "StreamBase/Coding/Encoding.h"
#include "Studio/Setup/SceneBuilder.h"

// The scene builder's lists applied through the real scene reducer, as the program controller
// applies them: an edit that changes nothing is passed over, any other refusal ends the list.
namespace SceneBuilderFixtures {

using namespace ShowBuilders;
using SceneCore::SceneSetup;
using SceneCore::SceneState;
using Studio::SceneBuilder::Operations;

// Layer ids "new-1", "new-2", ... so a test can name what the list made.
inline Studio::SceneBuilder::LayerIDMaker countingIDs() {
  return [count = 0]() mutable { return StreamBase::LayerID("new-" + std::to_string(++count)); };
}

struct Applied {
  SceneState state;
  // The first refusal other than nothingChanged, with the index of its operation; absent when
  // the whole list went through.
  std::optional<std::pair<std::size_t, SceneCore::Refusal>> refused;
};

inline Applied apply(SceneState state, const Operations& operations) {
  for (std::size_t index = 0; index < operations.size(); ++index) {
    const SceneCore::SceneOutcome outcome = state.perform(operations[index]);
    if (const auto* done = outcome.ifDone()) {
      state = done->state;
    } else if (*outcome.refusal() != SceneCore::Refusal::nothingChanged) {
      return {std::move(state), std::make_pair(index, *outcome.refusal())};
    }
  }
  return {std::move(state), std::nullopt};
}

// The show after the whole list, which must go through.
inline SceneSetup applied(const SceneSetup& show, const Operations& operations) {
  const Applied result = apply(SceneState(show, StreamBase::CanvasSize::hd), operations);
  EXPECT_FALSE(result.refused) << "operation " << result.refused->first
                               << " refused: " << SceneCore::rawValue(result.refused->second);
  EXPECT_EQ(result.state.setup.brokenInvariant(), std::nullopt);
  return result.state.setup;
}

inline SceneSetup show(std::vector<SceneCore::Scene> scenes) {
  return SceneSetup{std::move(scenes), {}};
}

// What a layer looks like, its identity and stickiness aside: what a copy must keep.
inline std::string looks(const SceneCore::Layer& layer) {
  SceneCore::Layer seen = layer;
  seen.id = StreamBase::LayerID("");
  seen.sticky = false;
  if (!seen.seeThroughBlack.value_or(false)) seen.seeThroughBlack.reset();
  return StreamBase::encodeJsonText(seen, StreamBase::KeyOrder::sorted);
}

// The scene's layers as they look, its Holding-slide layer left out.
inline std::vector<std::string> layerLooks(const SceneCore::Scene& scene) {
  std::vector<std::string> all;
  for (const SceneCore::Layer& layer : scene.layers) {
    if (!layer.isHoldingSlide()) all.push_back(looks(layer));
  }
  return all;
}

inline std::vector<std::string> layerIDs(const SceneCore::Scene& scene) {
  std::vector<std::string> ids;
  for (const SceneCore::Layer& layer : scene.layers) ids.push_back(layer.id.rawValue);
  return ids;
}

}  // namespace SceneBuilderFixtures
