/*
 * Checks that the answers given during setup outlast the rig that took them, and that answers
 * stored by a newer build are protected. Both tests go through the store: one opens the rig twice
 * on it, the other fills it before opening.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Studio/Setup/SetupActions.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using Studio::SetupActions;
using Studio::SetupAnswers;

class RigSetupTest : public RigTest {
 protected:
  // Releases the old rig before opening another on the same store, so what the new one knows about
  // the answers was read from there.
  void reopen() {
    rig->shutdown();
    rig.reset();
    open();
  }
};

SetupAnswers severalCameras() {
  SetupAnswers answers;
  answers.switching = SetupAnswers::Switching::severalCameras;
  answers.sender = SetupAnswers::Sender::tessary;
  return answers;
}

TEST_F(RigSetupTest, TheSetupActionsKeepTheChurchsAnswersFromOneOpeningToTheNext) {
  open();
  EXPECT_TRUE(rig->setup().needsFirstRun());
  rig->setup().answer(severalCameras(), false);
  EXPECT_EQ(rig->said(), std::nullopt);

  reopen();
  EXPECT_EQ(rig->setup().answers(), severalCameras());
  EXPECT_FALSE(rig->setup().needsFirstRun());
}

TEST_F(RigSetupTest, AnswersOfANewerBuildAreShownButNeverWrittenBack) {
  ASSERT_TRUE(SetupAnswers::save(severalCameras(), *store()));
  // Adds a record under a later version beside the readable one saved just above. The answers
  // shown after opening are those of the older record.
  ASSERT_TRUE(store({SetupStore::SetupKind("setup-answers", 2, {1})})
                  ->save("setup-answers", R"({"later":true})"));
  open();
  EXPECT_EQ(rig->setup().answers(), severalCameras());
  EXPECT_FALSE(rig->setup().needsFirstRun());

  SetupAnswers one = severalCameras();
  one.switching = SetupAnswers::Switching::oneCamera;
  rig->setup().answer(one, false);
  EXPECT_EQ(rig->said(), std::string(SetupActions::newerAnswersSentence));
  // The changed answer, one camera, was refused with a message; the store still gives several
  // cameras.
  EXPECT_EQ(SetupAnswers::load(*store()).value, severalCameras());
}

}  // namespace
