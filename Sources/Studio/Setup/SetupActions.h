#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "Platform/Observe/Observable.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/SavedInput.h"
#include "Studio/Setup/SetupAnswers.h"

namespace Studio {

// The studio's object behind the first-run questions and the switcher questions: it keeps the
// church's setup answers and saves them, reshapes the scenes when they change, lets the
// operator name one picture input as the switcher and adds the switcher's own sound (asking
// which sound is the church's mix when the registry wants to know), and offers two clean-ups of
// the scenes: hiding the graphics that would double the switcher's own words, and putting the
// switcher in place of the cameras in every scene.
//
// Every change of the show is a scene operation handed to the studio's send, one at a time; a
// harmless `nothingChanged` is passed over, any other refusal ends the run with its sentence.
// Nothing is kept of the show, the registry or the catalogue: each is read afresh at each use.
//
// Main queue only. `runner`, `inputs`, `store` and `catalog` outlive the object.
class SetupActions {
 public:
  using Doubled = std::vector<std::pair<StreamBase::LayerID, StreamBase::SceneID>>;
  using Sources = std::unordered_set<StreamBase::SourceID>;

  static constexpr std::string_view newerAnswersSentence =
      "These answers were saved by a newer Tessary, so they cannot be changed here.";
  static constexpr std::string_view answersNotSavedSentence =
      "Tessary could not save the answers. Try again.";
  static constexpr std::string_view soundNotSavedSentence =
      "Tessary could not save the switcher's sound. Try again.";

  // `answers`: those the store holds, none when it holds none readable; `store` null when they
  // may not be written back (a newer build saved them).
  SetupActions(std::optional<SetupAnswers> answers, StreamEngine::ServiceRunner& runner,
               InputActions& inputs, SetupStore::SetupStore* store, Send send, Say say,
               const InputKit::DeviceCatalog& catalog);
  SetupActions(const SetupActions&) = delete;
  SetupActions& operator=(const SetupActions&) = delete;

  // --- Observed ----------------------------------------------------------------------------------
  // The church's answers; none until the first run is answered or when none could be read.
  const std::optional<SetupAnswers>& answers() const { return answers_.get(); }
  [[nodiscard]] Platform::Observation observeAnswers(
      std::function<void(const std::optional<SetupAnswers>&)> observer) {
    return answers_.observe(std::move(observer));
  }
  // The sound inputs the operator is asked to choose the church's mix among; none while that
  // question is not open.
  const std::optional<InputActions::List>& mixChoices() const { return mixChoices_.get(); }
  [[nodiscard]] Platform::Observation observeMixChoices(
      std::function<void(const std::optional<InputActions::List>&)> observer) {
    return mixChoices_.observe(std::move(observer));
  }
  // Shown beside the switcher choice when the switcher's own sound was not found.
  const std::optional<std::string>& soundNote() const { return soundNote_.get(); }
  [[nodiscard]] Platform::Observation observeSoundNote(
      std::function<void(const std::optional<std::string>&)> observer) {
    return soundNote_.observe(std::move(observer));
  }

  // --- Derived -----------------------------------------------------------------------------------
  // No answers yet, and they may be saved: the first-run questions are to be asked.
  bool needsFirstRun() const;
  // The first picture input the registry gives the switcher role; none when none has it.
  std::optional<SavedInput> switcher() const;
  // Some visible graphic would put the switcher's own words on screen a second time.
  bool offersHideWords() const { return !doubledWords().empty(); }
  // Some scene shows a picture input the switcher could stand in for.
  bool offersReplace() const;
  // "Use your switcher in place of Front and Side in every scene": every picture input but the
  // switcher, named in catalogue order.
  std::string replaceTitle() const;

  // --- Operations ----------------------------------------------------------------------------
  // Saves and adopts the answers; a switcher that is no longer how the cameras are switched
  // becomes a camera again, and with `shapeScenes` the scenes are reshaped to fit the answers.
  void answer(const SetupAnswers& answers, bool shapeScenes);
  // Hides every layer that would double the switcher's words.
  void hideWords();
  // Makes that input the only switcher and, unless its sound is in the catalogue already, adds
  // the sound device of the same physical device or notes that there is none.
  void chooseSwitcher(const StreamBase::SourceID& chosen);
  // Adds a sound input paired with the switcher; may open the mix question.
  void addPairedSound(const SavedInput& input, const StreamBase::SourceID& switcher);
  // Answers the mix question: that sound on and to be heard, the other sound devices that were
  // on switched off and no longer to be heard.
  void chooseMix(const StreamBase::SourceID& chosen);
  // Shows the switcher wherever a scene shows one of the other picture inputs, and removes them.
  void replaceCameras();

 private:
  // The visible top-level graphics of every scene the switcher's words would double, in show
  // order; none unless the answers say a switcher shows its own words.
  Doubled doubledWords() const;
  // Sends the operations one by one until one is refused for a reason that matters.
  void perform(const std::vector<SceneCore::SceneOperation>& operations);
  // Marks the sources of `on` as ones viewers must hear, and those of `off` as not, saving the
  // sound settings with the week.
  void setMustBeHeard(const Sources& on, const Sources& off);
  // Whether the registry gives the source the switcher role.
  bool holdsSwitcherRole(const StreamBase::SourceID& id) const;
  // The ids of every picture input.
  Sources pictures() const;
  // Every picture input's id but that one.
  Sources cameras(const StreamBase::SourceID& besides) const;
  // The ids of the sound devices whose sound is on now.
  Sources soundsOn() const;
  const SceneCore::SceneSetup& show() const;

  Platform::Observable<std::optional<SetupAnswers>> answers_;
  Platform::Observable<std::optional<InputActions::List>> mixChoices_{std::nullopt};
  Platform::Observable<std::optional<std::string>> soundNote_{std::nullopt};
  StreamEngine::ServiceRunner& runner_;
  InputActions& inputs_;
  SetupStore::SetupStore* const store_;
  const Send send_;
  const Say say_;
  const InputKit::DeviceCatalog& catalog_;
};

}  // namespace Studio
