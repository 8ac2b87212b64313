/*
 * Checks the offer to carry on a service after the program closed during it: what it says, what
 * carrying on brings back, and what a refusal or a fresh start leaves. `reopen` sets up the entry
 * that the closed service left, and the tests then read `afterCrash` and the runner. Carrying on
 * goes through carryOn or press. A refusal fills `refused` and keeps the offer; success clears
 * both and leaves `carried` for the banner if the service had recorded or streamed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Support/AfterCrashFixture.h"

namespace {

using namespace AfterCrashFixtures;
using Restore = AfterCrash::Restore;

// The refusal while the recording is not yet repaired; carryOn returns it and `refused` keeps it.
const std::string stillChecked =
    "The last recording is still being checked. Press Carry on the service again in a moment.";

// With no entry the texts are empty and the optional answers absent, and carrying on is harmless:
// it reports nothing and starts no run.
TEST_F(AfterCrashTest, WithoutAnOfferSaysNothingAndCarriesNothingOn) {
  reopen(std::nullopt);
  EXPECT_FALSE(afterCrash->isOffered());
  EXPECT_FALSE(afterCrash->checking());
  EXPECT_EQ(afterCrash->headline(), "");
  EXPECT_EQ(afterCrash->detail(), "");
  EXPECT_EQ(afterCrash->closings(), std::nullopt);
  EXPECT_EQ(afterCrash->broadcastNote(), std::nullopt);
  EXPECT_EQ(afterCrash->restores(), std::vector<Restore>{});
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{});
  EXPECT_EQ(afterCrash->carried(), std::nullopt);
  EXPECT_EQ(afterCrash->refused(), std::nullopt);
  EXPECT_EQ(afterCrash->carriedLines(), std::vector<std::string>{});
  EXPECT_EQ(runner->run(), std::nullopt);
}

// The last heartbeat, 6:13:20 UTC on Saturday 9 May 2026, seen in a pinned zone and locale; an
// offer 12 hours old or more also names the day, in the locale's words and order.
TEST_F(AfterCrashTest, TheHeadlineWritesTheTimeAndForAStaleOfferTheDayInThePersonsLocale) {
  // `writing` pins locale and zone, so the expected text does not depend on the settings of the
  // machine that runs the test.
  struct Case {
    DateWriting writing;
    std::string fresh;
    std::string stale;
  };
  const Case cases[] = {
      {{"en_US", "Europe/Berlin"},
       "Tessary closed during the service at 8:13\u202fAM.",
       "Tessary closed during the service on Wednesday, May 6 at 8:13\u202fAM."},
      {{"en_GB", "Europe/Berlin"},
       "Tessary closed during the service at 08:13.",
       "Tessary closed during the service on Wednesday, 6 May at 08:13."},
      {{"de_DE", "Europe/Berlin"},
       "Tessary closed during the service at 08:13.",
       "Tessary closed during the service on Mittwoch, 6. Mai at 08:13."},
      // Still the evening before on the Pacific coast: the zone moves the day too.
      {{"en_US", "America/Los_Angeles"},
       "Tessary closed during the service at 11:13\u202fPM.",
       "Tessary closed during the service on Tuesday, May 5 at 11:13\u202fPM."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writing.locale + " " + *c.writing.zone);
    reopen(entryOf(2, {"a"}), true, c.writing);
    ASSERT_TRUE(afterCrash->isOffered());
    EXPECT_FALSE(afterCrash->offer()->stale);
    EXPECT_EQ(afterCrash->headline(), c.fresh);

    // Differs from the fresh entry only in its time, so the added day can come from nothing but
    // the age.
    Entry earlier = entryOf(2, {"a"});
    earlier.time = wall().advanced(-3 * 86'400);
    reopen(earlier, true, c.writing);
    ASSERT_TRUE(afterCrash->isOffered());
    EXPECT_TRUE(afterCrash->offer()->stale);
    EXPECT_EQ(afterCrash->headline(), c.stale);
  }
}

// What the carry-on view says of an offer, from the entry alone; scene ids are looked up in the
// current show, so a scene removed since reads as the Holding slide and leaves no Next row.
TEST_F(AfterCrashTest, TheViewsSentencesAndRowsFollowTheEntry) {
  // `closings` is absent when the entry counts no earlier crash, and `noted` says whether the
  // sentence about the broadcast is expected.
  struct Case {
    std::string name;
    Entry entry;
    std::string detail;
    std::optional<std::string> closings;
    std::vector<Restore> restores;
    bool noted;
  };
  // `change` runs after entryOf has filled the entry, so a case states only what differs from the
  // fixture's own values.
  const auto entry = [this](std::optional<std::int64_t> part, std::vector<std::string> ids,
                            bool recording, const std::function<void(Entry&)>& change) {
    Entry made = entryOf(part, ids, recording);
    change(made);
    return made;
  };
  const Restore notRecording{"recording", "Recording", "Was not recording"};
  const Restore notStreaming{"stream", "Stream", "Was not streaming"};
  // `crashes` counts the closings before this one: 1 in the entry reads as 2 times, 2 as 3 times,
  // and 0 gives no sentence.
  const std::string twice =
      "Tessary has closed 2 times during this service. Every part recorded so far is kept. If it "
      "closes again, choose Start fresh and Go live.";
  // The next part is the entry's plus one, and an entry without a part counts as part 1: 2 gives
  // 3, none gives 2. A height of 900 has no name, so its size row is left out instead of showing a
  // number. An age of 43,200 s is exactly 12 hours and already counts as an earlier service.
  // Without ids the stream row falls back on the stored names.
  const Case cases[] = {
      {"recorded and streamed, closed before",
       entry(2, {"a", "b"}, true,
             [](Entry& e) {
               e.scene = "worship";
               e.next = "sermon";
               e.canvas = 1440;
               e.crashes = 1;
             }),
       "Carry on to go back on air and keep recording.",
       twice,
       {{"live", "Live", "Morning worship"},
        {"next", "Next", "The sermon"},
        {"recording", "Recording", "Continues as part 3"},
        {"stream", "Stream", "Stream a and Stream b, same stream keys"},
        {"size", "Picture size", "2K"}},
       true},
      {"recorded without a part, held, a height the app never uses",
       entry(std::nullopt, {}, true,
             [](Entry& e) {
               e.scene = "worship";
               e.held = true;
               e.canvas = 900;
               e.crashes = 0;
             }),
       "Carry on to keep recording.",
       std::nullopt,
       {{"live", "Live", "Morning worship, held on the Holding slide"},
        {"recording", "Recording", "Continues as part 2"},
        notStreaming},
       false},
      {"streamed to one, its scenes gone since, held",
       entry(std::nullopt, {"a"}, false,
             [](Entry& e) {
               e.scene = "gone";
               e.next = "gone too";
               e.held = true;
               e.canvas = 2160;
             }),
       "Carry on to go back on air.",
       std::nullopt,
       {{"live", "Live", "The Holding slide, held"},
        notRecording,
        {"stream", "Stream", "Stream a, same stream key"},
        {"size", "Picture size", "4K"}},
       true},
      {"neither recorded nor streamed, closed three times",
       entry(std::nullopt, {}, false,
             [](Entry& e) {
               e.canvas = 720;
               e.crashes = 2;
             }),
       "Carry on to open the service again.",
       "Tessary has closed 3 times during this service. Every part recorded so far is kept. If "
       "it closes again, choose Start fresh and Go live.",
       {{"live", "Live", "The Holding slide"},
        notRecording,
        notStreaming,
        {"size", "Picture size", "720p"}},
       false},
      {"an earlier service, destinations without ids",
       entry(4, {}, true,
             [this](Entry& e) {
               e.destinations = {"Church channel"};
               e.destinationIDs.reset();
               e.canvas = 1080;
               e.time = wall().advanced(-43'200);
             }),
       "From an earlier service. Start fresh unless that service is still going on.",
       std::nullopt,
       {{"live", "Live", "The Holding slide"},
        {"recording", "Recording", "Continues as part 5"},
        {"stream", "Stream", "Church channel, same stream key"},
        {"size", "Picture size", "1080p"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen(c.entry);
    ASSERT_TRUE(afterCrash->isOffered());
    EXPECT_EQ(afterCrash->detail(), c.detail);
    EXPECT_EQ(afterCrash->closings(), c.closings);
    EXPECT_EQ(afterCrash->restores(), c.restores);
    // Expected in just the cases that had streamed, since only a broadcast can be continued or
    // begun anew by a platform.
    EXPECT_EQ(afterCrash->broadcastNote(),
              c.noted ? std::optional<std::string>("Each platform decides whether this continues "
                                                   "its broadcast or starts a new one on the same "
                                                   "stream key.")
                      : std::nullopt);
  }
}

// Refusals land in `refused` and leave the offer and what was carried; the carry-on that then
// reopens the service clears the refusal and keeps what came back for the banner.
TEST_F(AfterCrashTest, ARefusedCarryOnIsToldUntilALaterOneReopensTheService) {
  // The false holds back the repair of the recording, which is what makes the first carry-on fail.
  reopen(entryOf(std::nullopt), false);
  EXPECT_TRUE(afterCrash->checking()) << "the recording is repaired at launch";
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{stillChecked});
  EXPECT_EQ(afterCrash->refused(), stillChecked);
  EXPECT_TRUE(afterCrash->isOffered());

  launch();
  afterCrash->refresh();
  EXPECT_FALSE(afterCrash->checking());
  // The callback reads this variable by reference, so changing it later changes the runner's
  // answer without setting a new callback. The 95 reappears in the refusal.
  std::optional<int> secondsLeft = 95;
  runner->checkingPictureSize = [&] { return secondsLeft; };
  // press gives no list of messages to check, so its outcome is read from `refused`.
  afterCrash->press();
  const std::string waiting = "Wait for the picture size check to finish, about 95 seconds.";
  EXPECT_EQ(afterCrash->refused(), waiting);
  EXPECT_EQ(afterCrash->carried(), std::nullopt);
  EXPECT_TRUE(afterCrash->isOffered());
  EXPECT_EQ(runner->run(), std::nullopt);

  // An empty value means that no size check is running, which removes the last reason to refuse.
  secondsLeft.reset();
  int told = 0;
  // Held in a local so that it is still there when the service is carried on. One carry-on must
  // report once, even though the offer and the refusal change along with it.
  const Platform::Observation watching = afterCrash->observeCarried([&](const auto&) { ++told; });
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{});
  ASSERT_TRUE(runner->run().has_value());
  EXPECT_EQ(afterCrash->refused(), std::nullopt);
  EXPECT_FALSE(afterCrash->isOffered());
  // The entry had no part number, hence part 2; it had no destinations, so both lists stay empty.
  EXPECT_EQ(afterCrash->carried(), (AfterCrash::Carried{2, {}, {}}));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(afterCrash->carriedLines(), std::vector<std::string>{"Recording continues as part 2."});

  // Pressed once more, the runner says it was carried on already; the banner stays.
  afterCrash->press();
  EXPECT_EQ(afterCrash->carried(), (AfterCrash::Carried{2, {}, {}}));
  // Clears what was carried, and with it the banner's lines.
  afterCrash->dismissCarried();
  EXPECT_EQ(afterCrash->carried(), std::nullopt);
  EXPECT_EQ(afterCrash->carriedLines(), std::vector<std::string>{});
}

// No run is started because there is nothing to record or stream, yet the carry-on counts as done:
// the offer goes, and the scenes return to Live and Next. The banner tells of parts and streams,
// so here it has nothing to say.
TEST_F(AfterCrashTest, AServiceThatNeitherRecordedNorStreamedGetsItsScenesBackAndNoBanner) {
  Entry entry = entryOf(std::nullopt, {}, false);
  entry.scene = "sermon";
  entry.next = "notices";
  reopen(entry);
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{});
  EXPECT_EQ(runner->run(), std::nullopt);
  EXPECT_FALSE(afterCrash->isOffered());
  EXPECT_EQ(afterCrash->refused(), std::nullopt);
  EXPECT_EQ(afterCrash->carried(), std::nullopt);
  EXPECT_EQ(liveScene(), "sermon");
  EXPECT_EQ(nextScene(), "notices");
}

// Starting fresh works even while the recording is still being checked, when carrying on is
// refused.
TEST_F(AfterCrashTest, StartingFreshForgetsTheServiceAndTheRefusal) {
  reopen(entryOf(3, {"a"}), false);
  afterCrash->press();
  // The refusal has to be there first, or its absence after startFresh would prove nothing.
  ASSERT_EQ(afterCrash->refused(), stillChecked);
  afterCrash->startFresh();
  EXPECT_FALSE(afterCrash->isOffered());
  EXPECT_EQ(afterCrash->refused(), std::nullopt);
  // The journal has to leave the disk as well, not only the offer in memory.
  EXPECT_FALSE(std::filesystem::exists(place.journal));
  // From here on it behaves as if there had never been an offer.
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{});
  EXPECT_EQ(runner->run(), std::nullopt);
}

}  // namespace
