/*
 * Checks what sunday->facts() reports about destinations, recording room, pictures and content,
 * and how connection tests and private tests begin and end. A case changes the session, the key
 * store or the plan, then asks for the facts again and compares. Connection tests run in the
 * background: testConnect puts an id into testing(), and the answer shows as that destination's
 * probe once the id has left, so a case must wait before reading it. Addresses used for real
 * connections are on the loopback interface, which keeps the outcome independent of any network.
 * Private tests run against the fixture's own clock, moved by main.advance, so thirty seconds pass
 * without waiting.
 */
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <chrono>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Stream/RTMPPublisher.h"
#include "Studio/Setup/SundayActionsFixture.h"
#include "Support/Eventually.h"
#include "Support/SilentServer.h"

namespace {

using namespace SundayActionsFixtures;
using OutputKit::ProbeResult;
using OutputKit::RTMPPublisher;
using Studio::CheckFacts;
using Studio::SavedDestination;

// A closed port on this computer: every test of it answers at once that nothing was reached.
const Platform::Url closedPort("rtmp://127.0.0.1:1/live");

class CheckFactsTest : public SundayActionsTest {
 protected:
  // With no key given, the destination is still added with a placeholder key, which is then taken
  // out of the key store. That gives a saved destination whose key is missing. A failed ASSERT in
  // a helper like this one returns from the helper only; the calling test goes on.
  void addServer(const std::string& id, const std::optional<std::string>& key,
                 Platform::Url address = closedPort) {
    ASSERT_EQ(session->add(SavedDestination(id, SavedDestination::Kind::custom, "Server " + id,
                                            std::move(address)),
                           key.value_or("removed below")),
              std::nullopt);
    if (!key) {
      ASSERT_TRUE(keys.remove(id));
    }
  }
  // Asks for the facts anew at each call, so two calls around a change show its effect. An unknown
  // id records a failure and yields an empty destination, which lets the test run on to its other
  // checks.
  CheckFacts::Destination fact(const std::string& id) const {
    for (const CheckFacts::Destination& destination : sunday->facts().destinations) {
      if (destination.id == id) return destination;
    }
    ADD_FAILURE() << "no destination " << id;
    return {};
  }
  // Waits for every test at once. It would not do where one of them hangs, because the set stays
  // filled until the last has ended.
  void waitForTests() {
    ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return sunday->testing().empty(); }));
  }
};

// An answer is matched with the present key and address when the facts are read. Changing either
// hides the answer without discarding it.
TEST_F(CheckFactsTest, ATestAnswerSpeaksOnlyForTheKeyAndAddressItTried) {
  addServer("a", "first-key");
  EXPECT_FALSE(fact("a").probe) << "untested";
  sunday->testConnect("a");
  EXPECT_TRUE(fact("a").testing);
  waitForTests();
  ASSERT_TRUE(fact("a").probe);
  EXPECT_EQ(fact("a").probe->result, ProbeResult::unreachable);
  EXPECT_FALSE(fact("a").testing);

  ASSERT_EQ(session->replaceKey("a", "second-key"), std::nullopt);
  EXPECT_FALSE(fact("a").probe) << "a replaced key has not been tested";
  // No new test runs here, so a probe that shows again can only be the answer from the first key,
  // kept all along.
  ASSERT_EQ(session->replaceKey("a", "first-key"), std::nullopt);
  EXPECT_TRUE(fact("a").probe) << "the tested key is back";

  ASSERT_EQ(session->update(SavedDestination("a", SavedDestination::Kind::custom, "Renamed",
                                             closedPort)),
            std::nullopt);
  EXPECT_TRUE(fact("a").probe) << "a new name tests nothing new";
  ASSERT_EQ(session->update(SavedDestination("a", SavedDestination::Kind::custom, "Renamed",
                                             Platform::Url("rtmp://127.0.0.1:2/live"))),
            std::nullopt);
  EXPECT_FALSE(fact("a").probe) << "another address has not been tested";
}

// The destination starts without a key, and the test of it answers noKey without a connection
// being the issue.
TEST_F(CheckFactsTest, HasKeyIsReadAtEveryCallAndANoKeyAnswerDoesNotHideAKey) {
  addServer("a", std::nullopt);
  EXPECT_FALSE(fact("a").hasKey);
  sunday->testConnect("a");
  waitForTests();
  ASSERT_TRUE(fact("a").probe);
  EXPECT_EQ(fact("a").probe->result, ProbeResult::noKey);
  // The key goes straight into the store, past the session, so nothing announces the change.
  // hasKey can turn true only if the store is read again.
  ASSERT_TRUE(keys.save("typed-later", "a"));
  EXPECT_TRUE(fact("a").hasKey);
  EXPECT_FALSE(fact("a").probe) << "the test did not try this key";
  EXPECT_EQ(sunday->sessionDestinations(),
            (std::vector<SundayActions::SessionDestination>{{"Server a", true}}));
}

// Of three destinations, one has no key, one is already being tested and one is free. Only the
// last may start a new test.
TEST_F(CheckFactsTest, CheckAgainTestsOnlyKeyedDestinationsNotAlreadyUnderTest) {
  addServer("keyless", std::nullopt);
  addServer("busy", "key-1");
  addServer("fresh", "key-2");
  sunday->testConnect("busy");
  std::vector<std::set<std::string>> seen;
  // Observed from here on, so the start of the "busy" test above is not among the sets seen.
  const Platform::Observation watching =
      sunday->observeTesting([&](const std::set<std::string>& ids) { seen.push_back(ids); });
  const Platform::Date now = newYork(3, 3, 9, 40);

  sunday->checkAgain(now);

  ASSERT_EQ(seen.size(), 1U) << "one test started";
  // "busy" is in the set because its first test has not been waited for, not because a second one
  // began.
  EXPECT_EQ(seen[0], (std::set<std::string>{"busy", "fresh"}));
  EXPECT_EQ(sunday->checked(), now);
  waitForTests();
  EXPECT_FALSE(fact("keyless").probe);
  EXPECT_TRUE(fact("fresh").probe);
}

// Two tests of one id overlap. The answer to the older one must neither end the testing state nor
// replace the newer answer.
TEST_F(CheckFactsTest, TheNewestTestStartedIsTheOneKept) {
  addServer("a", "old-key");
  sunday->testConnect("a");
  ASSERT_EQ(session->replaceKey("a", "new-key"), std::nullopt);
  sunday->testConnect("a");
  std::vector<std::set<std::string>> seen;
  const Platform::Observation watching =
      sunday->observeTesting([&](const std::set<std::string>& ids) { seen.push_back(ids); });
  waitForTests();
  // The inner braces are one empty set, so this expects exactly one change, from {"a"} to nothing.
  // An older answer that cleared the id early would show as a different sequence.
  EXPECT_EQ(seen, (std::vector<std::set<std::string>>{{}}))
      << "the id stays under test until the newest test ends";
  // An answer to "old-key" would be hidden by now, since the key has been replaced, so a visible
  // probe proves which test it came from.
  ASSERT_TRUE(fact("a").probe) << "the answer kept is the new key's";
  EXPECT_EQ(fact("a").probe->result, ProbeResult::unreachable);
}

// A server that takes the connection and never answers: the test of it hangs until the test
// gives up by itself.
class ATestThatHangs : public CheckFactsTest {
 protected:
  // Starts the test of a destination on the silent server, and lets it reach the server.
  void startHangingTest() {
    addServer("silent", "key-1",
              Platform::Url("rtmp://127.0.0.1:" + std::to_string(silent.port()) + "/live"));
    sunday->testConnect("silent");
    ASSERT_TRUE(TestSupport::eventually([&] { return silent.waiting() == 1; }));
  }

  // Being a member of the derived fixture, the server is built after the base fixture's members
  // and destroyed before them.
  TestSupport::SilentServer silent;
};

TEST_F(ATestThatHangs, HoldsUpNoOtherTest) {
  startHangingTest();
  addServer("closed", "key-2");
  sunday->testConnect("closed");

  // Waits for this one answer and not for an empty testing(), which would last until the silent
  // test gives up.
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return fact("closed").probe.has_value(); }));
  EXPECT_EQ(fact("closed").probe->result, ProbeResult::unreachable);
  EXPECT_EQ(sunday->testing(), (std::set<std::string>{"silent"}))
      << "the answer came while the older test still waited";
  EXPECT_EQ(silent.waiting(), 1);
}

TEST_F(ATestThatHangs, ClosingTheChurchDoesNotWaitForIt) {
  startHangingTest();
  // Closed as the studio closes it, on a thread that stands for the main one, so that a close
  // that waited for the answer is seen without waiting for it: the probe gives up by itself only
  // after a whole phase of its publisher.
  std::future<void> closing = std::async(std::launch::async, [&] { sunday.reset(); });
  // Half a phase is too short for the probe to have given up, so a close that is ready by now did
  // not wait for it. If this fails, the future's destructor still blocks until the close has
  // finished.
  ASSERT_EQ(closing.wait_for(std::chrono::duration<double>(RTMPPublisher::phaseSeconds / 2)),
            std::future_status::ready);
  EXPECT_EQ(silent.waiting(), 1) << "the close came back while the test still hung";
}

TEST_F(CheckFactsTest, UnknownDestinationsAndOnesWithNowhereToConnectAreNotTested) {
  // "Bare" has no address. It gets a key below so that the missing address is the only reason left
  // not to test it.
  session->setDestinations({SavedDestination("bare", SavedDestination::Kind::custom, "Bare")});
  ASSERT_TRUE(keys.save("k", "bare"));
  sunday->testConnect("bare");
  sunday->testConnect("nobody");
  EXPECT_TRUE(sunday->testing().empty());
}

TEST_F(CheckFactsTest, TheRecordingRoomIsTheFolderVolumesFreeSpaceAboveItsReserve) {
  // The pairs sit on both sides of each step: 1080 and 1440 still belong to the lower rate, 1081
  // and 1441 to the next.
  for (const auto& [height, rate] : std::vector<std::pair<int, double>>{
           {720, 2'024'000}, {1080, 2'024'000}, {1081, 3'624'000}, {1440, 3'624'000},
           {1441, 6'024'000}, {4320, 6'024'000}}) {
    EXPECT_EQ(SundayActions::recordingRate(height), rate) << height;
  }
  const std::optional<double> room = sunday->roomSeconds();
  struct statvfs volume {};
  ASSERT_EQ(statvfs(folder.path().c_str(), &volume), 0);
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are turned
  // into double before multiplying, so the product cannot overflow an integer.
  const double free = static_cast<double>(volume.f_bavail) * static_cast<double>(volume.f_frsize);
  const double reserve = static_cast<double>(
      OutputKit::RecordingPlan::reserve(folder.path() / "Recordings"));
  ASSERT_TRUE(room);
  // The rate is in bytes per second, so bytes above the reserve divided by it give seconds, and a
  // volume below its reserve gives 0. The tolerance of 50 seconds is 50 × 2'024'000, about 101
  // million bytes.
  EXPECT_NEAR(*room, std::max(0.0, (free - reserve) / 2'024'000), 50) << "within 100 MB";
  // Read again: the volume's free space moves with whatever else writes to it meanwhile.
  const std::optional<double> inFacts = sunday->facts().roomSeconds;
  ASSERT_TRUE(inFacts) << "no recorder runs";
  EXPECT_NEAR(*inFacts, *room, 50) << "no recorder runs";
}

TEST_F(CheckFactsTest, PicturesCountPluggedUnlessTheyHaveNoSignalOrFailed) {
  const CheckFacts facts = sunday->facts();
  std::vector<std::string> names;
  for (const CheckFacts::Picture& picture : facts.pictures) {
    names.push_back(picture.name);
    EXPECT_FALSE(picture.isSwitcher);
  }
  // Without this, an empty list would pass the loop above unchecked.
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(facts.scenesMissing, std::vector<std::string>{})
      << "inputs not running count as plugged";
  EXPECT_FALSE(facts.recordsOnly);
  EXPECT_FALSE(facts.isRecording);
  EXPECT_EQ(facts.canvas, runner->engine().renderer().canvas());
}

TEST_F(CheckFactsTest, ContentFactsComeFromTheFirstPartThatShowsThem) {
  CheckFacts facts = sunday->facts();
  EXPECT_EQ(facts.slides, 3) << "the typed show's sermon part has three slides";
  ASSERT_TRUE(facts.musicBedTracks) << "the order of service has parts";
  // Counted here from the sound page itself, so the expected number follows the fixture's show.
  std::int64_t beds = 0;
  for (const auto& [id, source] : controller().sound().sources) {
    if (source.kind == SceneCore::SoundPage::Kind::musicBed) ++beds;
  }
  EXPECT_EQ(*facts.musicBedTracks, beds);

  sunday->edit([](SundayPlan& plan) { plan.start = SundayPlan::Start{1, 10, 30}; });
  // The facts must be fetched again, because the copy taken at the top does not follow the plan.
  EXPECT_EQ(sunday->facts().start, (SundayPlan::Start{1, 10, 30}));
}

TEST_F(CheckFactsTest, APrivateTestRecordsForItsTimeThenSaysSo) {
  launch();
  sunday->testPrivately(30);
  ASSERT_TRUE(runner->run());
  EXPECT_TRUE(sunday->isTestingPrivately());
  EXPECT_TRUE(runner->recorder());
  EXPECT_FALSE(runner->streamOutput());
  // One second short of the thirty asked for, the test must still be running; the next second ends
  // it.
  main.advance(29);
  EXPECT_TRUE(sunday->isTestingPrivately());
  main.advance(1);
  EXPECT_EQ(said, SundayActions::privateTestRecorded);
  // The sentence comes at the thirtieth second, but the run takes a while longer to end, hence the
  // wait.
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return !runner->run(); }));
  EXPECT_FALSE(sunday->isTestingPrivately());
}

TEST_F(CheckFactsTest, APrivateTestEndedByTheOperatorEndsWithoutAWord) {
  launch();
  sunday->testPrivately(30);
  main.advance(10);
  session->end();
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return !runner->run(); }));
  EXPECT_FALSE(sunday->isTestingPrivately());
  said = std::nullopt;
  // This brings the clock to 40 seconds, past the 30 at which the test would have ended by itself.
  // A timer left over from it would speak here.
  main.advance(30);
  EXPECT_EQ(said, std::nullopt);
}

TEST_F(CheckFactsTest, APrivateTestIsRefusedWhileLiveOrWhenTheRunnerRefuses) {
  // Nothing has been launched yet, so the runner refuses. This half must come before launch().
  sunday->testPrivately(30);
  ASSERT_TRUE(said);
  EXPECT_NE(said, SundayActions::alreadyOnAir) << "the runner's own refusal, passed on";
  EXPECT_FALSE(runner->run());
  EXPECT_FALSE(sunday->isTestingPrivately());

  launch();
  ASSERT_EQ(session->goLiveAtOnce("Sunday", true, {}, false), std::nullopt);
  sunday->testPrivately(30);
  EXPECT_EQ(said, SundayActions::alreadyOnAir);
  EXPECT_FALSE(sunday->isTestingPrivately());
}

}  // namespace
