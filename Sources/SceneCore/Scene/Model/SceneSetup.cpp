/*
 * Looks up and replaces the layer stacks of a show and finds the first rule the show breaks. A
 * StackID leads to the Holding slide's layers or to those of one scene, in the same way for
 * reading and writing. The check is a single pass that carries one LayerCheck and one set of scene
 * identities along, so that repeats are found across stacks. The first failure's sentence goes
 * straight back up to the caller.
 */
#include "SceneCore/Scene/Model/SceneSetup.h"

#include <cmath>

#include "SceneCore/Scene/Model/UnicodeText.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

namespace {

using Sentence = std::optional<std::string>;

// The rules of one layer, knowing its stack and whether it stands in a group. `seen` holds the
// layer identities met so far in the whole run.
class LayerCheck {
 public:
  // Checks one layer and then, for a group, its children in order through this same operator.
  // Identities stay in seen_ after the call, so an instance serves one run only; a second run
  // would report every layer as a repeat.
  Sentence operator()(const Layer& layer, bool inHoldingSlide, bool inGroup) {
    const std::string& id = layer.id.rawValue;
    if (!seen_.insert(layer.id).second) return "layer " + id + " is not unique";
    if (auto phrase = layer.brokenContent()) return "layer " + id + " has " + *phrase;
    // This fails both ways: content meant only for the Holding slide in a scene, and other content
    // in the Holding slide.
    if (layer.content.onlyInTheHoldingSlide() != inHoldingSlide) {
      return "layer " + id + " is in the wrong stack for its content";
    }
    const auto* group = layer.content.as<LayerContent::GroupCase>();
    if (!group) return std::nullopt;
    if (inGroup) return "group " + id + " is inside a group";
    for (const Layer& child : group->children) {
      // Keeping these two kinds out of groups lets the checks for one Holding slide layer and for
      // repeated graphics look at top-level layers alone.
      if (child.isHoldingSlide() || child.isGraphic()) {
        return "group " + id + " holds the Holding slide or a graphic";
      }
      if (auto sentence = (*this)(child, inHoldingSlide, true)) return sentence;
    }
    return std::nullopt;
  }

 private:
  std::unordered_set<StreamBase::LayerID> seen_;
};

bool hasOneHoldingSlideLayer(const Scene& scene) {
  std::size_t count = 0;
  for (const Layer& layer : scene.layers) count += layer.isHoldingSlide() ? 1 : 0;
  return count == 1;
}

bool showsAGraphicTwice(const Scene& scene) {
  std::unordered_set<GraphicKind> kinds;
  for (const Layer& layer : scene.layers) {
    const auto* graphic = layer.content.as<LayerContent::GraphicCase>();
    if (graphic && !kinds.insert(graphic->kind).second) return true;
  }
  return false;
}

// Sources strictly ascending (so none twice), compared as canonical text, and every level
// present finite and not negative.
bool keepsTheSoundRules(const Scene& scene) {
  std::optional<std::string> previous;
  for (const SourceSound& entry : scene.sound) {
    std::string source = canonicalComposition(entry.source.rawValue);
    // Equal texts fail as well as falling ones: a, c, b stops at b, and a, a stops at the second
    // a.
    if (previous && !(*previous < source)) return false;
    if (entry.level && !(std::isfinite(*entry.level) && *entry.level >= 0)) return false;
    previous = std::move(source);
  }
  return true;
}

bool fadesForNoTime(const Scene& scene) {
  if (!scene.transition) return false;
  const auto* fade = std::get_if<SceneTransition::Fade>(&scene.transition->value);
  // Infinity passes a plain comparison with 0, hence isfinite. SceneTransition::isValid applies
  // the same test, so the two must change together.
  return fade && !(std::isfinite(fade->seconds) && fade->seconds > 0);
}

Sentence brokenSceneRule(const Scene& scene, std::unordered_set<StreamBase::SceneID>& seenScenes,
                         LayerCheck& check) {
  const std::string& id = scene.id.rawValue;
  if (!seenScenes.insert(scene.id).second) return "scene " + id + " is not unique";
  if (!hasOneHoldingSlideLayer(scene)) return "scene " + id + " needs one Holding slide layer";
  if (showsAGraphicTwice(scene)) return "scene " + id + " has a graphic twice";
  if (auto phrase = scene.graphics.brokenInvariant()) return "scene " + id + " has " + *phrase;
  if (!keepsTheSoundRules(scene)) {
    return "scene " + id + " has a sound entry out of order, twice or out of range";
  }
  if (fadesForNoTime(scene)) return "scene " + id + " has a fade of no length";
  for (const Layer& layer : scene.layers) {
    // A scene's top-level layers are neither in the Holding slide nor in a group, hence the two
    // false flags.
    if (auto sentence = check(layer, false, false)) return sentence;
  }
  return std::nullopt;
}

}  // namespace

const Scene* SceneSetup::scene(const StreamBase::SceneID& id) const {
  for (const Scene& candidate : scenes) {
    if (candidate.id == id) return &candidate;
  }
  return nullptr;
}

std::optional<StreamBase::SharedList<Layer>> SceneSetup::layers(const StackID& stack) const {
  const auto* sceneStack = std::get_if<StackID::Scene>(&stack.value);
  // The variant has two cases, so a stack that is not a scene's is the Holding slide's.
  if (!sceneStack) return holdingSlide.layers;
  if (const Scene* found = scene(sceneStack->scene)) return found->layers;
  return std::nullopt;
}

void SceneSetup::setLayers(StreamBase::SharedList<Layer> newLayers, const StackID& stack) {
  const auto* sceneStack = std::get_if<StackID::Scene>(&stack.value);
  if (!sceneStack) {
    holdingSlide.layers = std::move(newLayers);
    return;
  }
  const Scene* found = scene(sceneStack->scene);
  if (!found) return;
  // The position is taken before the edit because copies share their list until one changes: the
  // edit may give this setup its own scenes, and found would still point at the shared ones.
  const auto index = static_cast<std::size_t>(found - &scenes.front());
  scenes.edit([&](std::vector<Scene>& all) { all[index].layers = std::move(newLayers); });
}

std::unordered_set<StreamBase::LayerID> SceneSetup::layerIDs() const {
  std::unordered_set<StreamBase::LayerID> ids;
  for (auto& id : Layer::ids(holdingSlide.layers)) ids.insert(std::move(id));
  for (const Scene& each : scenes) {
    for (auto& id : Layer::ids(each.layers)) ids.insert(std::move(id));
  }
  return ids;
}

std::optional<std::string> SceneSetup::brokenInvariant() const {
  LayerCheck check;
  for (const Layer& layer : holdingSlide.layers) {
    if (auto sentence = check(layer, true, false)) return sentence;
  }
  std::unordered_set<StreamBase::SceneID> seenScenes;
  for (const Scene& each : scenes) {
    if (auto sentence = brokenSceneRule(each, seenScenes, check)) return sentence;
  }
  return std::nullopt;
}

}  // namespace SceneCore
