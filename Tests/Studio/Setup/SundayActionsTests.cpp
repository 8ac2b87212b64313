/*
 * Runs the Sunday actions against a real setup store on disk, through the fixture that opens the
 * church's show, the session and the actions before each test. A test edits the plan, then looks
 * at four places the edit may reach: the plan in memory, the file, the count of files written and
 * the studio's message line. Calling openSunday again builds new actions over the same store, so
 * what they show then came from the file and not from memory. The last tests turn to the show
 * itself: operations sent in a list, and the open run that counts as a private test.
 */
#include "Studio/Setup/SundayActions.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;
using SceneCore::Refusal;
using SceneCore::SceneOperation;

// Expected both after a changed note and after a visit, since either would have to write the plan.
const std::string newerPlan =
    "This Sunday's plan was saved by a newer Tessary, so it cannot be changed here.";
const std::string planNotSaved = "Tessary could not save This Sunday. Try again.";

void title(SundayPlan& plan) { plan.title = "Harvest"; }

TEST_F(SundayActionsTest, ANewChurchStartsFromTheEmptyPlanWhichItsFirstEditWrites) {
  EXPECT_EQ(sunday->plan(), SundayPlan());
  // Opening reads only. The file must not appear until there is an edit to keep.
  EXPECT_FALSE(fileOf(SundayPlan::kind()));
  sunday->edit(title);
  EXPECT_TRUE(fileOf(SundayPlan::kind()));
  openSunday();
  EXPECT_EQ(sunday->plan().title, "Harvest");
  EXPECT_TRUE(sunday->isPlanWritable());
}

TEST_F(SundayActionsTest, AnEditThatChangesNothingWritesAndSaysNothing) {
  sunday->setNote("Mind the step", SceneID("sermon"));
  // The first note is on disk by now, so these bytes and this count are what the calls below must
  // leave as they are.
  const std::optional<std::string> bytes = fileOf(SundayPlan::kind());
  const std::size_t writes = setupWrites();
  int told = 0;
  // The count must still be 0 at the end, so observing may not call back at once with the current
  // plan either.
  const Platform::Observation watching = sunday->observePlan([&](const SundayPlan&) { ++told; });
  said = "what the studio said before";

  // Four ways to change nothing: the same note again, removing a note that is not there, clearing
  // a mark that was not set, and an edit with an empty body.
  sunday->setNote("Mind the step", SceneID("sermon"));
  sunday->setNote("", SceneID("notices"));
  sunday->setLooksRight(scene("worship"), false);
  sunday->edit([](SundayPlan&) {});

  EXPECT_EQ(setupWrites(), writes);
  EXPECT_EQ(fileOf(SundayPlan::kind()), bytes);
  EXPECT_EQ(said, "what the studio said before");
  EXPECT_EQ(told, 0);
}

TEST_F(SundayActionsTest, APlanANewerBuildWroteIsShownAndChangedButNeverWritten) {
  sunday->edit(title);
  // The later build's store writes to the same folder under version 2, while fileOf reads the name
  // with this build's version. That file must keep the first edit's bytes to the end of the test.
  ASSERT_TRUE(newerStore("sunday")->save("sunday", R"({"title":"Later"})"));
  const std::optional<std::string> older = fileOf(SundayPlan::kind());
  openSunday();
  EXPECT_EQ(sunday->plan().title, "Harvest") << "the best payload this build reads";
  EXPECT_FALSE(sunday->isPlanWritable());

  // The count covers this build's store alone, as the newer store writes through its own file
  // system.
  const std::size_t writes = setupWrites();
  sunday->setNote("Mind the step", SceneID("sermon"));
  EXPECT_EQ(said, newerPlan);
  EXPECT_EQ(sunday->note(SceneID("sermon")), "Mind the step") << "kept in memory";
  sunday->visit(3, newYork(3, 4));
  EXPECT_EQ(said, newerPlan);
  EXPECT_EQ(setupWrites(), writes);
  EXPECT_EQ(fileOf(SundayPlan::kind()), older);
}

// After a failed save the file lags behind memory, so the next edit writes even when it changes
// nothing itself; once a save succeeds, an edit that changes nothing writes nothing again.
TEST_F(SundayActionsTest, AfterAFailedSaveAnUnchangedEditWritesUntilASaveSucceeds) {
  // The edit is kept in memory although its save fails, which leaves Harvest in the plan but not
  // in the file.
  failSetupSaves();
  sunday->edit(title);
  EXPECT_EQ(said, planNotSaved);
  EXPECT_EQ(sunday->plan().title, "Harvest");
  sunday->edit([](SundayPlan&) {});
  EXPECT_EQ(said, planNotSaved) << "still failing";

  letSetupSavesThrough();
  // Cleared first, so that a message left by the failed saves is not taken for a new one.
  said = std::nullopt;
  const std::size_t writes = setupWrites();
  // There is no sermon note to remove, so the edit itself changes nothing. It writes once because
  // the title is still waiting to be saved.
  sunday->setNote("", SceneID("sermon"));
  EXPECT_EQ(setupWrites(), writes + 1);
  EXPECT_EQ(said, std::nullopt);
  openSunday();
  EXPECT_EQ(sunday->plan().title, "Harvest");

  sunday->setNote("", SceneID("sermon"));
  EXPECT_EQ(setupWrites(), writes + 1);
}

TEST_F(SundayActionsTest, AStepVisitedTwiceInAWeekSavesOnceAndANewWeekClearsItsMarks) {
  // Sundays at 10:30: Monday 4 March to Sunday 10 March is one week.
  sunday->edit([](SundayPlan& plan) { plan.start = SundayPlan::Start{1, 10, 30}; });
  // The note is there to outlive the change of week, which clears the visited steps and the marks.
  sunday->setNote("Mind the step", SceneID("sermon"));
  sunday->visit(1, newYork(3, 4));
  // Marked after the week's first visit, so that the mark is in place for the next week to clear.
  sunday->setLooksRight(scene("worship"), true);
  sunday->visit(3, newYork(3, 5));
  const std::size_t writes = setupWrites();
  sunday->visit(3, newYork(3, 6));
  EXPECT_EQ(setupWrites(), writes) << "the same week, a step already recorded";
  EXPECT_EQ(sunday->plan().visited, (std::set<std::int64_t>{1, 3}));
  EXPECT_EQ(sunday->plan().week, "2024-03-10");

  // Tuesday 12 March belongs to the week that ends on Sunday 17 March. The steps 1 and 3 are
  // dropped and this visit's 3 is added, in a single write.
  sunday->visit(3, newYork(3, 12));
  EXPECT_EQ(setupWrites(), writes + 1) << "the week and the step in one save";
  EXPECT_EQ(sunday->plan().week, "2024-03-17");
  EXPECT_EQ(sunday->plan().visited, (std::set<std::int64_t>{3}));
  EXPECT_TRUE(sunday->plan().looksRight.empty());
  EXPECT_EQ(sunday->note(SceneID("sermon")), "Mind the step");
}

TEST_F(SundayActionsTest, NotesAreKeptAsTypedAndTheEmptyTextRemovesOne) {
  sunday->setNote("  Pause for the choir ", SceneID("worship"));
  EXPECT_EQ(sunday->note(SceneID("worship")), "  Pause for the choir ");
  EXPECT_EQ(sunday->note(SceneID("sermon")), "");
  sunday->setNote("", SceneID("worship"));
  EXPECT_EQ(sunday->note(SceneID("worship")), "");
  // An absent note also reads as the empty text, so the map is checked to show that the entry has
  // gone and was not stored blank.
  EXPECT_TRUE(sunday->plan().notes.empty());
  openSunday();
  EXPECT_TRUE(sunday->plan().notes.empty());
}

TEST_F(SundayActionsTest, AMarkLapsesWhenThePartsPictureChanges) {
  EXPECT_FALSE(sunday->looksRight(scene("worship")));
  sunday->setLooksRight(scene("worship"), true);
  EXPECT_TRUE(sunday->looksRight(scene("worship")));
  // A copy from before the picture changes. The mark lapses when it is read, by comparison with
  // the part as it is now, and not by an edit of the plan.
  const SundayPlan marked = sunday->plan();

  // Hiding the camera layer in the worship part is enough to make its picture another one.
  perform(SceneOperation{
      SceneOperation::SeeCase{LayerID("worship-cam"), StackID::scene(SceneID("worship")), false}});
  EXPECT_FALSE(sunday->looksRight(scene("worship")));
  EXPECT_EQ(sunday->plan(), marked) << "the plan itself is unchanged";

  sunday->setLooksRight(scene("worship"), true);
  sunday->setLooksRight(scene("worship"), false);
  EXPECT_FALSE(sunday->plan().looksRight.contains("worship"));
}

SceneOperation renaming(const std::string& scene, const std::string& to) {
  return {SceneOperation::RenameSceneCase{SceneID(scene), to}};
}

// An operation that changes nothing counts as done, so the list goes on and the message is
// cleared. The refused one is counted in sent as well: in the last case notices and nowhere are
// sent, and worship never is.
TEST_F(SundayActionsTest, PerformSendsUntilARealRefusalAndClearsTheMessageOnlyWhenAllWent) {
  struct Case {
    const char* name;
    std::vector<SceneOperation> operations;
    bool performed;
    std::size_t sent;
    std::vector<std::string> namesAfter;  // worship, sermon, notices
  };
  // Each case starts from the show the one before left.
  const std::vector<Case> cases = {
      {"none", {}, true, 0, {"worship", "sermon", "notices"}},
      {"the last changes nothing",
       {renaming("sermon", "Word"), renaming("sermon", "Word")},
       true,
       2,
       {"worship", "Word", "notices"}},
      {"a refusal stops the list",
       {renaming("notices", "News"), renaming("nowhere", "Lost"), renaming("worship", "Praise")},
       false,
       2,
       {"worship", "Word", "News"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // Some text must be there beforehand, or a cleared message could not be told from one that was
    // never set.
    said = "before";
    EXPECT_EQ(sunday->perform(c.operations), c.performed);
    EXPECT_EQ(sent.size(), c.sent);
    if (c.performed) {
      EXPECT_EQ(said, std::nullopt);
    } else {
      EXPECT_EQ(said, std::string(SceneCore::sentence(Refusal::notFound)))
          << "the send shows the refusal";
    }
    EXPECT_EQ((std::vector<std::string>{scene("worship").name, scene("sermon").name,
                                        scene("notices").name}),
              c.namesAfter);
  }
}

// Two things must hold together: a run is open, and its id equals the one kept. The steps break
// them one at a time, with no id, with another id, and with the run ended.
TEST_F(SundayActionsTest, APrivateTestIsOnlyTheOpenRunWhoseIdWasKept) {
  launch();
  EXPECT_FALSE(sunday->isTestingPrivately());
  ASSERT_EQ(runner->goLive({"Private test", true, {}, {}, true}), std::nullopt);
  EXPECT_FALSE(sunday->isTestingPrivately()) << "no id kept";
  sunday->setPrivateRun(runner->run()->id);
  EXPECT_TRUE(sunday->isTestingPrivately());
  sunday->setPrivateRun("another run");
  EXPECT_FALSE(sunday->isTestingPrivately());
  sunday->setPrivateRun(runner->run()->id);
  runner->end();
  EXPECT_FALSE(sunday->isTestingPrivately()) << "the run closed, its id still kept";
}

}  // namespace
