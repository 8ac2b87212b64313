/*
 * Answers the views' questions from the runner's program state, the engine and the input actions.
 * The readings are worked out at the time of the call and the rig keeps no copy, so a view has to
 * ask again after a change. They rely on the objects the constructor builds.
 */
#include <algorithm>

#include "OutputKit/Stream/OutputSize.h"
#include "Studio/Layers/LayerItems.h"
#include "Studio/Session/Rig.h"

namespace Studio {
namespace {

// Whether the scene uses two or more of the lettered inputs: only then do letters tell its
// pictures apart.
bool usesSeveral(const SceneCore::Scene& scene,
                 const std::unordered_map<StreamBase::SourceID, std::string>& letters) {
  // A set, so an input shown in two layers counts once: layers with A, A and an unlettered source
  // give 1 and no letters, while A and B give 2.
  std::unordered_set<StreamBase::SourceID> used;
  for (const SceneCore::Layer& layer : scene.layers) {
    for (const StreamBase::SourceID& source : layer.sources()) {
      if (letters.contains(source)) used.insert(source);
    }
  }
  return used.size() >= 2;
}

}  // namespace

const SceneCore::CoreState& Rig::state() const { return runner_->controller().state(); }

StreamBase::CanvasSize Rig::canvas() const { return engine_->renderer().canvas(); }

std::string Rig::canvasName() const {
  return std::string(OutputKit::OutputSize::fitting(canvas()).name());
}

std::optional<std::string> Rig::canvasLock() const { return runner_->canvasLock(); }

bool Rig::isSendingSound(const StreamBase::SourceID& source) const {
  // A silent master silences every source whatever the mix says, so the plan is not worked out.
  if (!(engine_->soundSettings().master.linear > 0)) return false;
  const StreamBase::MixPlan plan =
      state().mixPlan(StreamBase::RenderTarget::live(), runner_->controller().sound());
  // One entry with this id and a gain above zero is enough; a source that is in the plan at gain 0
  // is not heard.
  return std::any_of(plan.gains.begin(), plan.gains.end(), [&source](const auto& entry) {
    return entry.first.id == source && entry.second.linear > 0;
  });
}

const StreamBase::SharedList<SceneCore::Scene>& Rig::scenes() const {
  return state().scenes.setup.scenes;
}

std::optional<StreamBase::SceneID> Rig::liveScene() const {
  return state().live.side.composition.scene;
}

std::optional<std::string> Rig::name(const std::optional<StreamBase::SceneID>& scene) const {
  if (!scene) return std::nullopt;
  const SceneCore::Scene* found = state().scenes.setup.scene(*scene);
  return found ? std::optional(found->name) : std::nullopt;
}

std::optional<int> Rig::tallestCamera() const {
  std::optional<int> tallest;
  for (const SavedInput& input : inputs_->pictures()) {
    const std::optional<InputKit::SourceEntry> entry =
        engine_->sources().entry(input.source());
    // An input the engine does not know, or one with no picture yet, is passed over and does not
    // count as height 0.
    if (!entry) continue;
    const std::optional<StreamBase::PixelSize> size = engine_->renderer().pictureSize(entry->key());
    if (!size) continue;
    const int height = static_cast<int>(size->height);
    // The first height found stands in for the missing maximum: 720, then 1080, then 480 gives
    // 720, 1080, 1080.
    tallest = std::max(tallest.value_or(height), height);
  }
  return tallest;
}

std::unordered_map<StreamBase::SourceID, std::string> Rig::letters() const {
  return inputs_->letters();
}

// The layer actions decide whether the list follows Next.
LayerListing Rig::listing() const { return LayerItems::listing(state(), layers_->listsNext()); }

std::vector<LayerItem> Rig::rows() const {
  const LayerListing listed = listing();
  // Stays empty, so the rows carry no letters, when no scene is listed, its id is unknown, or it
  // uses fewer than two lettered inputs.
  std::unordered_map<StreamBase::SourceID, std::string> shown;
  if (const std::optional<StreamBase::SceneID> scene = listed.scene()) {
    const SceneCore::Scene* found = state().scenes.setup.scene(*scene);
    std::unordered_map<StreamBase::SourceID, std::string> all = letters();
    if (found != nullptr && usesSeveral(*found, all)) shown = std::move(all);
  }
  return LayerItems::rows(state(), listed, inputs_->names(), inputs_->cameras(), shown);
}

std::vector<SoundLine> Rig::sounds() const {
  return SoundLines::of(engine_->sound().levels(), inputs_->all(),
                        [this](const StreamBase::SourceID& id) { return inputs_->isRunning(id); });
}

}  // namespace Studio
