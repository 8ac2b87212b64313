/*
 * Edits the order of service and the names on screen, and summarises a part for display. A change
 * is built as a list of scene operations and handed to perform in one call, so a new part and its
 * picture, or a name strip and its text, go together. Operations that rely on an earlier one must
 * follow it in the list. Where something depends on the outcome, such as a returned id or the
 * notes in the plan, the result of perform is checked first.
 */
#include <unicode/unistr.h>

#include <algorithm>

#include "Platform/Random/Uuid.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SceneHas.h"
#include "Studio/Setup/SundayActions.h"

namespace Studio {

namespace {

using SceneCore::GraphicKind;
using SceneCore::Scene;
using SceneCore::SceneOperation;
using StreamBase::SceneID;

const char* const typeAName = "Type a name for the part.";
const char* const partOnAir = "This part is on air. Take another part first.";

// The text trimmed of white space at both ends, any bytes that are not UTF-8 replaced by
// U+FFFD: the show is saved as JSON, which takes only UTF-8, so one bad name must not leave the
// whole week unsaved.
std::string typed(const std::string& text) {
  std::string whole;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toUTF8String(whole);
  // Trimming comes last, so text of nothing but white space ends up empty, which rename refuses.
  return SceneCore::trimmedOfWhiteSpace(whole);
}

// The id is made before the scene exists, so later operations in the same list can refer to it and
// the caller can be given it afterwards.
SceneID newSceneID() { return SceneID("scene " + Platform::newUuidText()); }

}  // namespace

// Looks the part up in the controller's current state; setName and removeName do nothing when it
// gives null.
const Scene* SundayActions::part(const SceneID& id) const {
  return runner_.controller().state().scenes.setup.scene(id);
}

void SundayActions::rename(const SceneID& part, const std::string& name) {
  const std::string trimmed = typed(name);
  if (trimmed.empty()) {
    say_(typeAName);
    return;
  }
  perform({SceneOperation{SceneOperation::RenameSceneCase{part, trimmed}}});
}

void SundayActions::move(const SceneID& part, std::int64_t index) {
  perform({SceneOperation{SceneOperation::MoveSceneCase{part, index}}});
}

// Only words the question. remove() itself asks nothing, so the asking must come before it.
std::string SundayActions::removeQuestion(const std::string& name) {
  return "Remove " + name + " from the order of service? Its scene goes too.";
}

void SundayActions::remove(const SceneID& part) {
  // The part in the live composition cannot be removed; the operator is told to take another one
  // first.
  if (runner_.controller().state().live.side.composition.scene == part) {
    say_(partOnAir);
    return;
  }
  if (!perform({SceneOperation{SceneOperation::RemoveSceneCase{part}}})) return;
  // The notes are kept in the plan under the part's raw id, apart from the scene. They go only
  // after the scene has been removed, so a refused removal does not lose them.
  edit([&](SundayPlan& plan) { plan.notes.erase(part.rawValue); });
}

std::optional<SceneID> SundayActions::add(const std::string& named,
                                          const std::optional<SceneID>& after) {
  const SceneID id = newSceneID();
  std::optional<std::int64_t> at;
  if (after) {
    const auto& scenes = parts();
    const auto found = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const Scene& scene) { return scene.id == *after; });
    // The new part goes right behind the given one: after the third part, at offset 2, the place
    // is 3. Without a part to follow, or with one no longer in the list, the place stays empty.
    if (found != scenes.end()) at = (found - scenes.begin()) + 1;
  }
  // The scene must be added first, because the picture operation below names its id. The given
  // name serves twice in the operation.
  std::vector<SceneOperation> operations{SceneOperation{
      SceneOperation::AddSceneCase{id, named, named, SceneBuilder::newLayerID(), at}}};

  // The church's picture input as the first-run answers name it, unchecked, else the first
  // picture of the catalogue.
  std::optional<StreamBase::SourceID> picture;
  if (const std::optional<SetupAnswers> answers = answers_(); answers && answers->picture) {
    picture = answers->picture;
  } else if (const InputActions::List pictures = inputs_.pictures(); !pictures.empty()) {
    picture = StreamBase::SourceID(pictures.front().id);
  }
  // With neither an answer nor a picture in the catalogue, the part is added without a picture
  // layer.
  if (picture) {
    operations.push_back(SceneOperation{SceneOperation::AddPictureCase{
        *picture, id, SceneBuilder::newLayerID(), StreamBase::Fit::fill, true}});
  }
  if (!perform(operations)) return std::nullopt;
  return id;
}

// The copy stands directly behind its original and has an id of its own: a copy of the first part
// "Welcome" becomes "Welcome copy" at place 1, counted from 0. An unknown part or a refused change
// gives no id.
std::optional<SceneID> SundayActions::duplicate(const SceneID& part) {
  const auto& scenes = parts();
  const auto found = std::find_if(scenes.begin(), scenes.end(),
                                  [&](const Scene& scene) { return scene.id == part; });
  if (found == scenes.end()) return std::nullopt;
  const SceneID id = newSceneID();
  const std::int64_t place = (found - scenes.begin()) + 1;
  if (!perform(SceneBuilder::copying(*found, id, found->name + " copy", place,
                                     runner_.controller().state().scenes.canvas))) {
    return std::nullopt;
  }
  return id;
}

PartSummary SundayActions::summary(const Scene& scene) const {
  PartSummary::Names sounds;
  for (const SavedInput& input : inputs_.sounds()) {
    sounds.emplace(StreamBase::SourceID(input.id), input.name);
  }
  std::unordered_set<StreamBase::SourceID> soundOn;
  for (const auto& [source, setting] : runner_.controller().sound().sources) {
    // Only sound devices that are switched on count; other kinds of source are left out even when
    // on.
    if (setting.kind == SceneCore::SoundPage::Kind::device && setting.on) soundOn.insert(source);
  }
  return PartSummary(scene, inputs_.names(), sounds, soundOn);
}

void SundayActions::show(const StreamBase::LayerID& layer, const SceneID& part, bool shown) {
  perform({SceneOperation{SceneOperation::SeeCase{layer, SceneCore::StackID::scene(part), shown}}});
}

// A part is listed as soon as it has the name strip's layer. While the strip has no values, its
// name and title are empty strings, so the part can still be offered for filling in.
std::vector<SundayActions::Name> SundayActions::names() const {
  std::vector<Name> names;
  for (const Scene& scene : parts()) {
    if (!has(scene, GraphicKind::lowerThird)) continue;
    const auto& strip = scene.graphics.lowerThird;
    names.push_back(Name{scene.id, scene.name, strip ? strip->name : std::string(),
                         strip ? strip->title : std::string()});
  }
  return names;
}

// The parts that names() leaves out, as copies that later changes to the show do not touch.
std::vector<Scene> SundayActions::partsWithoutName() const {
  std::vector<Scene> without;
  for (const Scene& scene : parts()) {
    if (!has(scene, GraphicKind::lowerThird)) without.push_back(scene);
  }
  return without;
}

void SundayActions::setName(const std::string& name, const std::string& title,
                            const SceneID& part) {
  const Scene* scene = this->part(part);
  if (scene == nullptr) return;
  std::vector<SceneOperation> operations;
  // The layer decides whether the strip is shown and the graphics hold its text, so a part without
  // the layer needs it added along with the text.
  if (!has(*scene, GraphicKind::lowerThird)) {
    operations.push_back(SceneOperation{
        SceneOperation::AddGraphicCase{GraphicKind::lowerThird, part, SceneBuilder::newLayerID()}});
  }
  SceneCore::GraphicContents graphics = scene->graphics;
  // The design is taken out before the strip is replaced as a whole; without this, changing a name
  // would drop the chosen design. Unlike rename, an empty name is accepted here.
  std::optional<std::string> design =
      graphics.lowerThird ? graphics.lowerThird->design : std::nullopt;
  graphics.lowerThird = SceneCore::LowerThird{typed(name), typed(title), std::move(design)};
  operations.push_back(SceneOperation{SceneOperation::SetGraphicsCase{graphics, part}});
  perform(operations);
}

void SundayActions::removeName(const SceneID& part) {
  const Scene* scene = this->part(part);
  if (scene == nullptr) return;
  std::vector<SceneOperation> operations;
  // Layers are removed by id, so the loop looks for each one of this kind and handles several as
  // well as one. The cast gives null for layers that are not graphics.
  for (const SceneCore::Layer& layer : scene->layers) {
    const auto* graphic = layer.content.as<SceneCore::LayerContent::GraphicCase>();
    if (graphic != nullptr && graphic->kind == GraphicKind::lowerThird) {
      operations.push_back(
          SceneOperation{SceneOperation::RemoveCase{layer.id, SceneCore::StackID::scene(part)}});
    }
  }
  perform(operations);
}

}  // namespace Studio
