#include "Studio/Setup/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Random/Uuid.h"
#include "Studio/StartingSetup.h"

namespace Studio::SceneBuilder {

namespace {

using SceneCore::Layer;
using SceneCore::LayerContent;
using SceneCore::Scene;
using SceneCore::SceneOperation;
using SceneCore::StackID;
using Op = SceneCore::SceneOperation;

const StreamBase::SourceID* pictureSource(const Layer& layer) {
  const auto* picture = layer.content.as<LayerContent::PictureCase>();
  return picture ? &picture->source : nullptr;
}

// A whole number of pixels the box operations can carry: rounded half away from zero, and held
// inside int64 (an absurd box must not make the conversion undefined). NaN counts as 0.
std::int64_t wholePixels(double value) {
  // The largest double below 2^63; 2^63 itself does not fit.
  constexpr double largest = 9223372036854774784.0;
  const double rounded = std::round(value);
  if (!(rounded == rounded)) return 0;
  return static_cast<std::int64_t>(std::clamp(rounded, -largest, largest));
}

// The four typed box values that put the layer's box on the new layer in whole pixels; the far
// edges are rounded, so neighbouring boxes still meet. The reducer keeps a box inside the canvas
// after each value, so the size goes first: a position typed into the new layer's full-canvas
// box would be pushed back to the edge.
void typeBox(Operations& out, const SceneCore::Box& box, StreamBase::CanvasSize canvas,
             const StreamBase::LayerID& layer, const StackID& in) {
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  const double x = std::round(box.x * width);
  const double y = std::round(box.y * height);
  const std::pair<SceneCore::Field, double> values[] = {
      {SceneCore::Field::width, std::round((box.x + box.width) * width) - x},
      {SceneCore::Field::height, std::round((box.y + box.height) * height) - y},
      {SceneCore::Field::x, x},
      {SceneCore::Field::y, y}};
  for (const auto& [field, value] : values) {
    out.push_back({Op::TypeCase{field, wholePixels(value), layer, in}});
  }
}

// Whether a layer in front of `index` shows the same source: the reducer would then bring a
// hidden copy of this layer forward for it instead of adding a layer of its own.
bool sourceRepeatsInFront(const Scene& scene, std::size_t index,
                          const StreamBase::SourceID& source) {
  for (std::size_t front = 0; front < index; ++front) {
    const auto* other = pictureSource(scene.layers[front]);
    if (other && *other == source) return true;
  }
  return false;
}

// Whether the answers say the switcher already puts its own words on the picture.
bool switcherShowsWords(const SetupAnswers& answers) {
  return answers.switching == SetupAnswers::Switching::switcher && answers.showsWords;
}

}  // namespace

StreamBase::LayerID newLayerID() { return StreamBase::LayerID(Platform::newUuidText()); }

SceneCore::SceneSetup build(const SetupAnswers& answers,
                            const std::vector<StreamBase::SourceID>& cameras) {
  std::optional<StreamBase::SourceID> camera = answers.picture;
  if (!camera && !cameras.empty()) camera = cameras.front();
  SceneCore::SceneSetup show = StartingSetup::make(camera);
  if (switcherShowsWords(answers)) {
    show.scenes.edit([](std::vector<Scene>& scenes) {
      for (Scene& scene : scenes) {
        scene.layers.edit(
            [](std::vector<Layer>& layers) { std::erase_if(layers, doublesSwitcherWords); });
      }
    });
  }
  return show;
}

Operations changes(const SceneCore::SceneSetup& show, const SetupAnswers& answers,
                   const Sources& cameras, const LayerIDMaker& id) {
  Operations out;
  // With every camera switched here each scene keeps its own cameras.
  if (answers.picture && answers.switching != SetupAnswers::Switching::severalCameras) {
    Sources others = cameras;
    others.erase(*answers.picture);
    out = replacing(others, *answers.picture, show, id);
  }
  if (switcherShowsWords(answers)) {
    for (const Scene& scene : show.scenes) {
      for (const Layer& layer : scene.layers) {
        if (doublesSwitcherWords(layer)) {
          out.push_back({Op::RemoveCase{layer.id, StackID::scene(scene.id)}});
        }
      }
    }
  }
  return out;
}

Operations replacing(const Sources& old, const StreamBase::SourceID& source,
                     const SceneCore::SceneSetup& show, const LayerIDMaker& id) {
  Operations out;
  for (const Scene& scene : show.scenes) {
    std::vector<const Layer*> gathered;
    for (const Layer& layer : scene.layers) {
      const auto* shown = pictureSource(layer);
      if (shown && old.contains(*shown)) gathered.push_back(&layer);
    }
    if (gathered.empty()) continue;
    const StackID stack = StackID::scene(scene.id);
    if (!scene.inputs().contains(source)) {
      const bool seen = std::any_of(gathered.begin(), gathered.end(),
                                    [](const Layer* layer) { return layer->visible; });
      const StreamBase::LayerID made = id();
      out.push_back({Op::AddPictureCase{source, scene.id, made, StreamBase::Fit::fill, seen}});
      // Taking the first old layer's place puts the new one just behind it, where it stands
      // once the old ones are gone.
      out.push_back({Op::ReorderCase{made, stack, SceneCore::Reorder::onto(gathered[0]->id)}});
      out.push_back({Op::ResetCase{made, stack}});
    }
    for (const Layer* layer : gathered) out.push_back({Op::RemoveCase{layer->id, stack}});
  }
  return out;
}

Operations copying(const Scene& scene, const StreamBase::SceneID& as, const std::string& named,
                   std::optional<std::int64_t> at, StreamBase::CanvasSize canvas,
                   const LayerIDMaker& id) {
  Operations out;
  out.push_back({Op::AddSceneCase{as, scene.type, named, id(), at}});
  const StackID stack = StackID::scene(as);
  Operations hiddenLater;
  Operations locks;
  // Each addition lands in front, so going from the back keeps the scene's order.
  for (std::size_t index = scene.layers.size(); index-- > 0;) {
    const Layer& layer = scene.layers[index];
    const StreamBase::LayerID made = id();
    if (const auto* graphic = layer.content.as<LayerContent::GraphicCase>()) {
      out.push_back({Op::AddGraphicCase{graphic->kind, as, made}});
      out.push_back({Op::SeeCase{made, stack, layer.visible}});
    } else if (const auto* source = pictureSource(layer)) {
      // Added hidden, this layer would be the one a later layer of its source brings forward,
      // and the copy would come out a layer short: it is shown until the rest is in.
      const bool hideAfterwards = !layer.visible && sourceRepeatsInFront(scene, index, *source);
      out.push_back(
          {Op::AddPictureCase{*source, as, made, layer.fit, layer.visible || hideAfterwards}});
      if (hideAfterwards) hiddenLater.push_back({Op::SeeCase{made, stack, false}});
    } else {
      continue;
    }
    typeBox(out, layer.box, canvas, made, stack);
    if (layer.crop) out.push_back({Op::ShowPartCase{layer.crop, made, stack}});
    if (layer.seeThroughBlack.value_or(false)) {
      out.push_back({Op::SeeThroughBlackCase{true, made, stack}});
    }
    if (layer.name) out.push_back({Op::RenameCase{made, stack, *layer.name}});
    if (layer.locked) locks.push_back({Op::LockCase{made, stack, true}});
  }
  out.push_back({Op::SetGraphicsCase{scene.graphics, as}});
  for (const SceneCore::SourceSound& sound : scene.sound) {
    out.push_back({Op::SetSoundCase{sound, as}});
  }
  // A new scene starts with sound expected; a reset must not forget that this one has none.
  if (scene.silentOnPurpose) out.push_back({Op::SetSilentOnPurposeCase{true, as}});
  if (scene.transition) out.push_back({Op::SetTransitionCase{scene.transition, as}});
  out.insert(out.end(), hiddenLater.begin(), hiddenLater.end());
  out.insert(out.end(), locks.begin(), locks.end());
  return out;
}

Operations resetting(const SceneCore::SceneSetup& show, const std::vector<Scene>& scenes,
                     StreamBase::CanvasSize canvas, const LayerIDMaker& id) {
  Operations out;
  const auto count = static_cast<std::int64_t>(show.scenes.size());
  for (std::size_t index = 0; index < scenes.size(); ++index) {
    const StreamBase::SceneID as("scene " + id().rawValue);
    const Operations copy = copying(scenes[index], as, scenes[index].name,
                                    count + static_cast<std::int64_t>(index), canvas, id);
    out.insert(out.end(), copy.begin(), copy.end());
  }
  for (const Scene& scene : show.scenes) out.push_back({Op::RemoveSceneCase{scene.id}});
  return out;
}

bool offersReplace(const SceneCore::SceneSetup& show, const Sources& cameras) {
  return std::any_of(show.scenes.begin(), show.scenes.end(), [&](const Scene& scene) {
    const auto inputs = scene.inputs();
    return std::any_of(cameras.begin(), cameras.end(),
                       [&](const auto& camera) { return inputs.contains(camera); });
  });
}

std::vector<std::string> scenesMissing(const SceneCore::SceneSetup& show, const Sources& plugged,
                                       const Sources& pictures) {
  std::vector<std::string> names;
  for (const Scene& scene : show.scenes) {
    const auto inputs = scene.inputs();
    if (std::any_of(inputs.begin(), inputs.end(), [&](const auto& input) {
          return pictures.contains(input) && !plugged.contains(input);
        })) {
      names.push_back(scene.name);
    }
  }
  return names;
}

bool doublesSwitcherWords(const Layer& layer) {
  const auto* graphic = layer.content.as<LayerContent::GraphicCase>();
  return graphic && !switcherKeeps.contains(graphic->kind);
}

}  // namespace Studio::SceneBuilder
