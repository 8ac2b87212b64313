/*
 * Checks that answers which cannot be stored are refused as a whole: the studio says why, the
 * earlier answers stay, the pressed card is not selected and the scenes are untouched. One test
 * puts a newer record in the store before opening, the other makes writes fail once the studio has
 * launched. Both start from the same saved answers and then go through the same presses.
 */
#include <gtest/gtest.h>

#include <string>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "QovVovividir/Prepare/FirstRun/ChoiceCard.h"
#include "SetupQuestionsFixture.h"
#include "Studio/Setup/SetupActions.h"
#include "Support/FaultyFileSystem.h"

namespace {

using namespace SetupQuestionsFixtures;
using QovVovividir::ChoiceCard;
using Studio::SetupActions;

const Answers oneCamera{
    .switching = Switching::oneCamera, .sender = Sender::tessary, .picture = SourceID("camA")};

class SetupQuestionsSavingTest : public SetupQuestionsTest {
 protected:
  bool selected(std::string_view id) const { return the<ChoiceCard>(id).selected(); }

  // Presses each answer of both questions and checks that none is taken.
  void pressEveryAnswer(std::string_view sentence) {
    const SceneCore::SceneSetup scenes = show();
    for (int question : {1, 2}) {
      ask(question, true);
      // The cards for one camera and for the church's own sender are left out: the earlier answers
      // already select them, so a refusal would not show.
      const std::vector<const char*> cards =
          question == 1 ? std::vector<const char*>{"firstrun.switching.switcher",
                                                   "firstrun.switching.several"}
                        : std::vector<const char*>{"firstrun.sender.other"};
      for (const char* card : cards) {
        SCOPED_TRACE(card);
        press(card);
        EXPECT_EQ(rig->said(), std::string(sentence));
        EXPECT_EQ(answers(), oneCamera);
        EXPECT_FALSE(selected(card));
        EXPECT_EQ(show(), scenes) << "no scene rewritten";
      }
    }
  }

  // Lets every write through until a test says otherwise; outlives the studio that writes.
  TestSupport::FaultyFileSystem files{TestSupport::FileStep::rename};
};

TEST_F(SetupQuestionsSavingTest, AnswersOfANewerBuildAreShownAndNeverChanged) {
  ASSERT_TRUE(Answers::save(oneCamera, *store()));
  // Written after the earlier answers, by a store that declares this kind on its own terms. The
  // studio must still show the earlier ones.
  ASSERT_TRUE(store({SetupStore::SetupKind("setup-answers", 2, {1})})
                  ->save("setup-answers", R"({"later":true})"));
  openChurch();
  EXPECT_FALSE(rig->setup().needsFirstRun());
  ask(1, true);
  EXPECT_TRUE(selected("firstrun.switching.one"));
  pressEveryAnswer(SetupActions::newerAnswersSentence);
  grab("saving-newer-build");
}

TEST_F(SetupQuestionsSavingTest, AnswersThatCannotBeSavedLeaveTheEarlierOnesAndTheScenes) {
  ASSERT_TRUE(Answers::save(oneCamera, *store()));
  // At 0 writes go through, so the inputs can be saved and the studio can launch; -1 later makes
  // saving the answers fail.
  files.limit = 0;
  auto faulty = std::make_unique<SetupStore::SetupStore>(
      folders.setups(), account, church, Rig::kinds(), [] { return false; }, nullptr, "UTC",
      Platform::Date::now, files);
  ASSERT_TRUE(Studio::SavedInputs::save(churchInputs(), *faulty));
  // Built by hand because openChurch() has no place for a store of the test's own. The launch is
  // awaited as it is there.
  rig = std::make_unique<Rig>(
      std::move(faulty), folders, lock,
      [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; },
      std::make_shared<InputKit::DeviceCatalog>(), defaults, Studio::SecretStore::memory(), false,
      StreamBase::CanvasSize::hd, main, [](const Telemetry::TelemetryEvent&) {});
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  ASSERT_EQ(answers(), oneCamera);

  files.limit = -1;
  pressEveryAnswer(SetupActions::answersNotSavedSentence);
  grab("saving-failed");
  files.limit = 0;
  // Read from the store and not from the rig, so it covers what was kept and not just what is
  // shown.
  EXPECT_EQ(Answers::load(*store()).value, oneCamera);
}

}  // namespace
