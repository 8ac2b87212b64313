#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Platform/Observe/Observable.h"
#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "SceneCore/Scene/Model/SourceSound.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Program/ProgramController.h"
#include "Studio/Base/Send.h"
#include "Studio/Layers/StackEditor.h"

namespace Studio {

// The studio's object over the show's list of scenes: which scene the operator picked in the
// scene list, one layer-stack editor per scene and the Holding slide's, and the edits of whole
// scenes (adding, renaming, moving, removing) and of a scene's own settings (its sound per
// source, its silence on purpose, its own transition).
//
// Like the editors it keeps no copy of the show: every answer is read afresh from the program
// controller's state and every change is one scene operation handed to the studio's send, whose
// refusal the send has already shown. The edits of a scene's settings act on the shown scene
// (`scene`); renaming, moving and removing name their scene.
//
// Main queue only. `controller` and `engine` outlive the object.
class SceneBoard final {
 public:
  // `library`: the folder the Holding slide's pictures are kept in.
  SceneBoard(StreamEngine::ProgramController& controller, StreamEngine::StreamEngine& engine,
             Send send, Say say, std::optional<std::filesystem::path> library);

  // --- The shown scene ------------------------------------------------------------------------
  // The scene picked in the scene list; none until one is picked.
  const std::optional<StreamBase::SceneID>& picked() const { return picked_.get(); }
  [[nodiscard]] Platform::Observation observePicked(
      std::function<void(const std::optional<StreamBase::SceneID>&)> observer) {
    return picked_.observe(std::move(observer));
  }
  // Any id is taken, one the show does not hold too.
  void pick(StreamBase::SceneID scene) { picked_.set(std::move(scene)); }
  // The picked scene while the show holds it, else the show's first; null without scenes. It
  // points into the program's state now: the next operation may replace it.
  const SceneCore::Scene* scene() const;

  // --- The editors ----------------------------------------------------------------------------
  StackEditor& holding() { return holding_; }
  // The editor of the shown scene, made the first time it is asked for and kept until the
  // board removes that scene, which also ends its preview; null without scenes. Shared, so that
  // a view still holding the editor of a scene just removed holds a live object.
  std::shared_ptr<StackEditor> editor();
  const std::unordered_map<StreamBase::SceneID, std::shared_ptr<StackEditor>>& editors() const {
    return editors_;
  }

  // --- The list of scenes ---------------------------------------------------------------------
  // A scene of that type, named after it, just after the shown scene (at the end without
  // scenes), picked once it is added.
  void addScene(const std::string& type);
  // The name as typed: the scene keeps it trimmed of white space at both ends.
  void rename(const StreamBase::SceneID& scene, const std::string& name);
  // Nothing for a scene the show does not hold, or a place outside the list.
  void move(const StreamBase::SceneID& scene, std::int64_t by);
  // The scene after it is picked once it is gone, or the one before when it was the last, or
  // none when it was the only one. Nothing for a scene the show does not hold.
  void remove(const StreamBase::SceneID& scene);

  // --- The shown scene's settings; nothing without scenes ---------------------------------------
  // The shown scene's entry for that source.
  std::optional<SceneCore::SourceSound> sound(const StreamBase::SourceID& source) const;
  // `on` as given (none: the source's own default); with no `level` the entry's level stays.
  void setSound(const StreamBase::SourceID& source, std::optional<bool> on,
                std::optional<double> level);
  void setSilentOnPurpose(bool silent);
  // None: the scene is taken with the switcher's transition.
  void setTransition(std::optional<SceneCore::SceneTransition> transition);

 private:
  const SceneCore::CoreState& state() const { return controller_.state(); }
  // The scene's place in the show's list; none when the show does not hold it.
  std::optional<std::size_t> placeOf(const StreamBase::SceneID& scene) const;
  std::optional<SceneCore::Refusal> sendScene(SceneCore::SceneOperation operation);

  Platform::Observable<std::optional<StreamBase::SceneID>> picked_{std::nullopt};
  StackEditor holding_;
  std::unordered_map<StreamBase::SceneID, std::shared_ptr<StackEditor>> editors_;
  StreamEngine::ProgramController& controller_;
  StreamEngine::StreamEngine& engine_;
  const Send send_;
  const Say say_;
};

}  // namespace Studio
