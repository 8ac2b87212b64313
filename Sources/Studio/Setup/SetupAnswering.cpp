#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SetupActions.h"

// Adopting the operator's answers: saved first, so that what the studio acts on is what the
// next opening reads.
namespace Studio {

void SetupActions::answer(const SetupAnswers& answers, bool shapeScenes) {
  if (!store_) {
    say_(std::string(newerAnswersSentence));
    return;
  }
  if (!SetupAnswers::save(answers, *store_)) {
    say_(std::string(answersNotSavedSentence));
    return;
  }
  answers_.set(answers);

  // A switcher nobody switches with any more is one more camera.
  if (answers.switching != SetupAnswers::Switching::switcher) {
    if (const std::optional<SavedInput> former = switcher()) {
      inputs_.setRole(former->source(), InputKit::InputRole::camera);
    }
  }
  if (!shapeScenes) return;
  // The switcher is one of the cameras here: the answers may have made it one again.
  perform(SceneBuilder::changes(show(), answers, pictures()));
}

}  // namespace Studio
