/*
 * Changes the configuration of an input while it is on Live and checks that three views of it stay
 * in step: the engine's source registry, the program's own revision count and the plans that say
 * what is drawn. Each test begins with camera A on Live at revision 0. A change raises the
 * registry and the program together, while Live goes on drawing the old revision until a take
 * brings in the new one. Captured log faults show when the two counts have parted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFixtures.h"
#include "Support/LogCapture.h"

namespace {

using namespace RunnerFixtures;
using ProgramFixtures::putInNext;
using ProgramFixtures::take;
using SceneCore::SceneTransition;

int faults(const TestSupport::LogCapture& log) {
  int count = 0;
  for (const auto& record : log.records()) {
    if (record.level == Platform::LogLevel::fault) ++count;
  }
  return count;
}

// Revisions start at 0, so a source missing from the registry is given as -1 to keep it apart from
// one never changed.
std::int64_t registryRevision(const StreamEngine::StreamEngine& engine, const std::string& id) {
  for (const auto& entry : engine.sources().entries()) {
    if (entry.id == SourceID(id)) return entry.revision;
  }
  return -1;
}

// The key holds the revision as well as the id, so camera A at revision 0 and at revision 1 are
// different draws here.
bool livePlanDraws(const StreamEngine::StreamEngine& engine, const InputKey& key) {
  for (const auto& draw : engine.plans().live.draws) {
    if (draw.source == StreamBase::DrawSource(key)) return true;
  }
  return false;
}

class ChangesOnAirTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    launch();
    // Camera A is on Live in the worship scene.
    send(putInNext("worship"));
    send(take(SceneTransition::cut()));
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without camera
    // A on Live.
    ASSERT_TRUE(livePlanDraws(*engine, camA));
  }

  // The answer is dropped, so a refused operation shows only in the checks that follow. Running
  // the loop until idle lets the plans catch up before the test reads them.
  void send(const SceneCore::ProgramOperation& operation) {
    (void)runner->controller().send(operation, std::nullopt);
    main.runUntilIdle();
  }
  // An id the program does not know also gives 0, so 0 alone does not prove that the source
  // exists.
  std::int64_t coreRevision(const std::string& id) const {
    return runner->controller().state().currentRevision(SourceID(id));
  }

  // As a member it is built before SetUp runs, so faults logged during launch and the first take
  // are captured too.
  const TestSupport::LogCapture log;
};

TEST_F(ChangesOnAirTest, AnUnknownSourceIsRefusedAndNothingChanges) {
  // A copy of the whole registry, so the later comparison covers every source and not only the one
  // asked for.
  const auto before = engine->sources();
  const auto refused = runner->change(SourceID("gone"), camera("video9"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->sentence, "This input is not in the list any more.");
  EXPECT_EQ(engine->sources(), before);
  EXPECT_EQ(coreRevision("gone"), 0);
}

TEST_F(ChangesOnAirTest, TheOldRevisionStaysOnLiveUntilThePlansNameTheNew) {
  // Starting a run opens the log that is searched for the operation at the end of the test.
  ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt);
  ASSERT_EQ(runner->change(SourceID("camA"), camera("video7")), std::nullopt);
  main.runUntilIdle();
  const InputKey camA1(SourceID("camA"), 1);
  EXPECT_EQ(registryRevision(*engine, "camA"), 1);
  EXPECT_EQ(coreRevision("camA"), 1);
  EXPECT_TRUE(livePlanDraws(*engine, camA)) << "Live keeps what was taken";
  EXPECT_FALSE(maker->newest(camA)->stopped);

  // Notices shows camera A as well, but takes it at the revision current now. After the cut no
  // plan names revision 0, and only then is the old input stopped.
  send(putInNext("notices"));
  send(take(SceneTransition::cut()));
  EXPECT_TRUE(livePlanDraws(*engine, camA1));
  ASSERT_NE(maker->newest(camA1), nullptr);
  EXPECT_TRUE(maker->newest(camA1)->started);
  EXPECT_TRUE(maker->newest(camA)->stopped) << "no plan needs the old revision";
  EXPECT_EQ(faults(log), 0);

  const std::vector<Json> lines = openLog();
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const Json& line) {
    return line["kind"] == "operation" &&
           line["value"].dump().find("inputChanged") != std::string::npos;
  });
  EXPECT_TRUE(logged);
}

TEST_F(ChangesOnAirTest, ASourceFadingBetweenItsTwoRevisionsIsRefusedUntilTheFadeEnds) {
  ASSERT_EQ(runner->change(SourceID("camA"), camera("video7")), std::nullopt);
  // Notices shows camera A too, at its new revision: the fade has both on air.
  send(putInNext("notices"));
  // Sending does not move the clock on, so the two-second fade is still under way when the next
  // change is asked for.
  send(take(SceneTransition::fade(2)));
  const auto refused = runner->change(SourceID("camA"), camera("video8"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->sentence,
            "camA is fading between two versions. Change it once the fade has finished.");
  // The refusal comes before either count moves: both stay at 1, the result of the first change.
  EXPECT_EQ(registryRevision(*engine, "camA"), 1);
  EXPECT_EQ(coreRevision("camA"), 1);

  // Three seconds outlast the two-second fade, leaving one revision on air, and the same change
  // now takes both counts from 1 to 2.
  main.advance(3);
  EXPECT_EQ(runner->change(SourceID("camA"), camera("video8")), std::nullopt);
  EXPECT_EQ(registryRevision(*engine, "camA"), 2);
  EXPECT_EQ(coreRevision("camA"), 2);
  EXPECT_EQ(faults(log), 0);
}

// The same configuration again gives the registry no new revision; raising the program's
// would have the plans name a revision the registry does not hold, and the input would drop
// off air.
TEST_F(ChangesOnAirTest, AnEqualConfigurationSendsNothingAndStaysOnAir) {
  // The run opens after the operations sent in SetUp, so its log holds none of them and any
  // operation found in it would come from the change below.
  ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt);
  const auto input = maker->newest(camA);
  ASSERT_EQ(runner->change(SourceID("camA"), camera("video0")), std::nullopt);
  main.runUntilIdle();
  EXPECT_EQ(registryRevision(*engine, "camA"), 0);
  EXPECT_EQ(coreRevision("camA"), 0);
  EXPECT_TRUE(livePlanDraws(*engine, camA));
  // The same input object, not an equal one: the camera was neither replaced nor started again.
  EXPECT_EQ(maker->newest(camA), input);
  EXPECT_FALSE(input->stopped);
  EXPECT_EQ(faults(log), 0);
  const std::vector<Json> lines = openLog();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const Json& line) {
    return line["kind"] == "operation";
  })) << "no inputChanged was sent";
}

TEST_F(ChangesOnAirTest, ARegistryAndAProgramThatDisagreeAreLoggedAsAFaultAndTheChangeStands) {
  // The engine's registry moved on without the program hearing of it.
  InputKit::SourceRegistry moved = engine->sources();
  // The change is made on a copy and handed to the engine directly, past the runner. The registry
  // is then at 1 and the program still at 0.
  ASSERT_TRUE(moved.change(SourceID("camA"), camera("video5"), {}).has_value());
  engine->setSources(moved);
  main.runUntilIdle();
  // Both counts go up by one from unequal starts, to 2 and 1. The runner still accepts the change
  // and reports the gap in the log alone.
  ASSERT_EQ(runner->change(SourceID("camA"), camera("video6")), std::nullopt);
  EXPECT_EQ(registryRevision(*engine, "camA"), 2);
  EXPECT_EQ(coreRevision("camA"), 1);
  std::vector<std::string> lines;
  for (const auto& record : log.records()) {
    if (record.level == Platform::LogLevel::fault)
      lines.push_back(record.category + ": " + record.message);
  }
  // The whole list is compared, so a second fault would fail the test as surely as a missing one.
  EXPECT_EQ(lines, std::vector<std::string>{
                       "StreamEngine: input camA: registry revision 2 but the core has 1"});
}

TEST_F(ChangesOnAirTest, SoundSettingsWithoutAWeekReachTheEngineAndAreSavedNowhere) {
  SoundKit::SoundSettings settings{StreamBase::Gain(0.5f), {}};
  settings.sources.emplace(SourceID("mic"),
                           SoundKit::SoundSettings::Source{120, true, false, true});
  runner->setSoundSettings(settings);
  EXPECT_EQ(engine->soundSettings(), settings);
  // The whole test folder is checked, so a file saved under any name would be noticed.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
