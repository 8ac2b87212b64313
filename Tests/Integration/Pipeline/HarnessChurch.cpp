/*
 * Builds the fixed sources, show and sound page a harnessed service starts from, and makes the
 * inputs behind them. The ids tie these together: the scenes' picture layers and the sound page
 * refer to sources by the same ids under which they are registered, so an id changed in one place
 * must change in the others.
 */
#include "Integration/Pipeline/HarnessChurch.h"

#include <cstdlib>
#include <string>

#include "Integration/Pipeline/MarkedPicture.h"
#include "Integration/Pipeline/MarkedTone.h"

namespace ServiceHarness {
namespace {

using SceneCore::Layer;
using SceneCore::LayerContent;

void add(InputKit::SourceRegistry& registry, const std::string& id, InputKit::InputConfig config) {
  const auto added = registry.add(std::move(config), id, StreamBase::SourceID(id),
                                  InputKit::InputRole::camera, std::nullopt, std::nullopt, {});
  // The registry is fixed here, so a refusal is a mistake in this file.
  if (!added) std::abort();
}

SceneCore::Scene cameraScene(const std::string& id, const std::string& name) {
  SceneCore::Scene scene = SceneCore::Scene::newScene(StreamBase::SceneID(id), "service", name,
                                                      StreamBase::LayerID(id + "-hold"));
  const Layer picture(StreamBase::LayerID(id + "-camera"),
                      LayerContent::picture(StreamBase::SourceID(HarnessChurch::camera)),
                      std::nullopt, SceneCore::Box::full, StreamBase::Fit::fill, std::nullopt, true,
                      false, false);
  // Inserted at the front, ahead of the layers a new scene already has.
  scene.layers.edit([&](std::vector<Layer>& layers) { layers.insert(layers.begin(), picture); });
  return scene;
}

}  // namespace

InputKit::SourceRegistry HarnessChurch::sources() {
  InputKit::SourceRegistry registry;
  add(registry, camera, cameraConfig());
  add(registry, tone, toneConfig());
  return registry;
}

SceneCore::SceneSetup HarnessChurch::show() {
  SceneCore::SceneSetup setup;
  // The order matters: at launch the pipeline puts the first scene of the show in Next.
  setup.scenes = {cameraScene(welcome, "Welcome"), cameraScene(sermon, "Sermon")};
  return setup;
}

SceneCore::SoundPage HarnessChurch::soundPage() {
  SceneCore::SoundPage page;
  page.sources[StreamBase::SourceID(tone)] = SceneCore::SoundPage::Source{};
  return page;
}

std::shared_ptr<InputKit::Input> MarkedInputs::make(const StreamBase::InputKey& key,
                                                    const InputKit::InputConfig& config) {
  // The tone gets the phase object, not a value, so one made before the first flash still picks up
  // the phase later.
  if (config.isSoundDevice()) return std::make_shared<MarkedTone>(key, sound_, phase_);
  return std::make_shared<MarkedPicture>(key);
}

}  // namespace ServiceHarness
