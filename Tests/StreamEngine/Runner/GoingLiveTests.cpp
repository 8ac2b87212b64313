/*
 * Checks how a run opens: which refusal is given, what a refusal leaves behind, and what a
 * successful start puts in place. Going live starts the stream first and makes the recorder
 * second, so a failure at either step has to undo what came before it. Tests force such failures
 * by replacing the factories in RunOutputs or by spoiling the recording folder, then call
 * expectNothingOpened. The fixture does not launch the runner, so each test launches the one it
 * uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RunnerFixtures.h"

namespace {

using namespace RunnerFixtures;

// An address no RTMP connection can be made to.
StreamService unusable(const std::string& id) {
  return StreamService(id, "Broken " + id, "http://example.org/" + id, std::nullopt, false);
}

// The fields of GoLive in order: the name, whether to record, the destinations, the size ceilings
// by destination id, and whether this is a private test.
GoLive recordOnly(std::string name = "Sunday") { return {std::move(name), true, {}, {}, false}; }

class GoingLiveTest : public RunnerTest {
 protected:
  // Nothing of a refused going live is left.
  void expectNothingOpened() {
    // Looks at every trace a run leaves: bus subscribers, their tokens, the timer, the hold on
    // sleep, the log, both outputs and the journal file. It fits a runner with no run open; an
    // earlier run still live would fail it.
    EXPECT_EQ(runner->run(), std::nullopt);
    EXPECT_EQ(engine->bus().count(), 0u);
    EXPECT_TRUE(runner->busTokens().empty());
    EXPECT_FALSE(runner->hasTimer());
    EXPECT_FALSE(runner->isAwake());
    EXPECT_EQ(runner->log(), nullptr);
    EXPECT_EQ(runner->streamOutput(), nullptr);
    EXPECT_EQ(runner->recorder(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(place.journal));
  }
};

TEST_F(GoingLiveTest, TheChecksRunInOrderAndTheFirstThatFailsIsTheRefusal) {
  EXPECT_EQ(Refusal::checking(42).sentence,
            "Wait for the picture size check to finish, about 42 seconds.");
  // Taken from the destination itself, so the table does not repeat its wording. Rows that list x
  // before y expect the problem of x, the first in the list.
  const std::string firstProblem = *unusable("x").problem();
  struct Row {
    const char* what;
    bool ready;
    bool live;
    std::optional<int> checking;
    std::vector<StreamService> destinations;
    bool record;
    std::optional<std::string> refusal;
  };
  // Rows overlap their faults to prove the order: not ready, already live, a check running, a bad
  // destination, nothing chosen. The last row has three faults at once and must still answer that
  // the service is live.
  const std::vector<Row> rows{
      {"not ready, and every later check would fail too",
       false,
       false,
       42,
       {unusable("x"), unusable("y")},
       false,
       "Tessary is still getting ready. Try again in a moment."},
      {"a check running, two bad addresses",
       true,
       false,
       42,
       {unusable("x"), unusable("y")},
       false,
       "Wait for the picture size check to finish, about 42 seconds."},
      {"a check function that says none runs, two bad addresses",
       true,
       false,
       std::nullopt,
       {unusable("x"), unusable("y")},
       true,
       firstProblem},
      {"nothing chosen",
       true,
       false,
       std::nullopt,
       {},
       false,
       "Choose where to stream, or record."},
      {"recording only", true, false, std::nullopt, {}, true, std::nullopt},
      // Last: the run it opens stays open.
      {"already live, a check running, a bad address",
       true,
       true,
       42,
       {unusable("x")},
       true,
       "The service is already live."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh runner for each row keeps the launch and the earlier run of one row out of the next.
    runner = makeRunner();
    if (row.ready) launch();
    if (row.live) {
      ASSERT_EQ(runner->goLive(recordOnly("Earlier")), std::nullopt);
    }
    // Captured by value because the runner keeps this function until TearDown, after the rows are
    // gone.
    const std::optional<int> seconds = row.checking;
    runner->checkingPictureSize = [seconds] { return seconds; };
    const GoLive chosen{"Sunday", row.record, row.destinations, {}, false};
    std::optional<std::string> problem;
    // startProblem answers without opening anything, so it can be asked ahead of goLive.
    if (auto refusal = runner->startProblem(chosen)) problem = refusal->sentence;
    EXPECT_EQ(problem, row.refusal);
    // A row without a refusal would open a run here, and a live row still holds its earlier run,
    // so neither can pass the check for nothing opened.
    if (!row.refusal || row.live) continue;
    auto refused = runner->goLive(chosen);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->sentence, *row.refusal);
    expectNothingOpened();
  }
}

TEST_F(GoingLiveTest, AStreamThatRefusesToStartLeavesNoRecorderAndNothingAttached) {
  int recordersMade = 0;
  RunOutputs outputs = RunOutputs::real();
  // A copy of the real factory, taken before the member is replaced; calling outputs.recorder from
  // inside the new one would call itself.
  const auto realRecorder = outputs.recorder;
  outputs.recorder = [&](const OutputKit::Recorder::Settings& settings, RunOutputs::Log log) {
    ++recordersMade;
    return realRecorder(settings, std::move(log));
  };
  // An output that is already streaming refuses a second start.
  const StreamService busy = unanswered("b");
  outputs.stream = [&](const OutputKit::StreamOutput::Settings& settings,
                       const OutputKit::StreamKeys& keys, RunOutputs::Log log) {
    auto output = std::make_shared<OutputKit::StreamOutput>(settings, keys, std::move(log));
    // Started here with another destination, so the runner's own start is the second one and is
    // refused.
    EXPECT_TRUE(output->start({busy}, {}, StreamBase::CanvasSize::hd).has_value());
    return output;
  };
  runner = makeRunner(outputs);
  launch();
  const auto refused = runner->goLive({"Sunday", true, {unanswered()}, {}, false});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->sentence, "Already streaming.");
  // Zero shows that the recorder is not even made until the stream has started.
  EXPECT_EQ(recordersMade, 0);
  expectNothingOpened();
}

TEST_F(GoingLiveTest, ARecorderThatRefusesHasTheStreamStoppedAndDetached) {
  const std::filesystem::path notAFolder = folder / "not a folder";
  // A plain file where the folder should be makes the recorder refuse after the stream has already
  // started.
  std::ofstream(notAFolder) << "a file";
  place.recordings = notAFolder;
  std::shared_ptr<OutputKit::StreamOutput> made;
  RunOutputs outputs = RunOutputs::real();
  const auto realStream = outputs.stream;
  outputs.stream = [&](const OutputKit::StreamOutput::Settings& settings,
                       const OutputKit::StreamKeys& keys, RunOutputs::Log log) {
    // The second owner keeps the output alive after the runner has dropped it, so its status can
    // still be asked.
    made = realStream(settings, keys, std::move(log));
    return made;
  };
  runner = makeRunner(outputs);
  launch();
  const auto refused = runner->goLive({"Sunday", true, {unanswered()}, {}, false});
  ASSERT_TRUE(refused.has_value());
  // rfind from position 0 can match at the start alone, so this compares the beginning and leaves
  // open the detail in the brackets.
  EXPECT_EQ(
      refused->sentence.rfind("The recording folder cannot be used. Choose another folder. (", 0),
      0u)
      << refused->sentence;
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->status().live) << "the stream that had started was stopped";
  expectNothingOpened();
}

TEST_F(GoingLiveTest, APrivateTestWritesTheCrashJournalOnlyWhenItStreams) {
  struct Row {
    bool privateTest;
    bool streams;
    bool journal;
  };
  // The fourth pairing, ordinary with destinations, is left to the test of a successful going
  // live.
  for (const Row row : {Row{true, false, false}, Row{true, true, true}, Row{false, false, true}}) {
    SCOPED_TRACE(std::string(row.privateTest ? "private" : "ordinary") +
                 (row.streams ? " with destinations" : " without"));
    runner = makeRunner();
    launch();
    std::vector<StreamService> destinations;
    if (row.streams) destinations.push_back(unanswered());
    ASSERT_EQ(runner->goLive({"Test", true, destinations, {}, row.privateTest}), std::nullopt);
    // Destinations outweigh the private mark: a private test that streams counts as an ordinary
    // run and gets a journal.
    EXPECT_EQ(runner->isPrivateRun(), row.privateTest && !row.streams);
    main.advance(3);  // the ticks refresh the journal too
    // The journal is written away from the main queue, so without this wait the file could be
    // looked for too early.
    settleJournal();
    EXPECT_EQ(std::filesystem::exists(place.journal), row.journal);
    runner->end();
    ASSERT_TRUE(eventually(main, [&] { return runner->recorder() == nullptr; }));
    EXPECT_FALSE(std::filesystem::exists(place.journal));
  }
}

TEST_F(GoingLiveTest, StreamingIsAddedOnlyToARunThatDoesNotStreamYet) {
  launch();
  EXPECT_EQ(runner->stream({unanswered()}), Refusal{"Go live first."});
  ASSERT_EQ(runner->goLive(recordOnly()), std::nullopt);
  // One bad address refuses the whole list: the usable destination beside it is not started
  // either.
  EXPECT_EQ(runner->stream({unanswered("a"), unusable("x")}), Refusal{*unusable("x").problem()});
  EXPECT_EQ(runner->streamOutput(), nullptr);
  EXPECT_EQ(runner->stream({unanswered()}), std::nullopt);
  ASSERT_NE(runner->streamOutput(), nullptr);
  // The recorder and the stream output each hold one place on the bus, with one token apiece.
  EXPECT_EQ(engine->bus().count(), 2u);
  EXPECT_EQ(runner->busTokens().size(), 2u);
  EXPECT_EQ(runner->stream({unanswered("b")}), Refusal{"The service is already streaming."});
}

TEST_F(GoingLiveTest, ASuccessfulGoingLiveLeavesEverythingOfTheRunInPlace) {
  launch();
  std::vector<std::optional<ServiceRun>> seen;
  // Registered before going live, to show that observers hear of the opening once and not once per
  // output.
  const auto observed = runner->observeRun([&](const auto& run) { seen.push_back(run); });
  ASSERT_EQ(
      runner->goLive({"Sunday", true, {unanswered()}, {{"a", OutputKit::OutputSize::p720}}, false}),
      std::nullopt);
  ASSERT_TRUE(runner->run().has_value());
  const ServiceRun& run = *runner->run();
  EXPECT_EQ(run.name, "Sunday");
  EXPECT_EQ(run.id.size(), 36u);
  // Exact equality works because the manual clock has not moved since the run opened.
  EXPECT_EQ(run.opened, wall());
  EXPECT_EQ(run.closed, std::nullopt);
  ASSERT_NE(runner->log(), nullptr);
  EXPECT_EQ(run.log, runner->log()->file());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_NE(runner->recorder(), nullptr);
  EXPECT_NE(runner->streamOutput(), nullptr);
  EXPECT_EQ(engine->bus().count(), 2u);
  EXPECT_TRUE(runner->hasTimer());
  EXPECT_TRUE(runner->isAwake());
  EXPECT_EQ(runner->ceilings().at("a"), OutputKit::OutputSize::p720);
  settleJournal();
  EXPECT_TRUE(std::filesystem::exists(place.journal));
  EXPECT_EQ(runner->goLive(recordOnly()), Refusal{"The service is already live."});
}

// Destinations the studio should never hand over: the same id twice, a ceiling for an id that
// is not among them. The run is refused or opens whole.
TEST_F(GoingLiveTest, DoubledDestinationsAndStrayCeilingsGiveARefusalOrAWholeRun) {
  launch();
  const auto refused = runner->goLive({"Sunday",
                                       false,
                                       {unanswered("a"), unanswered("a")},
                                       {{"nobody", OutputKit::OutputSize::p720}},
                                       false});
  // Either answer is accepted; what must not happen is a run that is half open. Nothing is
  // recorded, so a whole run has one subscriber on the bus, the stream.
  if (refused) {
    EXPECT_FALSE(refused->sentence.empty());
    expectNothingOpened();
  } else {
    ASSERT_TRUE(runner->run().has_value());
    ASSERT_NE(runner->streamOutput(), nullptr);
    EXPECT_EQ(engine->bus().count(), 1u);
    settleJournal();
    EXPECT_TRUE(std::filesystem::exists(place.journal));
  }
}

// The operator's name becomes part of file names: whatever it holds gives a run whose log and
// recording stay inside their folders.
TEST_F(GoingLiveTest, AnyServiceNameGivesARunWithItsLogInTheLogsFolder) {
  launch();
  for (const std::string& name :
       {std::string(), std::string("../../up/and away"), std::string("tab\there\nnew line\x01")}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(runner->goLive(recordOnly(name)), std::nullopt);
    // The run keeps the name exactly as given; cleaning applies to the file name. A slash left in
    // that would change the parent folder compared below.
    EXPECT_EQ(runner->run()->name, name);
    ASSERT_NE(runner->log(), nullptr);
    EXPECT_EQ(runner->log()->file().parent_path(), place.logs);
    EXPECT_TRUE(std::filesystem::exists(runner->log()->file()));
    // The next name needs this run closed, since going live during an open run is refused.
    runner->end();
    ASSERT_TRUE(eventually(main, [&] { return runner->recorder() == nullptr; }));
  }
}

}  // namespace
