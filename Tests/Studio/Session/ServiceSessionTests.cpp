/*
 * Drives a ServiceSession over the fixture's launched runner: going live and being refused, moving
 * to the next service, ending, the end and quit questions, the upload check, and the list of
 * destinations with their keys. Results are read back from the session, the runner, the defaults,
 * the key store and the collected usage events. The outcome of ending a running service, or of an
 * upload check that measures, is waited for on the main loop, so a test runs that loop with
 * endAndWait, eventually or runUntilIdle before it looks.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "Studio/Session/Destinations.h"
#include "Support/LogCapture.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace SessionFixtures;
using OutputKit::OutputSize;
using Outcome = Event::GoLiveOutcome;

// Adds two views of the destination ids to the session fixture: those the running stream output
// reports and those the runner has been handed. They differ, as a run streams only to the chosen
// ones.
class ServiceSessionTest : public SessionTest {
 protected:
  // The ids the running stream output was given, in its order.
  std::vector<std::string> streamedIds() const {
    std::vector<std::string> ids;
    // There is no stream output when nothing is streamed, and that reads as an empty list.
    if (!runner->streamOutput()) return ids;
    for (const auto& row : runner->streamOutput()->status().destinations) ids.push_back(row.id);
    return ids;
  }
  std::vector<std::string> runnerIds() const {
    std::vector<std::string> ids;
    for (const auto& service : runner->destinations) ids.push_back(service.id);
    return ids;
  }
};

TEST_F(ServiceSessionTest, RunNamesFallBackOnlyWhenEmpty) {
  struct Case {
    std::string given;
    std::string next;
    std::string opened;
    std::string followed;
  };
  // Only the empty name is replaced, and differently for the first and the following service. Two
  // spaces count as a name and are kept untrimmed.
  for (const Case& each : std::vector<Case>{{"", "", "Service", "Next service"},
                                            {"  ", "  ", "  ", "  "},
                                            {"Morning", "Evening", "Morning", "Evening"}}) {
    SCOPED_TRACE("\"" + each.given + "\"");
    ASSERT_EQ(session->goLive(each.given, true, {}, false, false), std::nullopt);
    EXPECT_EQ(session->run()->name, each.opened);
    session->nextService(each.next);
    EXPECT_EQ(session->run()->name, each.followed);
    endAndWait();
  }
}

// Saved: a first-platform destination on a server of its own (up to 4K), a second-platform one
// (1080p at most), a custom one (up to 4K) and a custom one without an address; one id is
// unknown. The chosen destinations that can be streamed to go, in saved order, each with its
// offered size as its ceiling, capped at 1080p unless sizes above it are allowed.
TEST_F(ServiceSessionTest, CeilingsFollowTheOfferAndTheAbove1080Choice) {
  // The saved order is own, yt, fb, while the set of chosen ids below sorts as bare, fb, nowhere,
  // own, yt. The order checked in the loop can therefore only come from this list.
  session->setDestinations({silentAt("own", Kind::custom, "rtmp"),
                            silentAt("yt", Kind::youTube, "rtmps"),
                            silentAt("fb", Kind::facebook, "rtmps"),
                            SavedDestination("bare", Kind::custom)});
  // A figure this large leaves room for every destination's largest size, so the ceilings below
  // come from the destinations and the above-1080p choice alone. It has to be in place before
  // going live.
  measured(1'000'000'000);
  const std::set<std::string> chosen{"yt", "fb", "own", "bare", "nowhere"};
  struct Case {
    bool above1080;
    std::map<std::string, OutputSize> ceilings;
  };
  for (const Case& each : std::vector<Case>{
           {false, {{"own", OutputSize::p1080}, {"yt", OutputSize::p1080}, {"fb", OutputSize::p1080}}},
           {true, {{"own", OutputSize::p2160}, {"yt", OutputSize::p2160}, {"fb", OutputSize::p1080}}}}) {
    SCOPED_TRACE(each.above1080);
    // The pass before left its start and end events behind, and the comparison below is with the
    // whole list.
    events.clear();
    ASSERT_EQ(session->goLive("Sunday", false, chosen, each.above1080, false), std::nullopt);
    EXPECT_EQ(runner->ceilings(), each.ceilings);
    EXPECT_EQ(streamedIds(), (std::vector<std::string>{"own", "yt", "fb"}));
    // Five ids were chosen but 3 are counted: bare has no address and nowhere is not saved, and
    // neither stops the other three from going live.
    EXPECT_EQ(events, std::vector<Event>{Event::goLive(Outcome::started, false, 3)});
    endAndWait();
  }
}

TEST_F(ServiceSessionTest, RefusalsComeBackWithTheirUsageEvent) {
  ASSERT_EQ(session->add(SavedDestination("bare", Kind::custom), "k"), ServiceSession::typeTheAddress);
  // add turns this destination away, but setDestinations takes the list as given. That is how
  // going live can meet a saved destination that cannot be streamed to.
  session->setDestinations({SavedDestination("bare", Kind::custom)});
  // Nothing left to stream to, and no recording.
  EXPECT_EQ(session->goLive("Sunday", false, {"bare", "nowhere"}, false, false),
            "Choose where to stream, or record.");
  EXPECT_FALSE(session->isLive());
  ASSERT_EQ(session->goLive("Sunday", true, {}, false, false), std::nullopt);
  EXPECT_EQ(session->goLive("Again", true, {}, false, false), "The service is already live.");
  // The flag in each event is the recording asked for, even when refused, so the third event
  // carries true. The refused add leaves no event of its own.
  EXPECT_EQ(events, (std::vector<Event>{Event::goLive(Outcome::refused, false, 0),
                                        Event::goLive(Outcome::started, true, 0),
                                        Event::goLive(Outcome::refused, true, 0)}));
}

TEST_F(ServiceSessionTest, ThePrivateTestIsAPrivateRunOnlyWithoutDestinations) {
  // The destination is saved but not chosen for the private run, so having one in the list does
  // not make the run public.
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), std::nullopt);
  ASSERT_EQ(session->goLive("Private test", true, {}, false, true), std::nullopt);
  EXPECT_TRUE(runner->isPrivateRun());
  endAndWait();
  ASSERT_EQ(session->goLiveAtOnce("Sunday", true, {"own"}, false), std::nullopt);
  EXPECT_FALSE(runner->isPrivateRun());
}

TEST_F(ServiceSessionTest, TheNextServiceAtOnceDoesNothingWhenNotLive) {
  // With nothing live the call neither opens a run nor adds a closed one. Once Morning is live,
  // the same call closes it and opens Evening in its place, which leaves exactly one closed run.
  session->nextServiceAtOnce("Evening");
  EXPECT_FALSE(session->isLive());
  EXPECT_TRUE(runner->closed().empty());
  ASSERT_EQ(session->goLive("Morning", true, {}, false, false), std::nullopt);
  session->nextServiceAtOnce("Evening");
  EXPECT_EQ(session->run()->name, "Evening");
  ASSERT_EQ(runner->closed().size(), 1u);
  EXPECT_EQ(runner->closed()[0].name, "Morning");
}

TEST_F(ServiceSessionTest, EndingWithNothingLiveRunsTheCompletionAtOnceAndIsStillReported) {
  bool done = false;
  session->end([&] { done = true; });
  // The main loop has not been run since the call, so the completion must have been called from
  // inside end itself.
  EXPECT_TRUE(done);
  EXPECT_EQ(events, std::vector<Event>{Event::serviceEnded()});
}

TEST_F(ServiceSessionTest, EndingRunsTheCompletionOnceTheOutputsHaveStopped) {
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), std::nullopt);
  ASSERT_EQ(session->goLive("Sunday", true, {"own"}, false, false), std::nullopt);
  // Both outputs are fetched while the run is open, so the completion can ask the very ones that
  // were running.
  const auto recorder = runner->recorder();
  const auto stream = runner->streamOutput();
  bool stoppedFirst = false;
  bool done = false;
  session->end([&] {
    // Read inside the completion, not after it: outputs that stopped a little later would
    // otherwise pass unnoticed.
    stoppedFirst = recorder->status().phase == OutputKit::Recorder::Phase::idle &&
                   !stream->status().live;
    done = true;
  });
  EXPECT_FALSE(session->isLive()) << "the run closes at once";
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return done; }));
  EXPECT_TRUE(stoppedFirst);
  EXPECT_EQ(events.back(), Event::serviceEnded());
}

TEST_F(ServiceSessionTest, TheReadingsFollowTheRunner) {
  EXPECT_TRUE(session->isReady());
  EXPECT_EQ(session->liveSeconds(wall()), std::nullopt);
  EXPECT_EQ(session->recordingSeconds(), std::nullopt);
  EXPECT_EQ(session->recordingProblem(), std::nullopt);
  EXPECT_TRUE(session->streamStates().empty());
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), std::nullopt);
  ASSERT_EQ(session->goLive("Sunday", true, {"own"}, false, false), std::nullopt);
  main.advance(2);
  ASSERT_TRUE(session->liveSeconds(wall()));
  // The main clock moved 2 seconds since the start and the time asked about lies 5 seconds further
  // on, which makes 7.
  EXPECT_NEAR(*session->liveSeconds(wall().advanced(5)), 7, 1e-6);
  // A recording that runs reads 0 here although the clock moved 2 seconds, so this is not the age
  // of the run. Having no recording is told apart as nullopt.
  EXPECT_EQ(session->recordingSeconds(), 0);
  const auto states = session->streamStates();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states.at("own").name, "Dest own");
}

// The End sheet's title and the quit question by what runs: a stream, a recording, both,
// nothing.
TEST_F(ServiceSessionTest, EndAndQuitQuestionsByWhatRuns) {
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), std::nullopt);
  struct Case {
    const char* what;
    bool stream;
    bool record;
    std::string end;
    // The question expected even when the first argument is true, which with nothing live or being
    // sent means quitting without a question.
    std::optional<std::string> quitWithoutAsking;
  };
  for (const Case& each : std::vector<Case>{
           {"both", true, true, "End the stream? Recording stops too.", "You are live. Quit anyway?"},
           {"stream", true, false, "End the stream?", "You are live. Quit anyway?"},
           {"recording", false, true, "Stop recording and end the service?",
            "You are recording. Quit anyway?"}}) {
    SCOPED_TRACE(each.what);
    // Both branches name the set type because a bare braced list cannot stand in a conditional
    // expression.
    ASSERT_EQ(session->goLive("Sunday", each.record, each.stream ? std::set<std::string>{"own"}
                                                                  : std::set<std::string>{},
                              false, false),
              std::nullopt);
    EXPECT_EQ(session->isStreaming(), each.stream);
    EXPECT_EQ(session->isRecording(), each.record);
    EXPECT_EQ(session->endQuestion(), each.end);
    EXPECT_EQ(session->quitQuestion(true, false), each.quitWithoutAsking);
    // While live, the question about the run is asked even if a sermon is being sent as well.
    EXPECT_EQ(session->quitQuestion(false, true), each.quitWithoutAsking) << "over sending";
    // A refusal needs both the argument and a live run: it goes away with false here, and with
    // true once the service has ended.
    EXPECT_TRUE(session->quitRefused(true));
    EXPECT_FALSE(session->quitRefused(false));
    endAndWait();
  }
  // From here on nothing runs, as each pass ended its service. The same calls now give the idle
  // answers.
  EXPECT_EQ(session->endQuestion(), "End the service?");
  EXPECT_FALSE(session->quitRefused(true));
  EXPECT_EQ(session->quitQuestion(true, false), std::nullopt);
  EXPECT_EQ(session->quitQuestion(false, false), "Quit Tessary?");
  EXPECT_EQ(session->quitQuestion(true, true), "Your sermon is still being sent. Quit anyway?");
}

TEST(ServiceSessionQuestions, IdleQuitQuestion) {
  struct Case {
    bool dontAsk;
    bool sending;
    std::optional<std::string> asked;
  };
  // Quitting goes unasked in one case only: questions are turned off and nothing is being sent. A
  // sermon on its way is asked about whatever the first flag says.
  for (const Case& each : std::vector<Case>{
           {false, false, "Quit Tessary?"},
           {true, false, std::nullopt},
           {false, true, "Your sermon is still being sent. Quit anyway?"},
           {true, true, "Your sermon is still being sent. Quit anyway?"}}) {
    EXPECT_EQ(ServiceSession::idleQuitQuestion(each.dontAsk, each.sending), each.asked)
        << each.dontAsk << each.sending;
  }
}

TEST_F(ServiceSessionTest, OfferedAbove1080NamesTheLargestOfferedSize) {
  for (const SavedDestination& each :
       {silentAt("own", Kind::custom, "rtmp"), silentAt("fb", Kind::facebook, "rtmps")}) {
    ASSERT_EQ(session->add(each, "k"), std::nullopt);
  }
  EXPECT_EQ(session->offeredAbove1080({"own"}), std::nullopt) << "the internet is not checked";
  measured(1'000'000'000);
  // The answer is the largest size among the chosen destinations: own can take 4K, fb stops at
  // 1080p. With fb alone nothing lies above 1080p, so the answer is nullopt.
  EXPECT_EQ(session->offeredAbove1080({"own", "fb"}), "4K");
  EXPECT_EQ(session->offeredAbove1080({"fb"}), std::nullopt);
  EXPECT_EQ(session->offeredAbove1080({}), std::nullopt);
  // Enough for 2K and 1080p, not for 4K.
  measured((OutputKit::StreamChoice::needs(OutputSize::p1440) +
            OutputKit::StreamChoice::needs(OutputSize::p1080)) *
           10 / 7 + 1000);
  // Seven tenths of the measured figure come to just over what 1440p and 1080p need together, the
  // added 1000 making up for the integer division. So own steps down from 4K while fb keeps its
  // 1080p.
  EXPECT_EQ(session->offer({"own", "fb"}).sizes,
            (std::map<std::string, OutputSize>{{"own", OutputSize::p1440}, {"fb", OutputSize::p1080}}));
  EXPECT_EQ(session->offeredAbove1080({"own", "fb"}), "2K");
}

// Without the upload tool on the path the check answers nothing, and the offer says the
// internet was not checked.
TEST_F(ServiceSessionTest, WithoutTheUploadToolTheInternetIsNotChecked) {
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), std::nullopt);
  // With an empty folder as the whole PATH, no program can be found by its name. The folder is
  // declared first so that it outlives the variable that points to it.
  const TestSupport::TemporaryFolder empty;
  const TestSupport::ScopedVariables path({{"PATH", empty.path().string()}});
  std::vector<bool> checking;
  const auto watched = session->observeCheckingInternet([&](bool now) { checking.push_back(now); });
  bool done = false;
  session->checkInternet([&] { done = true; });
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return done; }));
  // Exactly two values: observing does not report the state at that moment, and a check that
  // cannot measure still switches back to false.
  EXPECT_EQ(checking, (std::vector<bool>{true, false}));
  EXPECT_EQ(session->upload(), std::nullopt);
  const std::optional<std::string> sentence = session->offerSentence({"own"});
  ASSERT_TRUE(sentence);
  EXPECT_TRUE(sentence->starts_with("Your internet has not been checked, so ")) << *sentence;
}

TEST_F(ServiceSessionTest, ASecondCheckWhileOneRunsMeasuresNothing) {
  int measurements = 0;
  OutputKit::UploadCheck::Completion pending;
  // The completion is kept instead of called, which holds the first check open until the test
  // answers it.
  session->measureUpload = [&](OutputKit::UploadCheck::Completion done) {
    ++measurements;
    pending = std::move(done);
  };
  int done = 0;
  session->checkInternet([&] { ++done; });
  session->checkInternet([&] { ++done; });
  // Both closures raise the same counter, but the first check is still unanswered, so this 1
  // belongs to the second call.
  EXPECT_EQ(done, 1) << "the second returns at once";
  EXPECT_TRUE(session->checkingInternet());
  pending(40'000'000);
  main.runUntilIdle();
  EXPECT_EQ(measurements, 1);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(session->checkingInternet());
  EXPECT_EQ(session->upload(), 40'000'000);
  // A failed check forgets the last figure.
  session->checkInternet();
  pending(std::nullopt);
  main.runUntilIdle();
  EXPECT_EQ(measurements, 2);
  EXPECT_EQ(session->upload(), std::nullopt);
}

TEST_F(ServiceSessionTest, AddingChecksTheAddressThenTheKeyAndKeepsTheTrimmedKey) {
  struct Case {
    SavedDestination destination;
    std::string key;
    std::optional<std::string> problem;
  };
  const SavedDestination own = silentAt("own", Kind::custom, "rtmp");
  // The first three have a usable key and fail on the address: none at all, a web address, and a
  // plain rtmp one for a kind that demands rtmps. The last two have a good address and a key that
  // is blank or empty.
  for (const Case& each : std::vector<Case>{
           {SavedDestination("bare", Kind::custom), "k", ServiceSession::typeTheAddress},
           {SavedDestination("web", Kind::custom, "Web", Platform::Url("https://example.com/live")),
            "k",
            OutputKit::StreamService::unreadableAddressSentence("Web")},
           {SavedDestination("plain", Kind::youTube, "Plain", Platform::Url("rtmp://example.com/live")),
            "k", "Plain takes secure connections only. Its address starts with rtmps://"},
           {own, " \t\n ", ServiceSession::pasteTheKey},
           {own, "", ServiceSession::pasteTheKey}}) {
    SCOPED_TRACE(each.destination.id + " \"" + each.key + "\"");
    EXPECT_EQ(session->add(each.destination, each.key), each.problem);
    // A refused destination must not leave its key behind in the store.
    EXPECT_EQ(keys.read(each.destination.id), std::nullopt);
  }
  EXPECT_TRUE(session->destinations().empty());
  EXPECT_TRUE(Studio::Destinations::load(defaults).empty());

  // Only the ends are trimmed, so the space inside "live key" stays.
  EXPECT_EQ(session->add(own, "  live key \n"), std::nullopt);
  EXPECT_EQ(keys.read("own"), "live key");
  EXPECT_EQ(session->destinations(), std::vector<SavedDestination>{own});
  EXPECT_EQ(Studio::Destinations::load(defaults), std::vector<SavedDestination>{own});
  EXPECT_TRUE(session->hasKey(own));
  EXPECT_FALSE(session->hasKey(SavedDestination("bare", Kind::custom)));
}

TEST_F(ServiceSessionTest, AKeyTheStoreDoesNotKeepAddsNothing) {
  keys = refusingStore();
  // The session from SetUp was made with the earlier store, so one is made anew over the refusing
  // store.
  session = makeSession();
  EXPECT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "k"), ServiceSession::keyNotKept);
  EXPECT_TRUE(session->destinations().empty());
  EXPECT_TRUE(runner->destinations.empty());
  // Nothing was written at all, not even an empty list.
  EXPECT_EQ(defaults.value(Studio::Destinations::key), std::nullopt);
}

// The runner's destinations are the services of the list in saved order, without those that
// cannot be streamed to, from the session's making on and after every change.
TEST_F(ServiceSessionTest, TheRunnersDestinationsFollowTheList) {
  const SavedDestination bare("bare", Kind::custom);
  // This kind can be streamed to without an address given here, unlike the custom one above, so
  // only bare is left out of the runner's list.
  const SavedDestination yt("yt", Kind::youTube);
  ASSERT_TRUE(Studio::Destinations::save({silentAt("a", Kind::custom, "rtmp"), bare, yt}, defaults));
  // The new session has to pick the list up from the defaults, as it was saved there without going
  // through add.
  session = makeSession();
  EXPECT_EQ(runnerIds(), (std::vector<std::string>{"a", "yt"}));
  EXPECT_EQ(runner->destinations[1], *yt.service());
  ASSERT_EQ(session->add(silentAt("b", Kind::custom, "rtmp"), "k"), std::nullopt);
  EXPECT_EQ(runnerIds(), (std::vector<std::string>{"a", "yt", "b"}));
  // The destination came from the defaults and so has no key yet. One is stored by hand to show
  // that remove deletes it too.
  keys.save("key a", "a");
  session->remove("a");
  EXPECT_EQ(runnerIds(), (std::vector<std::string>{"yt", "b"}));
  EXPECT_EQ(keys.read("a"), std::nullopt);
  EXPECT_EQ(session->destinations(), (std::vector<SavedDestination>{bare, yt, silentAt("b", Kind::custom, "rtmp")}));
  // Replaced from outside: the views are told, nothing is saved.
  int told = 0;
  const auto watched = session->observeDestinations([&](const auto&) { ++told; });
  session->setDestinations({yt});
  session->setDestinations({yt});
  // Setting an equal list a second time tells nobody, and neither does starting to observe.
  EXPECT_EQ(told, 1);
  // The saved list still holds bare, yt and b, although the session now shows yt alone.
  EXPECT_EQ(Studio::Destinations::load(defaults).size(), 3u);
}

// A key the keyring will not delete stays behind when its destination goes: the log says
// which destination's key it is, never the key.
TEST_F(ServiceSessionTest, AKeyThatCouldNotBeDeletedIsLoggedByItsIdAlone) {
  Studio::SecretStore kept = Studio::SecretStore::memory();
  // The copy shares its table with kept, and only its remove is replaced below. Through kept the
  // test can still see what is really stored.
  keys = kept;
  keys.remove = [](const std::string&) { return false; };
  session = makeSession();
  ASSERT_EQ(session->add(silentAt("own", Kind::custom, "rtmp"), "secret-key-1234"), std::nullopt);
  // Capturing starts after the add, so the single record expected below comes from the removal.
  const TestSupport::LogCapture log;
  session->remove("own");
  EXPECT_TRUE(session->destinations().empty()) << "the destination goes all the same";
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].message.find("own"), std::string::npos) << records[0].message;
  EXPECT_EQ(records[0].message.find("secret-key-1234"), std::string::npos);
  EXPECT_EQ(kept.read("own"), "secret-key-1234");
}

}  // namespace
