/*
 * Leaves a crash journal on disk, starts a runner over it and checks what carrying on brings back:
 * the run under its old id, the next recording part, the stream, the scenes and the holding slide.
 * The fixture's reopen writes the journal before the runner is made, and launch must follow before
 * carrying on is accepted. The journal entry then decides the outcome: a part asks for a recorder,
 * and destination ids ask for a stream to those the runner knows. Counting wrappers around the
 * real outputs show when nothing was even made, and the answered sentences name what could not
 * come back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RunnerFixtures.h"
#include "SupportKit/CrashJournal.h"

namespace {

using namespace RunnerFixtures;
using Entry = SupportKit::CrashJournal::Entry;
using OutputKit::OutputSize;

// These sentences are compared whole with the runner's answers, so a change of wording in the
// runner fails the tests that use them.
const std::string gone = "The service can no longer be carried on. Start it again.";
const std::string lockedByRun = "Stop the stream and recording to change the picture size.";
const std::string lockedByOffer =
    "Carry on the service or start fresh first, then change the picture size.";

std::string notFound(const std::string& names) {
  return names +
         " could not be found. Choose where to stream and press Stream: the service carries on "
         "meanwhile.";
}

// The runner starts afresh over a journal a stopped app left behind; the recorders and stream
// outputs it makes are the real ones, counted.
class CarryingOnTest : public RunnerTest {
 protected:
  // An entry of run "run-1", "Sunday 10:00", last written at the runner's clock's start:
  // recording part `part` into the recordings folder when there is one, streaming to the
  // destinations of those ids ("Stream " and the id as their names).
  Entry entryOf(std::optional<std::int64_t> part, const std::vector<std::string>& ids = {}) const {
    // The part decides three fields together: with one, the entry is a recording with a folder;
    // without one, it is a stream-only entry and the folder stays unset. The folder is read from
    // place.recordings at the moment of the call, so a test that wants another folder must set it
    // first.
    Entry entry;
    entry.run = "run-1";
    entry.name = "Sunday 10:00";
    entry.recording = part.has_value();
    entry.part = part;
    if (part) entry.folder = Platform::Url::fromFilePath(place.recordings);
    // Names and ids are filled in the same order, so the name at an index belongs to the id at
    // that index.
    for (const std::string& id : ids) entry.destinations.push_back("Stream " + id);
    entry.destinationIDs = ids;
    entry.time = wall();
    return entry;
  }

  // Leaves the entry as the journal's file and makes a runner that finds it, knowing the
  // destinations "a" and "b"; launched unless told otherwise.
  void reopen(const Entry& entry, bool launched = true) {
    std::filesystem::create_directories(place.journal.parent_path());
    // The unnamed file stream closes at the end of this statement, so the whole entry is on disk
    // before the runner is made. Opening it also empties an earlier file, which lets a test reopen
    // several times.
    std::ofstream(place.journal, std::ios::binary) << entry.fileText();
    runner = makeRunner(counted());
    // The id "c" is left out on purpose: tests use it for a destination the journal names but the
    // runner does not know.
    runner->destinations = {unanswered("a"), unanswered("b")};
    if (launched) launch();
  }

  // Each wrapper copies the real maker into its own capture before the field is replaced. Calling
  // the field from inside the wrapper instead would make it call itself without end.
  RunOutputs counted() {
    RunOutputs outputs = RunOutputs::real();
    outputs.recorder = [this, real = outputs.recorder](
                           const OutputKit::Recorder::Settings& settings, RunOutputs::Log log) {
      // Counted before the real maker is called, so an attempt that fails counts too. A count of
      // zero therefore means that no recorder was ever asked for.
      ++recordersMade;
      return real(settings, std::move(log));
    };
    outputs.stream = [this, real = outputs.stream](
                         const OutputKit::StreamOutput::Settings& settings,
                         const OutputKit::StreamKeys& keys, RunOutputs::Log log) {
      ++streamsMade;
      return real(settings, keys, std::move(log));
    };
    return outputs;
  }

  // The ids the stream output streams to, in its order; none without one.
  std::vector<std::string> streamedIDs() const {
    std::vector<std::string> ids;
    if (!runner->streamOutput()) return ids;
    for (const auto& destination : runner->streamOutput()->status().destinations) {
      ids.push_back(destination.id);
    }
    return ids;
  }

  // The open run's "opened" note.
  Json openedNote() const {
    // The kind is checked first, so only notes are searched for a service. Without a match the
    // result is an empty value, which fails the comparisons made on it.
    for (const Json& line : openLog()) {
      if (line["kind"] == "note" && line["value"]["service"] == "opened") return line["value"];
    }
    return {};
  }

  std::optional<std::string> liveScene() const {
    const auto& scene = runner->controller().state().live.side.composition.scene;
    if (!scene) return std::nullopt;
    return scene->rawValue;
  }

  std::optional<std::string> nextScene() const {
    const auto& next = runner->controller().state().next;
    if (!next) return std::nullopt;
    return next->rawValue;
  }

  // The number of the first part the recorder begins, once a picture reaches it.
  std::optional<int> recordedPart() {
    // The recorder has no part until a picture arrives, so one frame is put on the bus at the
    // current time and the loop runs until the part shows. The recorder must exist. A timeout is
    // recorded with EXPECT, as ASSERT cannot be used in a function that returns a value.
    auto pixels = Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange);
    engine->bus().video({pixels, main.now()});
    EXPECT_TRUE(eventually(main, [&] { return runner->recorder()->status().part.has_value(); }));
    return runner->recorder()->status().part;
  }

  // The journal's file as it is now.
  Json journal() const {
    std::ifstream in(place.journal, std::ios::binary);
    return Json::parse(in);
  }

  bool holding() const { return runner->controller().state().live.side.holding; }

  // Both counts start at zero for each test but run on across several reopen calls within one, so
  // a test that loops must reset them before it compares again.
  int recordersMade = 0;
  int streamsMade = 0;
};

TEST_F(CarryingOnTest, WaitsForTheRepairAndThePictureSizeCheckAndThenCarriesOn) {
  // Not launched, so the check of the last recording has not finished and carrying on only asks
  // for another try. The same runner is launched afterwards and still has the offer.
  reopen(entryOf(2), false);
  EXPECT_EQ(runner->carryOn(),
            std::vector<std::string>{"The last recording is still being checked. Press Carry on "
                                     "the service again in a moment."});
  launch();

  std::optional<int> secondsLeft = 12;
  // The lambda reads secondsLeft by reference, so emptying the variable later ends the check as
  // the runner sees it. Its 12 is the number that appears in the sentence.
  runner->checkingPictureSize = [&] { return secondsLeft; };
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{
                                   "Wait for the picture size check to finish, about 12 seconds."});
  EXPECT_EQ(runner->run(), std::nullopt);
  EXPECT_EQ(recordersMade, 0);
  EXPECT_TRUE(runner->recovery().offer().has_value()) << "the offer waits for a later try";

  secondsLeft.reset();
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{});
  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(runner->run()->id, "run-1");
}

TEST_F(CarryingOnTest, ARecordedServiceReopensUnderItsIdRecordingTheNextPartWithoutAStream) {
  reopen(entryOf(2));
  // An empty answer means there was nothing to report: all that the entry asked for came back.
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{});

  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(runner->run()->id, "run-1");
  EXPECT_EQ(runner->run()->name, "Sunday 10:00");
  ASSERT_NE(runner->recorder(), nullptr);
  EXPECT_EQ(runner->recorder()->status().run, "Sunday 10:00");
  EXPECT_EQ(runner->streamOutput(), nullptr);
  EXPECT_EQ(streamsMade, 0);
  EXPECT_EQ(openedNote()["recording"], true);
  EXPECT_EQ(openedNote()["destinations"], Json::array());
  // The sentence is now the one for an open run, no longer the one for a waiting offer.
  EXPECT_EQ(runner->canvasLock(), lockedByRun);

  // Before the recorder has begun a part, the run's own journal refresh keeps the part it
  // started with: a further stop then offers the part after it, never one already written.
  main.advance(1);
  // No picture has been sent yet, so the part can only come from the start: the entry's 2 has
  // become 3.
  settleJournal();
  EXPECT_EQ(journal()["run"], "run-1");
  EXPECT_EQ(journal()["part"], 3);
  EXPECT_EQ(journal()["crashes"], 1);
  // This comes last because it sends the picture that makes the recorder begin its part; sent
  // earlier, it would hide what the journal holds before that.
  EXPECT_EQ(recordedPart(), 3);
}

TEST_F(CarryingOnTest, AStreamedServiceOpensWithTheKnownDestinationsInTheRunnersOrder) {
  // The entry lists b before a while the runner holds a before b, so the order of the streamed ids
  // shows which of the two lists is followed.
  Entry entry = entryOf(std::nullopt, {"b", "a"});
  entry.ceilings = std::map<std::string, std::int64_t>{{"a", 720}, {"b", 1080}, {"c", 999}};
  reopen(entry);
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{});

  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(runner->run()->id, "run-1");
  EXPECT_EQ(runner->recorder(), nullptr);
  EXPECT_EQ(recordersMade, 0);
  EXPECT_EQ(streamedIDs(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(openedNote()["recording"], false);
  EXPECT_EQ(openedNote()["destinations"], (Json{"Stream a", "Stream b"}));
  // The journal's ceilings, but for the height no output size has, reached the stream.
  EXPECT_EQ(runner->ceilings(),
            (std::map<std::string, OutputSize>{{"a", OutputSize::p720}, {"b", OutputSize::p1080}}));
  // The first destination is a, with 720 in the journal, so this shows the ceiling in the stream
  // output itself and not only in the runner's map.
  EXPECT_EQ(runner->streamOutput()->status().destinations.front().ceiling, OutputSize::p720);
}

TEST_F(CarryingOnTest, ARecordedAndStreamedServiceStreamsOnTheReopenedRunAndNamesTheUnknown) {
  reopen(entryOf(1, {"a", "c"}));
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{notFound("Stream c")});

  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(runner->run()->id, "run-1");
  ASSERT_NE(runner->recorder(), nullptr);
  EXPECT_EQ(recordedPart(), 2);
  EXPECT_EQ(streamsMade, 1);
  EXPECT_EQ(streamedIDs(), std::vector<std::string>{"a"});
  // One for the recorder and one for the stream output.
  EXPECT_EQ(engine->bus().count(), 2u);
  // The run opened recording; its stream started on it afterwards.
  EXPECT_EQ(openedNote()["recording"], true);
  EXPECT_EQ(openedNote()["destinations"], Json::array());
  // Only a is kept for the running service, so the unknown c is not carried into what a further
  // stop would offer.
  EXPECT_EQ(runner->recovery().running()->destinations,
            (std::vector<StreamEngine::RecoveryDestination>{{"a", "Stream a"}}));
}

TEST_F(CarryingOnTest, ARecordingThatCannotRestartLeavesTheStreamToOpenTheRunItself) {
  const std::filesystem::path notAFolder = folder / "not a folder";
  // A plain file stands where the folder should be, so the recorder cannot use it. The path is set
  // before entryOf is called, which copies it into the entry.
  std::ofstream(notAFolder) << "a file";
  place.recordings = notAFolder;
  reopen(entryOf(1, {"a"}));
  const std::vector<std::string> sentences = runner->carryOn();

  ASSERT_EQ(sentences.size(), 1u);
  // Searching from position 0 for a match at 0 is a test for the beginning only. The detail in the
  // brackets is left out, and the whole sentence is printed on failure.
  EXPECT_EQ(sentences[0].rfind("The recording folder cannot be used. Choose another folder. (", 0),
            0u)
      << sentences[0];
  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(runner->run()->id, "run-1");
  EXPECT_EQ(runner->recorder(), nullptr);
  EXPECT_EQ(streamedIDs(), std::vector<std::string>{"a"});
  // With no recorder to open the run, the stream opens it, so this note already names Stream a.
  // When a recording opens the run first, the same list is empty.
  EXPECT_EQ(openedNote()["recording"], false);
  EXPECT_EQ(openedNote()["destinations"], Json{"Stream a"});
}

TEST_F(CarryingOnTest, AnOpenRunIsNotReopenedAndAPrivateTestUsesTheOfferUp) {
  struct Row {
    bool privateTest;
    std::vector<std::string> answer;
  };
  // A service's first journal note ended the offer; a private test writes none.
  for (const Row& row : {Row{false, {gone}}, Row{true, {}}}) {
    SCOPED_TRACE(row.privateTest ? "a private test" : "a service");
    reopen(entryOf(2));
    // A run is started while the offer still waits. With privateTest false the offer is gone at
    // once; with true it stays until carryOn is called.
    ASSERT_EQ(runner->goLive({"Test", true, {}, {}, row.privateTest}), std::nullopt);
    const std::string id = runner->run()->id;
    EXPECT_EQ(runner->recovery().offer().has_value(), row.privateTest);
    EXPECT_EQ(runner->canvasLock(), lockedByRun) << "an open run wins over a pending offer";

    // Neither answer changes the open run. The service gets the refusal; the private test gets an
    // empty list, yet its offer is used up and no second recorder or stream is made.
    EXPECT_EQ(runner->carryOn(), row.answer);
    EXPECT_EQ(runner->run()->id, id);
    EXPECT_EQ(recordersMade, 1) << "only the run's own recorder";
    EXPECT_EQ(streamsMade, 0);
    EXPECT_EQ(runner->recorder()->status().run, "Test");
    EXPECT_FALSE(runner->recovery().offer().has_value());

    runner->end();
    // The recorder goes away some time after end returns, so the loop waits for it before the next
    // row replaces the runner.
    ASSERT_TRUE(eventually(main, [&] { return runner->recorder() == nullptr; }));
    recordersMade = 0;
  }
}

TEST_F(CarryingOnTest, TheCanvasIsLockedWhileAnOfferWaitsAndFreeWithoutOne) {
  EXPECT_EQ(runner->canvasLock(), std::nullopt);
  reopen(entryOf(2));
  EXPECT_EQ(runner->canvasLock(), lockedByOffer);
  runner->recovery().dismiss();
  EXPECT_EQ(runner->canvasLock(), std::nullopt);
}

TEST_F(CarryingOnTest, TheHoldingSlideComesBackOnceWhateverLiveShowed) {
  // An empty live means that the scene on Live must stay what it was before carrying on, not that
  // Live must have no scene.
  struct Row {
    const char* what;
    std::optional<std::string> scene;
    bool holdingBefore;
    std::optional<std::string> live;
  };
  const std::vector<Row> rows{
      {"held with a scene", "sermon", false, "sermon"},
      {"held without a scene", std::nullopt, false, std::nullopt},
      {"held without a scene, Live already holding", std::nullopt, true, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Entry entry = entryOf(2);
    entry.scene = row.scene;
    entry.held = true;
    entry.next = "notices";
    reopen(entry);
    // Read before carryOn, as it is the expected scene for the rows whose entry names none.
    const std::optional<std::string> liveBefore = liveScene();
    if (row.holdingBefore) {
      ASSERT_EQ(runner->controller().send(ProgramFixtures::hold(), std::nullopt), std::nullopt);
    }
    // Fixes the starting state, so that holding afterwards is a result in the first two rows and
    // something left undisturbed in the third.
    ASSERT_EQ(holding(), row.holdingBefore);

    EXPECT_EQ(runner->carryOn(), std::vector<std::string>{});
    EXPECT_TRUE(holding());
    EXPECT_EQ(liveScene(), row.live ? row.live : liveBefore);
    EXPECT_EQ(nextScene(), "notices");

    runner->end();
    ASSERT_TRUE(eventually(main, [&] { return runner->recorder() == nullptr; }));
  }
}

TEST_F(CarryingOnTest, TheNextSceneComesBackEvenWhenNothingElseCould) {
  // There is no part, and the only destination is unknown to the runner, so neither a recording
  // nor a stream can open a run.
  Entry entry = entryOf(std::nullopt, {"c"});
  entry.scene = "vanished";
  entry.next = "notices";
  reopen(entry);
  const std::optional<std::string> liveBefore = liveScene();

  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{notFound("Stream c")});
  EXPECT_EQ(runner->run(), std::nullopt);
  EXPECT_EQ(recordersMade + streamsMade, 0);
  EXPECT_EQ(liveScene(), liveBefore) << "a scene no longer in the setup leaves Live as it was";
  EXPECT_EQ(nextScene(), "notices");
  // The offer is spent although no run opened: the journal file is removed, the canvas is free,
  // and a second try is told that the service is already carried on.
  EXPECT_FALSE(std::filesystem::exists(place.journal));
  EXPECT_EQ(runner->canvasLock(), std::nullopt);
  EXPECT_EQ(runner->carryOn(), std::vector<std::string>{"The service is already carried on."});
}

// A damaged or hand-edited journal: a part the recorder cannot number is refused in words, not
// recorded under a number it wrapped round to.
TEST_F(CarryingOnTest, APartBeyondTheRecordersNumbersIsRefusedAndTheStreamStillOpens) {
  // The entry holds the largest 32-bit signed number. The part after it, 2147483648, fits the
  // journal's 64-bit field but not a 32-bit int, and the sentence shows it unwrapped.
  reopen(entryOf(2'147'483'647, {"a"}));
  EXPECT_EQ(runner->carryOn(),
            std::vector<std::string>{"The recording cannot start again as part 2147483648."});
  EXPECT_EQ(recordersMade, 0);
  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(streamedIDs(), std::vector<std::string>{"a"});
}

}  // namespace
