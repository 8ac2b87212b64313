#pragma once

#include <string>
#include <vector>

#include "SceneCore/Scene/Model/SceneSetup.h"

// Small makers of layers and scenes for the show-model tests: every layer is seen, unlocked,
// not sticky and fills the canvas unless a test changes it.
namespace ShowBuilders {

using SceneCore::Layer;
using SceneCore::LayerContent;

inline Layer layer(const std::string& id, LayerContent content) {
  return Layer(StreamBase::LayerID(id), std::move(content), std::nullopt, SceneCore::Box::full,
               StreamBase::Fit::fit, std::nullopt, true, false, false);
}

inline Layer picture(const std::string& id, const std::string& source) {
  return layer(id, LayerContent::picture(StreamBase::SourceID(source)));
}

inline Layer graphic(const std::string& id, SceneCore::GraphicKind kind) {
  return layer(id, LayerContent::graphic(kind));
}

inline Layer holding(const std::string& id) { return layer(id, LayerContent::holdingSlide()); }

inline Layer group(const std::string& id, std::vector<Layer> children) {
  return layer(id, LayerContent::group(std::move(children)));
}

inline SceneCore::Words whiteWords() { return {"Welcome", 1, 1, 1, 96}; }

inline Layer words(const std::string& id) { return layer(id, LayerContent::words(whiteWords())); }

inline Layer image(const std::string& id) {
  return layer(id, LayerContent::image({Platform::Url("file:///slides/welcome.png"), 1920, 1080}));
}

inline Layer slideshow(const std::string& id) {
  return layer(id, LayerContent::slideshow({{Platform::Url("file:///slides/a.png"),
                                             Platform::Url("file:///slides/b.png")},
                                            8,
                                            true}));
}

inline Layer hidden(Layer layer) {
  layer.visible = false;
  return layer;
}

// A new scene, so one that keeps every rule, with the given layers in front of its Holding
// slide layer "<id>-hold".
inline SceneCore::Scene scene(const std::string& id, const std::vector<Layer>& layers = {}) {
  SceneCore::Scene made = SceneCore::Scene::newScene(StreamBase::SceneID(id), "service", id,
                                                     StreamBase::LayerID(id + "-hold"));
  made.layers.edit(
      [&](std::vector<Layer>& all) { all.insert(all.begin(), layers.begin(), layers.end()); });
  return made;
}

}  // namespace ShowBuilders
