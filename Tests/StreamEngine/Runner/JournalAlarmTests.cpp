#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunnerFixtures.h"
#include "StreamBase/DurableWrite.h"

namespace {

using namespace RunnerFixtures;

// The "journal not written" notes of the open run's log.
std::vector<std::string> journalNotes(const std::vector<Json>& lines) {
  std::vector<std::string> notes;
  for (const Json& line : lines) {
    if (line["kind"] != "note" || !line["value"].contains("service")) continue;
    const std::string service = line["value"]["service"];
    if (service.starts_with("journal not written: ")) notes.push_back(service);
  }
  return notes;
}

class JournalAlarmTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    launch();
  }

  // A folder where the journal's new text would go makes every write of it fail, as a full or
  // failing disk would.
  void blockJournal() const {
    std::filesystem::create_directories(StreamBase::DurableWrite::temporaryPath(place.journal));
  }
  void unblockJournal() const {
    std::filesystem::remove(StreamBase::DurableWrite::temporaryPath(place.journal));
  }

  // One tick of the run, after which the journal's write and its outcome have come back.
  void tick() {
    main.advance(1);
    runner->recovery().journal().waitForWrites();
    main.runUntilIdle();
  }
};

// A journal that cannot be written puts the service's carry-on at risk without stopping it: the
// readings tell why while the writes fail, the log notes it once for the whole spell, and the
// next success clears it.
TEST_F(JournalAlarmTest, AJournalThatCannotBeWrittenIsReadAndNotedOncePerSpell) {
  blockJournal();
  ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt);
  runner->recovery().journal().waitForWrites();
  main.runUntilIdle();
  const std::optional<std::string> problem = runner->readings().journalProblem;
  ASSERT_TRUE(problem.has_value());
  EXPECT_FALSE(problem->empty());
  for (int second = 0; second < 5; ++second) tick();
  EXPECT_EQ(runner->readings().journalProblem, problem);
  EXPECT_EQ(journalNotes(openLog()),
            std::vector<std::string>{"journal not written: " + *problem});
  EXPECT_FALSE(std::filesystem::exists(place.journal));

  unblockJournal();
  tick();
  EXPECT_EQ(runner->readings().journalProblem, std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(place.journal));

  // A new spell after a success is noted again, once. The entry must change to be written.
  blockJournal();
  (void)runner->controller().send(ProgramFixtures::putInNext("sermon"), std::nullopt);
  (void)runner->controller().send(ProgramFixtures::take(SceneCore::SceneTransition::cut()),
                                  std::nullopt);
  for (int second = 0; second < 3; ++second) tick();
  EXPECT_EQ(runner->readings().journalProblem, problem);
  EXPECT_EQ(journalNotes(openLog()).size(), 2u);

  // The alarm belongs to the run: ending it clears it.
  runner->end();
  ASSERT_TRUE(eventually(main, [&] { return !runner->recorder() && !runner->streamOutput(); }));
  EXPECT_EQ(runner->readings().journalProblem, std::nullopt);
  unblockJournal();
}

}  // namespace
