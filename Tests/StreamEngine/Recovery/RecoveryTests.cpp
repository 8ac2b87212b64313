/*
 * Checks how a service that stopped unexpectedly is offered again, carried on and noted for the
 * next stop. Most tests leave a journal file, open a Recovery on it and then ask for the offer or
 * carry on; the note tests start from a running service and read back the file that results. The
 * journal, the clock and the main queue are shared through the fixture, so a second open() in one
 * test plays the app starting again on whatever the file then holds. An entry with a folder has to
 * be prepared before it can be carried on, and the outcome of a note arrives only once the main
 * queue has run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RecoveryFixture.h"
#include "Support/SlowedFileSystem.h"
#include "SupportKit/AppVersion.h"

namespace {

using namespace RecoveryFixture;
using Destination = Recovery::Destination;
using Running = Recovery::Running;

// What carryOn answers while the offer stands but its folder is not yet repaired. The offer
// survives this answer, so asking again later can succeed.
const std::string stillChecked =
    "The last recording is still being checked. Press Carry on the service again in a moment.";
// What carryOn answers when there is no offer: the journal was damaged, or a new service has been
// noted since.
const std::string noLonger = "The service can no longer be carried on. Start it again.";

// A service under another run and name than entryOf gives, so what is read back cannot be a
// leftover of the old entry. Without a part it counts as not recording.
Running streamingTo(std::vector<Destination> destinations) {
  Running running;
  running.run = "run-2";
  running.name = "Evening";
  running.destinations = std::move(destinations);
  return running;
}

// --- The offer ---------------------------------------------------------------------------

TEST_F(RecoveryTest, AnEntryIsOfferedForAWeekAndStaleFromTwelveHours) {
  // The age is set twice because the offer is judged again at each question, not just when the
  // recovery opens. A week is 7 × 86'400 = 604'800 seconds and twelve hours are 43'200; at exactly
  // the week the entry is gone, at exactly twelve hours it is already stale.
  struct Case {
    double ageAtOpening;
    double ageWhenAsked;
    bool offered;
    bool stale;
  };
  const std::vector<Case> cases = {
      {604'800, 604'800, false, false},  // exactly a week old: gone
      {604'799, 604'799, true, true},    // a second younger
      {43'200, 43'200, true, true},      // exactly twelve hours: stale
      {43'199, 43'199, true, false},
      {0, 604'800, false, false},  // found young, lapsed while the studio stayed open
      {-60, -60, true, false},     // a clock set back: dated after now
  };
  // Left once for all cases: opening and asking must not change the file, or a later case would
  // start from another entry.
  leave(entryOf(std::nullopt, {"A"}));
  for (const Case& each : cases) {
    // The clock must stand at the first age before open() and move to the second before offer().
    // The row {0, 604'800} depends on this order.
    now = lastBeat.advanced(each.ageAtOpening);
    const auto recovery = open();
    now = lastBeat.advanced(each.ageWhenAsked);
    const auto offer = recovery->offer();
    EXPECT_EQ(offer.has_value(), each.offered) << each.ageAtOpening << " " << each.ageWhenAsked;
    if (offer) {
      EXPECT_EQ(offer->stale, each.stale) << each.ageWhenAsked;
    }
  }
}

TEST_F(RecoveryTest, TheOfferTellsWhatCarryingOnWillDo) {
  struct Case {
    Entry entry;
    std::optional<std::int64_t> nextPart;
    std::vector<Destination> destinations;
    std::string sentence;
  };
  // Names and IDs are two lists matched by position: A goes with a-id, B with b-id.
  Entry twoIds = entryOf(2, {"A", "B"});
  twoIds.destinationIDs = std::vector<std::string>{"a-id", "b-id"};
  // Three names but two IDs cannot be matched up, so the IDs are dropped as a whole and each name
  // serves as its own ID. Pairing the first two would leave C without one.
  Entry idsMissing = entryOf(std::nullopt, {"A", "B", "C"});
  idsMissing.destinationIDs = std::vector<std::string>{"a-id", "b-id"};
  const std::string stopped = "Tessary stopped during the service. Carry on the service";
  const std::vector<Case> cases = {
      {twoIds,
       3,
       {{"a-id", "A"}, {"b-id", "B"}},
       stopped + ": the recording starts again as part 3 and A and B reconnect."},
      {idsMissing,
       std::nullopt,
       {{"A", "A"}, {"B", "B"}, {"C", "C"}},
       stopped + ": A, B and C reconnect."},
      {entryOf(4), 5, {}, stopped + ": the recording starts again as part 5."},
      {entryOf(std::nullopt, {"Web"}),
       std::nullopt,
       {{"Web", "Web"}},
       stopped + ": Web reconnects."},
      {entryOf(std::nullopt), std::nullopt, {}, stopped + "."},
  };
  // Recording, but with no part number. It counts as having recorded part 1, so the next part is
  // 2.
  Entry noPart = entryOf(std::nullopt);
  noPart.recording = true;
  for (const Case& each : cases) {
    leave(each.entry);
    // The recovery is gone at the end of this statement, so the checks below work on an offer that
    // stands on its own.
    const auto offer = open()->offer();
    ASSERT_TRUE(offer.has_value()) << each.sentence;
    EXPECT_EQ(offer->entry, each.entry);
    EXPECT_EQ(offer->nextPart(), each.nextPart) << each.sentence;
    EXPECT_EQ(offer->destinations(), each.destinations) << each.sentence;
    EXPECT_EQ(offer->sentence(), each.sentence);
    // The offer ends a week after the last beat, however late the studio was opened.
    EXPECT_EQ(offer->until(), lastBeat.advanced(604'800));
  }
  leave(noPart);
  EXPECT_EQ(open()->offer()->nextPart(), 2);
}

// closings is the stored count of crashes plus the stop that led to this offer: none stored gives
// 1, and after carrying on has stored 1 the next stop gives 2.
TEST_F(RecoveryTest, ClosingsCountEveryStopOfTheSameService) {
  leave(entryOf(std::nullopt, {"A"}));
  auto recovery = open();
  EXPECT_EQ(recovery->offer()->closings(), 1);

  // The entry did not record, so no way to start a recording is needed and the first callback may
  // be null. The second returns the IDs that started; the entry has no IDs of its own, so
  // all[0].id is the name A.
  const auto sentences = recovery->carryOn({nullptr, [](const std::vector<Destination>& all) {
                                              return Platform::Expected<std::vector<std::string>>(
                                                  std::vector<std::string>{all[0].id});
                                            }});
  EXPECT_TRUE(sentences.empty());
  EXPECT_EQ(recovery->crashes(), 1);
  // Read without waiting for the journal's queue, unlike after a note: carryOn has the entry in
  // the file before it returns.
  EXPECT_EQ(written()->at("crashes"), 1);

  // The app stops again: the file it leaves is the one just written.
  recovery.reset();
  EXPECT_EQ(open()->offer()->closings(), 2);
}

// Three kinds of entry: without a folder it is ready at once, with a local folder it is ready
// after the repair, and with a folder elsewhere it is ready after preparing, though nothing is
// repaired.
TEST_F(RecoveryTest, ARecordingEntryIsReadyOnlyOnceItsFolderWasRepaired) {
  const auto parts = folder / "Recordings";
  Entry recording = entryOf(2);
  recording.folder = Platform::Url::fromFilePath(parts);
  Entry elsewhere = entryOf(2);
  elsewhere.folder = Platform::Url("https://example.org/Recordings");

  // Nothing to repair: ready at once, and preparing touches nothing.
  for (const Entry& entry : {entryOf(std::nullopt, {"A"}), entryOf(2)}) {
    leave(entry);
    const auto recovery = open();
    EXPECT_TRUE(recovery->offer()->ready);
    prepare(*recovery);
  }
  EXPECT_TRUE(repairs().empty());

  leave(recording);
  const auto recovery = open();
  EXPECT_FALSE(recovery->offer()->ready);
  // The empty Resume is enough, since carryOn turns back before it would start anything.
  EXPECT_EQ(recovery->carryOn({}), std::vector<std::string>{stillChecked});
  EXPECT_TRUE(recovery->offer().has_value());  // still offered
  prepare(*recovery);
  EXPECT_TRUE(recovery->offer()->ready);
  EXPECT_EQ(repairs(), std::vector<std::filesystem::path>{parts});
  prepare(*recovery);  // once repaired, never again
  EXPECT_EQ(repairs().size(), 1u);

  // A folder that is no file on this computer is not repaired, yet the offer becomes ready.
  leave(elsewhere);
  const auto remote = open();
  // Not ready even though there is nothing to repair here: readiness follows from the preparation
  // having run, not from a repair having been made.
  EXPECT_FALSE(remote->offer()->ready);
  prepare(*remote);
  EXPECT_TRUE(remote->offer()->ready);
  EXPECT_EQ(repairs().size(), 1u);
}

// The second call comes while the first is still under way, and must join it instead of starting a
// repair of its own.
TEST_F(RecoveryTest, TwoPreparationsAtOnceRepairOnceAndBothHearTheEnd) {
  Entry recording = entryOf(2);
  recording.folder = Platform::Url::fromFilePath(folder / "Recordings");
  leave(recording);
  const auto recovery = open();
  int done = 0;
  recovery->prepare([&done] { ++done; });
  // The fixture's helper, which makes the second call and runs the main queue until that one is
  // done. By then the first caller must have heard as well, so its count is checked without
  // another wait.
  prepare(*recovery);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(repairs().size(), 1u);
}

// A journal left damaged, by a crash or by hand, gives no offer and never a wrong one.
TEST_F(RecoveryTest, ADamagedJournalGivesNoOffer) {
  // The inside of a valid entry without its braces, so that each text below can add one bad field
  // or leave the end off.
  const std::string good = R"("run":"r","recording":true,"destinations":["A"],"time":800000000)";
  // Beyond broken JSON and wrong types, these are numbers that cannot be used: a part below 1, a
  // negative count of crashes, and values at or past the end of their range. 9223372036854775807
  // fits 64 bits, but the next part or closing would be one more and overflow.
  const std::vector<std::string> texts = {
      "",
      "{" + good,
      "not a journal",
      R"({"run":7,"recording":true,"destinations":[],"time":800000000})",
      R"({"run":"r","recording":"yes","destinations":[],"time":800000000})",
      R"({"run":"r","recording":true,"destinations":[1],"time":800000000})",
      "{" + good + R"(,"part":9223372036854775807})",
      "{" + good + R"(,"part":1e30})",
      "{" + good + R"(,"part":0})",
      "{" + good + R"(,"part":-3})",
      "{" + good + R"(,"crashes":-1})",
      "{" + good + R"(,"crashes":9223372036854775807})",
      "{" + good + R"(,"crashes":99999999999999999999999})",
      "{" + good + R"(,"time":1e400})",
  };
  for (const std::string& text : texts) {
    leave(text);
    const auto recovery = open();
    EXPECT_EQ(recovery->offer(), std::nullopt) << text;
    EXPECT_EQ(recovery->carryOn({}), std::vector<std::string>{noLonger}) << text;
  }
  // The largest numbers that still leave room for the next part and the next closing.
  leave("{" + good + R"(,"part":9223372036854775806,"crashes":9223372036854775806})");
  const auto offer = open()->offer();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->nextPart(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(offer->closings(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(RecoveryTest, NamesWithControlCharactersStayPlainText) {
  leave(entryOf(std::nullopt, {"Line\nbreak", "Bell\x07"}));
  const auto offer = open()->offer();
  ASSERT_TRUE(offer.has_value());
  // The newline and the bell come back from the file and pass into the sentence unchanged, neither
  // dropped nor shown as escapes.
  EXPECT_EQ(offer->sentence(),
            "Tessary stopped during the service. Carry on the service: Line\nbreak and Bell\x07 "
            "reconnect.");
}

// --- Noting the running service ----------------------------------------------------------

TEST_F(RecoveryTest, NotingWritesTheRunningServiceOnlyWhenItChanged) {
  const auto recovery = open();
  Running running = streamingTo({{"a-id", "Church site"}});
  running.scene = "welcome";
  running.part = 1;
  running.folder = Platform::Url::fromFilePath(folder / "Recordings");
  running.canvas = 1080;
  running.ceilings = {{"a-id", 1080}};
  running.next = "sermon";
  noteAndWait(*recovery, running);

  // `recording` is not a field of Running but follows from its part being set, and the
  // destinations are split into names and IDs in the same order. There is no `crashes` key, since
  // this service has not stopped before.
  const nlohmann::json expected = {
      {"run", "run-2"},
      {"name", "Evening"},
      {"scene", "welcome"},
      {"recording", true},
      {"part", 1},
      {"folder", running.folder->absoluteString},
      {"destinations", {"Church site"}},
      {"destinationIDs", {"a-id"}},
      {"canvas", 1080},
      {"ceilings", {{"a-id", 1080}}},
      {"held", false},
      {"next", "sermon"},
      {"time", 800'000'000},
      {"app", SupportKit::AppVersion::running().number()},
  };
  EXPECT_EQ(*written(), expected);
  EXPECT_EQ(recovery->running(), running);

  // The same service again writes nothing: the journal's heartbeat keeps its time.
  std::filesystem::remove(file);
  noteAndWait(*recovery, running);
  EXPECT_FALSE(std::filesystem::exists(file));

  running.held = true;
  noteAndWait(*recovery, running);
  EXPECT_EQ(written()->at("held"), true);
  // Three notes but two outcomes: the unchanged one hands nothing over and so reports nothing.
  EXPECT_EQ(told, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

// Between changes the journal's own heartbeat keeps the entry's time current, so an unchanged
// service needs no write to stay on offer after a stop.
TEST_F(RecoveryTest, BetweenChangesTheHeartbeatKeepsTheEntryYoung) {
  const auto recovery = open();
  const Running running = streamingTo({{"a-id", "A"}});
  noteAndWait(*recovery, running);
  // Both clocks have to move: `now` gives the time the beat writes, and the main queue's own time
  // is what makes the beat due after its 60 seconds.
  now = lastBeat.advanced(60);
  main.advance(60);
  // The beat is carried onto the journal's own queue; wait for the file it rewrites.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (written()->at("time") != 800'000'060 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
  EXPECT_EQ(written()->at("time"), 800'000'060);
  noteAndWait(*recovery, running);

  // A stop a week less a second after the last beat is still offered.
  now = lastBeat.advanced(60 + 604'799);
  // Measured from the first note the entry would be 604'859 seconds old, past the week and gone.
  // Measured from the beat it is 604'799, so this offer exists only because the beat reached the
  // file.
  const auto offer = open()->offer();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->entry.destinations, std::vector<std::string>{"A"});
}

TEST_F(RecoveryTest, AFailedNoteIsWrittenAgainAtTheNextCall) {
  const auto recovery = open();
  const Running running = streamingTo({{"a-id", "A"}});
  // Allows one more failure than there has been so far, so the next write fails and the one after
  // it works.
  files.limit = files.failures + 1;
  noteAndWait(*recovery, running);
  EXPECT_EQ(told, std::vector<std::optional<std::string>>{"The file could not be written."});
  // A failed note must not count as noted. If running() already held the service, the same call
  // below would be taken for unchanged and nothing would be written.
  EXPECT_EQ(recovery->running(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file));

  noteAndWait(*recovery, running);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(told.back(), std::nullopt);
  EXPECT_EQ(recovery->running(), running);
  EXPECT_EQ(written()->at("destinations"), nlohmann::json({"A"}));
  EXPECT_FALSE(written()->contains("crashes"));
  EXPECT_FALSE(written()->contains("scene"));
}

// A change on Live notes the service at once: the main queue hands the entry over and goes on
// while the disk is slow, and only the newest entry is written once the disk has caught up.
TEST(RecoveryOnASlowDisk, NotingNeverWaitsForTheDisk) {
  TestSupport::TemporaryFolder folder;
  // Holds writes to names with this ending until release(), so the test decides when the disk
  // catches up.
  TestSupport::SlowedFileSystem files(".json.new");
  Platform::ManualMainQueue main;
  SupportKit::CrashJournal journal(folder / "carry-on journal.json", 60, &main,
                                   [] { return lastBeat; }, files);
  Recovery recovery(journal, [] { return lastBeat; }, main, [](const std::filesystem::path&) {});
  int told = 0;
  recovery.written = [&told](const Platform::Expected<void>& outcome) {
    EXPECT_TRUE(outcome.has_value());
    ++told;
  };
  Running running = streamingTo({{"a-id", "A"}});
  for (const char* scene : {"welcome", "sermon", "prayer"}) {
    running.scene = scene;
    recovery.note(running);
    // Makes sure the first write has reached the disk before the next scene is noted. Otherwise
    // welcome could be replaced while still waiting, and the number of outcomes would depend on
    // timing.
    ASSERT_TRUE(files.waitUntilHeld());
  }
  files.release();
  journal.waitForWrites();
  main.runUntilIdle();
  // Three notes, two writes: welcome was already held at the disk, sermon was replaced by prayer
  // while it waited. A replaced entry reports no outcome.
  EXPECT_EQ(told, 2);
  EXPECT_EQ(recovery.running(), running);
  EXPECT_EQ(journal.unfinished(Recovery::offeredFor, lastBeat)->scene, "prayer");
}

TEST_F(RecoveryTest, NotingANewServiceEndsTheOffer) {
  leave(entryOf(std::nullopt, {"A"}));
  const auto recovery = open();
  ASSERT_TRUE(recovery->offer().has_value());
  // Nothing is waited for here: the offer has to end with the call itself, not once the new entry
  // is on the disk.
  recovery->note(streamingTo({}));
  EXPECT_EQ(recovery->offer(), std::nullopt);
  EXPECT_EQ(recovery->carryOn({}), std::vector<std::string>{noLonger});
}

// Dismissing and ending differ in what they may remove: dismiss leaves the journal alone while a
// service runs, ended removes it in any case and sets the count of crashes back to 0.
TEST_F(RecoveryTest, EndingAndDismissing) {
  // Dismissed without a running service: the journal goes.
  leave(entryOf(std::nullopt, {"A"}));
  auto recovery = open();
  recovery->dismiss();
  EXPECT_EQ(recovery->offer(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file));

  // Dismissed while a carried-on service runs: its entry and its count stay.
  leave(entryOf(std::nullopt, {"A"}));
  recovery = open();
  (void)recovery->carryOn({nullptr, [](const std::vector<Destination>&) {
                             return Platform::Expected<std::vector<std::string>>(
                                 std::vector<std::string>{"A"});
                           }});
  // Without a running service the next dismiss would repeat the first case and remove the file.
  ASSERT_TRUE(recovery->running().has_value());
  recovery->dismiss();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(recovery->crashes(), 1);

  recovery->ended();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(recovery->running(), std::nullopt);
  EXPECT_EQ(recovery->crashes(), 0);
}

// --- Carrying on ---------------------------------------------------------------------------

struct Calls {
  std::vector<std::string> order;
  std::optional<std::int64_t> part;
  std::vector<Destination> asked;
};

// Builds the three callbacks in the order record, stream, retake. `starts` holds the IDs the
// stream reports as started, and the two optional texts make their step fail with that sentence.
// `calls` is captured by reference and must outlive the Resume; the rest is copied.
Recovery::Resume resumeInto(Calls& calls, std::vector<std::string> starts,
                            std::optional<std::string> recordFails = std::nullopt,
                            std::optional<std::string> streamFails = std::nullopt) {
  return {[&calls, recordFails](const std::string& name, std::int64_t part,
                                const std::optional<Platform::Url>&) -> Platform::Expected<void> {
            // Noted before the failure is decided, so a step that fails still shows up in the
            // order.
            calls.order.push_back("record " + name);
            calls.part = part;
            if (recordFails) return Platform::failed(std::error_code(), *recordFails);
            return {};
          },
          [&calls, starts, streamFails](const std::vector<Destination>& destinations)
              -> Platform::Expected<std::vector<std::string>> {
            calls.order.push_back("stream");
            calls.asked = destinations;
            if (streamFails) return Platform::failed(std::error_code(), *streamFails);
            return starts;
          },
          [&calls](const std::string& scene) { calls.order.push_back("retake " + scene); }};
}

// The scene comes back first, so that the recording and the stream do not begin without it. The
// steps run in another order than the callbacks are listed in.
TEST_F(RecoveryTest, CarryingOnRestartsTheSceneTheRecordingAndTheStreamInThatOrder) {
  Entry entry = entryOf(4, {"A", "B"});
  entry.destinationIDs = std::vector<std::string>{"a", "b"};
  entry.scene = "sermon";
  entry.folder = Platform::Url::fromFilePath(folder / "Recordings");
  entry.canvas = 1440;
  entry.ceilings = std::map<std::string, std::int64_t>{{"a", 1080}};
  entry.next = "closing";
  entry.held = true;
  leave(entry);
  const auto recovery = open();
  // The entry names a local folder, so without this carryOn would answer that the recording is
  // still being checked.
  prepare(*recovery);
  Calls calls;

  const auto sentences = recovery->carryOn(resumeInto(calls, {"b"}));

  EXPECT_EQ(calls.order,
            (std::vector<std::string>{"retake sermon", "record Sunday 10:00", "stream"}));
  EXPECT_EQ(calls.part, 5);
  EXPECT_EQ(calls.asked, (std::vector<Destination>{{"a", "A"}, {"b", "B"}}));
  // Both destinations were asked for but only b started, so a becomes a sentence, and the
  // recording and b go on.
  EXPECT_EQ(sentences, std::vector<std::string>{
                           "A could not be found. Choose where to stream and press Stream: the "
                           "service carries on meanwhile."});
  // Keeps the run and name of the stopped service and takes part 4 + 1 = 5. Only b is left among
  // the destinations, yet the ceiling of a stays.
  const Running expected{"run-1",      "Sunday 10:00", "sermon",      5,    entry.folder,
                         {{"b", "B"}}, 1440,           {{"a", 1080}}, true, "closing"};
  EXPECT_EQ(recovery->running(), expected);
  EXPECT_EQ(written()->at("part"), 5);
  EXPECT_EQ(written()->at("crashes"), 1);
  EXPECT_EQ(recovery->carryOn(resumeInto(calls, {})),
            std::vector<std::string>{"The service is already carried on."});
}

TEST_F(RecoveryTest, WhatCannotBeRestartedBecomesSentences) {
  struct Case {
    Entry entry;
    std::vector<std::string> starts;
    std::optional<std::string> recordFails;
    std::optional<std::string> streamFails;
    std::vector<std::string> sentences;
    // True when at least one of the recording and the stream started again. With nothing running
    // there is nothing to carry on after another stop, so the file goes.
    bool journalKept;
  };
  // Covers an entry without a name as well. The stream reports other, which is not among the
  // remembered destinations, so A counts as not found and nothing runs.
  Entry unnamed = entryOf(std::nullopt, {"A"});
  unnamed.name.reset();
  const std::vector<Case> cases = {
      // The recording cannot restart and nothing streamed: nothing runs, the journal goes.
      {entryOf(1), {}, "The disk is gone.", std::nullopt, {"The disk is gone."}, false},
      // The recording cannot restart, the stream does.
      {entryOf(1, {"A"}), {"A"}, "The disk is gone.", std::nullopt, {"The disk is gone."}, true},
      // The stream cannot restart, the recording does.
      {entryOf(1, {"A"}), {}, std::nullopt, "No network.", {"No network."}, true},
      {entryOf(std::nullopt, {"A"}), {}, std::nullopt, "No network.", {"No network."}, false},
      // No remembered destination was found.
      {unnamed,
       {"other"},
       std::nullopt,
       std::nullopt,
       {"A could not be found. Choose where to stream and press Stream: the service carries on "
        "meanwhile."},
       false},
  };
  for (const Case& each : cases) {
    leave(each.entry);
    const auto recovery = open();
    Calls calls;
    EXPECT_EQ(recovery->carryOn(resumeInto(calls, each.starts, each.recordFails, each.streamFails)),
              each.sentences);
    EXPECT_EQ(std::filesystem::exists(file), each.journalKept) << each.sentences.front();
    EXPECT_EQ(recovery->running().has_value(), each.journalKept);
    if (recovery->running()) {
      // A recording that could not restart must leave no part behind, or the next offer would
      // promise a part that follows one never made.
      EXPECT_EQ(recovery->running()->part.has_value(), !each.recordFails);
    }
  }
}

TEST_F(RecoveryTest, AServiceCarriedOnButNotNotedSaysSo) {
  leave(entryOf(2));
  const auto recovery = open();
  // Set after opening, so that the one failure falls on the write carryOn makes.
  files.limit = files.failures + 1;
  Calls calls;
  const auto sentences = recovery->carryOn(resumeInto(calls, {}));
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0],
            "The service carries on, but it could not be noted for another crash. (The file could "
            "not be written.)");
  // Empty although the service does run: it stands for what is noted in the journal, so the next
  // note is taken as a change and written.
  EXPECT_EQ(recovery->running(), std::nullopt);
  // Noted at the runner's next change.
  Running running = streamingTo({});
  running.part = 3;
  noteAndWait(*recovery, running);
  // One outcome, from the note alone. The failed write inside carryOn was told through its
  // sentences and not through `written`.
  EXPECT_EQ(told, std::vector<std::optional<std::string>>{std::nullopt});
  // The count survived the failed write, so this later entry still carries the stop that came
  // before.
  EXPECT_EQ(written()->at("crashes"), 1);
}

}  // namespace
