/*
 * Draws what the editor shows: plan works out the content, target names the picture, and show
 * hands both to the engine with the last width set. setPictureWidth stores a new width and shows
 * the plan again, while forget drops the picture under the same name. thumbnail goes to the
 * renderer directly and uses neither the plan nor the width.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "SceneCore/Scene/Editing/LayerContentRequest.h"
#include "Studio/Layers/StackEditor.h"

namespace Studio {

StreamBase::RenderTarget StackEditor::target() const {
  if (const StreamBase::SceneID* scene = sceneID()) {
    // The prefix keeps the editor's picture apart from the scene's own: a scene with the id abc is
    // drawn under "editing abc". show and forget both take the name from here, so they always mean
    // the same picture.
    return StreamBase::RenderTarget::scene(StreamBase::SceneID("editing " + scene->rawValue));
  }
  return StreamBase::RenderTarget::scene(StreamBase::SceneID("prepare holding slide"));
}

StreamBase::RenderPlan StackEditor::plan() const {
  if (const StreamBase::SceneID* scene = sceneID()) {
    return state().renderPlan(StreamBase::RenderTarget::scene(*scene));
  }
  const SceneCore::SceneSetup& setup = state().scenes.setup;
  // Also guards the front() below, which must not be called on an empty list.
  if (setup.scenes.empty()) return {};
  // The first scene falls back to the Holding slide with its own graphics in front: keep only
  // what belongs to no layer (the plain slide) and the Holding slide's own layers.
  const StreamBase::RenderPlan first =
      state().renderPlan(StreamBase::RenderTarget::scene(setup.scenes.front().id));
  std::unordered_set<StreamBase::LayerID> own;
  for (const SceneCore::Layer& layer : setup.holdingSlide.layers) own.insert(layer.id);
  std::vector<StreamBase::Draw> draws;
  std::copy_if(first.fallback.begin(), first.fallback.end(), std::back_inserter(draws),
               [&own](const StreamBase::Draw& draw) {
                 // A draw without a layer passes the first test, so the optional is dereferenced
                 // only when it holds an id.
                 return !draw.layer || own.contains(*draw.layer);
               });
  StreamBase::RenderPlan plan;
  // Copied first and moved second: the other way round, draws would already have been emptied when
  // the copy is taken.
  plan.draws = draws;
  plan.fallback = std::move(draws);
  return plan;
}

void StackEditor::show(StreamBase::RenderPlan plan) {
  const StreamBase::RenderTarget shown = target();
  const std::optional<int> width = pictureWidth();
  engine_.showStill(std::move(plan), *shown.sceneID(), true,
                    width ? std::optional<std::int64_t>(*width) : std::nullopt);
}

void StackEditor::setPictureWidth(double points, double scale) {
  // For example, 333.25 points at scale 2 give 666.5, which becomes 667. The range is checked
  // before the cast, because converting a double beyond int is undefined.
  const double width = std::round(points * scale);
  // Also false for a product that is not a number.
  if (!(points * scale > 0) || !(width <= INT_MAX)) return;
  // Stored before show, which reads the width back through pictureWidth.
  pictureWidth_.set(static_cast<int>(width));
  show(plan());
}

void StackEditor::forget() { engine_.forgetStill(*target().sceneID()); }

void StackEditor::thumbnail(const StreamBase::LayerID& layer, std::int64_t width,
                            std::int64_t height, Thumbnail done) const {
  RenderKit::Renderer& renderer = engine_.renderer();
  const SceneCore::GraphicTiming timing{std::nullopt, 0, renderer.nextStamp(), 0};
  const InputKit::SourceRegistry& sources = engine_.sources();
  const std::optional<SceneCore::LayerContentRequest> request = SceneCore::contentRequest(
      state().scenes, layer, stack_, timing, [&sources](const StreamBase::SourceID& source) {
        const std::optional<InputKit::SourceRegistry::Entry> entry = sources.entry(source);
        // A source the registry has no entry for still gets a key, with 0 as its second part, so
        // the request can be formed without it.
        return entry ? entry->key() : StreamBase::InputKey(source, 0);
      });
  if (!request) {
    // Runs on the caller's thread before thumbnail returns, unlike the renderer's answer, so a
    // caller must not hold a lock here that done also takes.
    done(nullptr);
    return;
  }
  const std::optional<SceneCore::Layer> found = layerIn(stack_, layer);
  renderer.content(request->source, request->crop, width, height,
                   found && found->seeThroughBlack.value_or(false), std::move(done));
}

}  // namespace Studio
