/*
 * Gives the views engine frames, shared scene stills and single pictures, worked out from the
 * controller's current state. A still's plan goes to the engine and is also kept in the scene's
 * entry, which counts its users; refreshing compares the kept plan with a fresh one and shows only
 * those that differ. Single pictures are first resolved to a draw source and then drawn by the
 * renderer, and the completion gets null at once when no source is found.
 */
#include "Studio/Monitors/Monitors.h"

#include <utility>

#include "SceneCore/Scene/Model/GraphicTiming.h"

namespace Studio {

using StreamBase::RenderPlan;
using StreamBase::RenderTarget;
using StreamBase::SceneID;

Monitors::Monitors(StreamEngine::StreamEngine& engine,
                   const StreamEngine::ProgramController& controller)
    : engine_(engine), controller_(controller) {}

int Monitors::attach(const RenderTarget& target, Sink sink) {
  return engine_.monitor(target, std::move(sink));
}

void Monitors::detach(int monitor) { engine_.stopMonitor(monitor); }

RenderPlan Monitors::planOf(const SceneID& scene) const {
  return controller_.state().renderPlan(RenderTarget::scene(scene));
}

void Monitors::show(const SceneID& scene, RenderPlan plan) {
  engine_.showStill(std::move(plan), scene, false, std::nullopt);
}

// Shows the plan on each call, even when another view already has this still. A copy goes to the
// engine and the original into the entry, so the entry matches what was shown last and the next
// refresh compares against the right plan.
int Monitors::still(const SceneID& scene, Sink sink) {
  RenderPlan plan = planOf(scene);
  show(scene, plan);
  // A scene's first view creates the entry here with zero users; the increment makes it 1.
  Still& entry = stills_[scene];
  ++entry.users;
  entry.plan = std::move(plan);
  return engine_.monitor(RenderTarget::scene(scene), std::move(sink));
}

void Monitors::forgetStill(const SceneID& scene, int monitor) {
  engine_.stopMonitor(monitor);
  // With two users the first call leaves 1 and returns; the second falls through and removes the
  // still. A scene without an entry falls through too, where the erase does nothing.
  if (const auto found = stills_.find(scene); found != stills_.end() && found->second.users > 1) {
    --found->second.users;
    return;
  }
  stills_.erase(scene);
  engine_.forgetStill(scene);
}

void Monitors::refreshStills() {
  for (auto& [scene, entry] : stills_) {
    RenderPlan plan = planOf(scene);
    if (plan == entry.plan) continue;
    show(scene, plan);
    entry.plan = std::move(plan);
  }
}

std::optional<StreamBase::DrawSource> Monitors::drawSource(const StreamBase::LayerID& id,
                                                           const SceneID& sceneID) const {
  const SceneCore::SceneState& scenes = controller_.state().scenes;
  const std::optional<SceneCore::Layer> layer =
      scenes.layer(id, SceneCore::StackID::scene(sceneID));
  if (!layer) return std::nullopt;
  // There when the layer is.
  const SceneCore::Scene* scene = scenes.setup.scene(sceneID);
  if (const auto* picture = layer->content.as<SceneCore::LayerContent::PictureCase>()) {
    const std::optional<InputKit::SourceRegistry::Entry> entry =
        engine_.sources().entry(picture->source);
    if (!entry) return std::nullopt;
    return StreamBase::DrawSource(entry->key());
  }
  const SceneCore::GraphicTiming timing{std::nullopt, 0, engine_.renderer().nextStamp(), 0};
  // The Holding slide's layers are tried in order and the first that yields a graphic wins. They
  // are drawn with the graphics settings of the scene asked about.
  if (layer->isHoldingSlide()) {
    for (const SceneCore::Layer& holding : scenes.setup.holdingSlide.layers) {
      if (auto graphic = holding.graphic(scene->graphics, timing)) {
        return StreamBase::DrawSource(std::move(*graphic));
      }
    }
    return std::nullopt;
  }
  if (auto graphic = layer->graphic(scene->graphics, timing)) {
    return StreamBase::DrawSource(std::move(*graphic));
  }
  return std::nullopt;
}

void Monitors::thumbnail(const StreamBase::LayerID& layer, const SceneID& scene, std::int64_t width,
                         std::int64_t height, PictureDone done) const {
  const std::optional<StreamBase::DrawSource> source = drawSource(layer, scene);
  if (!source) {
    done(nullptr);
    return;
  }
  // Only a layer that is there and says so lets black show through.
  const std::optional<SceneCore::Layer> found =
      controller_.state().scenes.layer(layer, SceneCore::StackID::scene(scene));
  engine_.renderer().content(*source, std::nullopt, width, height,
                             found && found->seeThroughBlack.value_or(false), std::move(done));
}

void Monitors::picture(const StreamBase::SourceID& source, std::int64_t width, std::int64_t height,
                       PictureDone done) const {
  const std::optional<InputKit::SourceRegistry::Entry> entry = engine_.sources().entry(source);
  if (!entry) {
    done(nullptr);
    return;
  }
  // A bare source has no layer that could ask for see-through black, so the flag is false.
  engine_.renderer().content(StreamBase::DrawSource(entry->key()), std::nullopt, width, height,
                             false, std::move(done));
}

}  // namespace Studio
