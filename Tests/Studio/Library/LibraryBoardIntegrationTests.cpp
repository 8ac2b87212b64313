/*
 * Drives a LibraryBoard through its public calls and compares its observable state, the files
 * under the church's folder and the number of requests the scripted maker received. A test first
 * stores listings and downloaded items on disk and scripts the maker's answers, then opens the
 * board, because opening reads the disk. Completions arrive on the main loop, so an operation that
 * needs the network is wrapped in `await` or `check`, which run that loop until the answer comes.
 * Tests on a `HeldBoardTest` instead release the queued work one piece at a time with `step`,
 * which lets them look at the state between two pieces.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>

#include "LibraryBoardFixture.h"
#include "Platform/Files/ReadFile.h"

namespace {

using namespace LibraryBoardTests;
using BrevaneLibrary::ContentItem;
using BrevaneLibrary::Deck;
using BrevaneLibrary::DeckPick;
using BrevaneLibrary::DownloadState;
using BrevaneWeb::Problem;
using Files = LibraryBoard::Files;

// Each check that reaches the maker asks for this path once, so its request count serves as the
// number of checks made.
const std::string slidesListing = LibraryServer::libraryPath("slides");

// Builds the item by decoding a listing with a single entry, so the deck has passed through the
// same decoder as a real listing. The result is dereferenced unchecked: the JSON must be a deck
// that decodes.
ContentItem deckItem(const std::string& json) {
  const auto listing =
      BrevaneLibrary::LibraryAPI::decode<BrevaneLibrary::SlideListing>(slides({json}), "test");
  return {listing->decks[0]};
}

// The reference points into `content` and lasts no longer than it does. Given a temporary, it may
// be used only within the same full expression. An item that holds something other than a deck
// makes `std::get` throw.
const Deck& deckOf(const ContentItem& content) { return std::get<Deck>(content.entry); }

// The stored versions decide the states: the easter pack is on disk as b1 but listed as b2, so an
// update is available, while hills is on disk as p2 and matches the later of its two entries. Had
// the first entry (p1) counted, hills would show an update too.
TEST(LibraryBoard, ANewBoardShowsTheDiskBeforeAnyNetwork) {
  BoardTest test;
  test.store("tolvaras", packs({pack("easter", "12", "b2"), pack("advent")}));
  // Two backgrounds share a key: the later one's state stands.
  test.store("backgrounds", backgrounds({background("hills", "p1"), background("sea"),
                                         background("hills", "p2")}));
  test.store("slides", slides({deck("d1", comingSunday), deck("d2", "")}));
  test.store("designs", designs({design("n1"), design("n2")}));
  test.downloaded("pack-easter", "b1", {"title.png", "verse.png"});
  test.downloaded("background-hills", "p2", {"still.png"});
  // This folder has no entry in the listing, so it must turn up in neither the states nor the
  // pictures.
  test.downloaded("background-unlisted", "p1", {"still.png"});
  test.downloaded("full-d1", "3", {"1.png", "2.png"});
  test.downloaded("design-n1", "", {"page-1.png"});
  test.open();
  const LibraryBoard& board = *test.board;

  ASSERT_TRUE(board.contents->tolvaras && board.contents->backgrounds &&
              board.contents->slides && board.contents->designs);
  EXPECT_EQ(board.contents->tolvaras->packs.size(), 2u);
  // Listed items without a copy, here advent and sea, have no entry in the map; `state` answers
  // `notDownloaded` for them. Full-screen slides and design pages have maps of their own and no
  // state here.
  EXPECT_EQ(board.states.get(), (std::map<std::string, DownloadState>{
                                    {"pack-easter", DownloadState::updateAvailable},
                                    {"background-hills", DownloadState::ready}}));
  EXPECT_EQ(board.pictures->at("pack-easter"),
            (Files{test.items / "pack-easter" / "title.png",
                   test.items / "pack-easter" / "verse.png"}));
  // The easter pack and the hills background; the unlisted background and the `full-` and
  // `design-` folders are not counted.
  EXPECT_EQ(board.pictures->size(), 2u);
  EXPECT_EQ(board.deckSlides.get(),
            (std::map<std::string, Files>{
                {"d1", {test.items / "full-d1" / "1.png", test.items / "full-d1" / "2.png"}}}));
  EXPECT_EQ(board.designPages.get(), (std::map<std::string, Files>{
                                         {"n1", {test.items / "design-n1" / "page-1.png"}}}));
  // All three background entries carry the category Nature, so they fall into one group.
  ASSERT_EQ(board.groups->size(), 1u);
  EXPECT_EQ(board.groups->front().name, "Nature");
  EXPECT_EQ(board.sunday.get(), comingSunday);
  // d1 is the one approved deck dated the coming Sunday, and d2 has no date, so the board settles
  // on d1 without a choice having been made.
  ASSERT_TRUE(board.sundayDeck());
  EXPECT_EQ(board.sundayDeck()->id, "d1");
  EXPECT_EQ(board.state(item(background("sea"))), DownloadState::notDownloaded);
  EXPECT_EQ(board.cover(item(background("hills"))), test.items / "background-hills" / "still.png");
  EXPECT_FALSE(board.cover(item(background("sea"))));
  EXPECT_TRUE(board.files(item(background("sea"))).empty());
  // Reading the disk does not count as a check: the time of the last success stays empty until the
  // maker has answered.
  EXPECT_FALSE(board.checked());
  for (const char* kind : {"slides", "tolvaras", "backgrounds", "designs"}) {
    EXPECT_EQ(test.server.requestCount(LibraryServer::libraryPath(kind)), 0) << kind;
  }
}

// With no listings on disk each part of the state is empty rather than an error, yet the coming
// Sunday is still worked out, from the clock handed to the board.
TEST(LibraryBoard, AnEmptyFolderShowsNothing) {
  BoardTest test;
  test.open();
  const LibraryBoard& board = *test.board;
  EXPECT_EQ(board.contents.get(), BrevaneLibrary::Contents{});
  EXPECT_TRUE(board.states->empty() && board.pictures->empty() && board.designPages->empty() &&
              board.deckSlides->empty() && board.groups->empty() && board.refusals->empty() &&
              board.downloading->empty());
  const auto [day, picked] = board.library().thisSunday(wednesday);
  EXPECT_EQ(board.sunday.get(), day);
  EXPECT_EQ(board.pick.get(), DeckPick{});
  EXPECT_TRUE(board.decksToChoose().empty());
  // Opening a board only reads: it must not create the church's folder.
  EXPECT_FALSE(fs::exists(test.root));
}

// The held worker keeps the first check waiting, so the second call certainly meets one in
// progress. It gets its completion before `check` returns and queues nothing, which is why one
// piece of work and one request are all that is seen.
TEST(LibraryBoard, ACheckWhileOneRunsAnswersAtOnceAndLeavesItGoing) {
  HeldBoardTest test;
  test.serveEmpty();
  test.openHeld();
  bool first = false;
  test.board->check([&] { first = true; });
  // The flag is set within the call itself, before the worker has run anything.
  EXPECT_TRUE(test.board->isChecking);
  bool second = false;
  test.board->check([&] { second = true; });
  EXPECT_TRUE(second);
  EXPECT_FALSE(first);
  EXPECT_EQ(test.checks->count(), 1u);
  EXPECT_TRUE(test.board->isChecking);
  test.step(*test.checks);
  EXPECT_TRUE(first);
  EXPECT_FALSE(test.board->isChecking);
  EXPECT_EQ(test.server.requestCount(slidesListing), 1);
}

// The steps build on one board: offline, refused, unreadable, successful, then offline again. Each
// check must replace what the previous one reported, while the time of the last success changes
// only when a check succeeds.
TEST(LibraryBoard, ACheckTellsOfNoConnectionAndOtherProblemsUntilOneSucceeds) {
  BoardTest test;
  test.open();
  const auto offline = [&] {
    // One failure for each of the four listings a check asks for. With fewer, a listing would
    // reach the server and the check would not be wholly offline.
    for (int kind = 0; kind < 4; ++kind) {
      test.account->script(false, BrevaneWeb::failedWith(Problem::offline));
    }
  };
  offline();
  test.check();
  EXPECT_TRUE(test.board->isOffline);
  // A missing connection is told by `isOffline` alone; the note is kept for problems that have
  // words of their own.
  EXPECT_FALSE(test.board->note.get());
  EXPECT_FALSE(test.board->checked());
  EXPECT_FALSE(test.board->isChecking);

  // A refusal is told in the maker's words, and no connection is missing any more.
  test.serveAll(409, R"({"error":{"code":"maintenance","message":"Back at noon."}})");
  test.check();
  EXPECT_FALSE(test.board->isOffline);
  EXPECT_EQ(test.board->note.get(), "Back at noon.");
  EXPECT_FALSE(test.board->checked());
  // The status is 200 but the body does not decode, so the problem comes from reading the answer
  // and not from the maker's refusal.
  test.serveAll(200, "not json");
  test.check();
  EXPECT_EQ(test.board->note.get(), Problem::unreadable.message);

  test.serveEmpty();
  test.serve("tolvaras", packs({pack("easter")}));
  test.serve("backgrounds", backgrounds({background("hills")}));
  // The clock starts at five hours. Moving it to six before this check shows that the recorded
  // time is that of the successful check and not of an earlier failed one.
  test.bootTime = std::chrono::hours(6);
  test.check();
  EXPECT_FALSE(test.board->isOffline);
  EXPECT_FALSE(test.board->note.get());
  EXPECT_EQ(test.board->checked(), std::chrono::hours(6));
  ASSERT_TRUE(test.board->contents->tolvaras);
  EXPECT_EQ(test.board->contents->tolvaras->packs[0].slug, "easter");
  EXPECT_EQ(test.board->groups->size(), 1u);

  // No connection after a success: the last success stays, and what arrived is still shown.
  test.bootTime = std::chrono::hours(7);
  offline();
  test.check();
  EXPECT_TRUE(test.board->isOffline);
  EXPECT_EQ(test.board->checked(), std::chrono::hours(6));
  EXPECT_TRUE(test.board->contents->tolvaras);
}

// The limit is inclusive: 59 seconds after a success nothing is asked, at 60 a new check runs.
// Time is the board's boot clock, which the test moves by hand.
TEST(LibraryBoard, AStaleCheckIsRepeatedFromSixtySecondsAfterTheLastSuccess) {
  BoardTest test;
  test.open();
  // Returns the running total of slide listing requests, so an unchanged number means that the
  // board answered without checking. The completion must be called in that case too, or `await`
  // would fail.
  const auto staleCheck = [&] {
    test.await([&](auto done) { test.board->checkIfStale(done); });
    return test.server.requestCount(slidesListing);
  };
  // Only failures so far: every ask checks.
  test.serveAll(503, "{}");
  EXPECT_EQ(staleCheck(), 1);
  EXPECT_EQ(staleCheck(), 2);
  test.serveEmpty();
  EXPECT_EQ(staleCheck(), 3);
  const auto succeeded = test.bootTime;
  test.bootTime = succeeded + std::chrono::seconds(59);
  EXPECT_EQ(staleCheck(), 3);
  test.bootTime = succeeded + std::chrono::seconds(60);
  EXPECT_EQ(staleCheck(), 4);
  // A failure does not move the last success.
  test.serveAll(503, "{}");
  test.bootTime += std::chrono::seconds(60);
  EXPECT_EQ(staleCheck(), 5);
  // The last success was at +60 seconds and the failed check at +120. At +121 that success is 61
  // seconds old, so another check is due; had the failure been recorded as the last check, only
  // one second would have passed and the count would stay at 5.
  test.bootTime += std::chrono::seconds(1);
  EXPECT_EQ(staleCheck(), 6);
}

// Listed decks have version 3, so a copy marked 3 is current, while one marked 2 or no copy at all
// leads to a download during the check.
TEST(LibraryBoard, ACheckDownloadsThisSundaysDeckUnlessItIsCurrent) {
  struct Case {
    std::string version;  // of the copy on disk; none: no copy
    bool downloads;
  };
  for (const Case& each : {Case{"3", false}, Case{"2", true}, Case{"", true}}) {
    BoardTest test;
    const std::string listed = slides({deck("d1", comingSunday)});
    // The same listing is stored and served, so the check changes nothing about the deck and the
    // version on disk alone decides whether to download.
    test.store("slides", listed);
    test.serveEmpty();
    test.serve("slides", listed);
    serveThirds(test, {{"one.png", "one"}});
    if (!each.version.empty()) test.downloaded("deck-d1", each.version, {"old.png"});
    test.open();
    bool downloadingSeen = false;
    const auto watch = test.board->downloading.observe([&](const std::set<std::string>& keys) {
      // Records whether the check was still running when the deck's key appeared. The flag
      // therefore stays false both when no download starts and when one starts only after the
      // check has ended.
      if (keys.contains("deck-d1")) downloadingSeen = test.board->isChecking;
    });
    test.check();
    EXPECT_EQ(test.server.requestCount(lowerThirds), each.downloads ? 1 : 0) << each.version;
    EXPECT_EQ(downloadingSeen, each.downloads) << each.version;
    if (each.downloads) {
      EXPECT_EQ(test.board->state(deckItem(deck("d1", comingSunday))), DownloadState::ready);
      // The comparison is of the whole list: for the outdated copy, old.png must be gone and not
      // merely joined by the new picture.
      EXPECT_EQ(test.board->pictures->at("deck-d1"), Files{test.items / "deck-d1" / "one.png"});
    }
  }
}

// A key being downloaded is never queued twice. Hills is asked for three times here, twice alone
// and once in a list, yet the maker gets one request for it and one for sea.
TEST(LibraryBoard, ASecondDownloadOfAKeyAnswersAtOnce) {
  HeldBoardTest test;
  test.store("backgrounds", backgrounds({background("hills")}));
  serveStills(test);
  test.openHeld();
  const ContentItem hills = item(background("hills"));
  bool first = false;
  test.board->download(hills, [&] { first = true; });
  // The key is listed as downloading as soon as it is queued, before the worker has touched it;
  // this is how the second call can recognise it.
  EXPECT_EQ(test.board->downloading.get(), std::set<std::string>{"background-hills"});
  bool second = false;
  test.board->download(hills, [&] { second = true; });
  EXPECT_TRUE(second);
  EXPECT_FALSE(first);
  EXPECT_EQ(test.downloads->count(), 1u);
  // Taking several reads the running one's refusal as it stands, none, and goes on.
  bool all = false;
  const ContentItem sea = item(background("sea"));
  // Hills is already under way, so the list moves straight on to sea and the queue grows from one
  // piece of work to two. The list's completion then depends on sea alone.
  test.board->download(std::vector<ContentItem>{hills, sea}, [&] { all = true; });
  EXPECT_EQ(test.downloads->count(), 2u);
  EXPECT_EQ(test.board->downloading.get(),
            (std::set<std::string>{"background-hills", "background-sea"}));

  test.step(*test.downloads);
  EXPECT_TRUE(first);
  EXPECT_FALSE(all);
  EXPECT_EQ(test.board->downloading.get(), std::set<std::string>{"background-sea"});
  EXPECT_EQ(test.board->files(hills), Files{test.items / "background-hills" / "still.png"});
  test.step(*test.downloads);
  EXPECT_TRUE(all);
  EXPECT_TRUE(test.board->downloading->empty());
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 2);
}

// The studio is closed while the board's work waits: that work finds its download cancelled
// and answers nobody.
TEST(LibraryBoard, ADroppedBoardCancelsItsWorkAndAnswersNothing) {
  HeldBoardTest test;
  test.store("backgrounds", backgrounds({background("hills")}));
  serveStills(test);
  test.openHeld();
  bool answered = false;
  test.board->download(item(background("hills")), [&] { answered = true; });
  test.board->check([&] { answered = true; });
  test.board.reset();
  // The queues belong to the test and outlive the board, so both pieces of work really run after
  // it is gone and must not touch it.
  test.step(*test.downloads);
  test.step(*test.checks);
  EXPECT_FALSE(answered);
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 0);
  EXPECT_FALSE(fs::exists(test.items / "background-hills"));
}

// A list is downloaded one item at a time: the next is queued only after the one before it has
// succeeded. One succeeds, two is refused, and the list completes there, with three neither queued
// nor asked for.
TEST(LibraryBoard, DownloadingSeveralStopsAtTheFirstRefusalWhichLastsUntilTheNextDownload) {
  HeldBoardTest test;
  test.store("backgrounds",
             backgrounds({background("one"), background("two"), background("three")}));
  serveStills(test, {"two"});
  test.openHeld();
  const std::vector<ContentItem> three = {item(background("one")), item(background("two")),
                                          item(background("three"))};
  bool done = false;
  test.board->download(three, [&] { done = true; });
  test.step(*test.downloads);
  test.step(*test.downloads);
  EXPECT_TRUE(done);
  EXPECT_EQ(test.downloads->count(), 0u);
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 2);
  EXPECT_EQ(test.board->refusals.get(),
            (std::map<std::string, Problem>{{"background-two", notEntitled}}));
  EXPECT_EQ(test.board->state(three[0]), DownloadState::ready);
  EXPECT_EQ(test.board->state(three[1]), DownloadState::notDownloaded);

  // Dismissing another item keeps it; the next download of the item clears it as it starts.
  test.board->dismissRefusals({three[2]});
  EXPECT_EQ(test.board->refusals->size(), 1u);
  // Starting the download removes the old refusal at once, before any work runs. The maker still
  // refuses two, so the following step puts a refusal back.
  test.board->download(three[1]);
  EXPECT_TRUE(test.board->refusals->empty());
  test.step(*test.downloads);
  EXPECT_EQ(test.board->refusals->size(), 1u);
  test.board->dismissRefusals({three[0], three[1]});
  EXPECT_TRUE(test.board->refusals->empty());

  // A failure of this computer's files is kept as a problem worth trying again.
  fs::remove_all(test.library);
  // A plain file now stands where the library folder should be, so no folder can be created
  // beneath it and the download fails on this computer whatever the maker answers.
  test.write(test.library, "a file where the library folder goes");
  test.open({test.checks, test.downloads});
  test.board->download(three[0]);
  test.step(*test.downloads);
  ASSERT_EQ(test.board->refusals->size(), 1u);
  const Problem& kept = test.board->refusals->at("background-one");
  EXPECT_EQ(kept.kind, Problem::Kind::retry);
  EXPECT_FALSE(kept.code);
  EXPECT_FALSE(kept.message.empty());
}

// The approval must be exactly "approved": a different case or an empty value is refused like a
// draft. The answer arrives within the call, so no main loop is run, and the maker receives no
// request.
TEST(LibraryBoard, AnUnapprovedDecksSlidesAreRefusedBeforeAnythingIsAsked) {
  BoardTest test;
  test.open();
  for (const std::string approval : {"draft", "Approved", ""}) {
    std::optional<Problem> answered;
    bool called = false;
    test.board->downloadDeckSlides(deckOf(deckItem(deck("d1", comingSunday, approval))),
                                   [&](std::optional<Problem> problem) {
                                     called = true;
                                     answered = problem;
                                   });
    ASSERT_TRUE(called);
    EXPECT_EQ(answered, Problem(Problem::Kind::refused,
                                "Approve Sermon d1 in Quillory first, then choose it here."));
    EXPECT_TRUE(test.board->downloading->empty());
  }
  EXPECT_EQ(test.server.requestCount(LibraryServer::libraryPath("slides/full-screen")), 0);
}

// Choosing and downloading are separate results: the choice is written to disk and stands even
// when the download brings no pictures or is refused, while the answer carries pictures only after
// a download that succeeded.
TEST(LibraryBoard, UsingADeckForSundayChoosesItAndAnswersItsPictures) {
  BoardTest test;
  test.store("slides", slides({deck("d1", comingSunday), deck("d2", comingSunday)}));
  test.open();
  EXPECT_EQ(test.board->pick->value.index(), 2u);  // two approved decks: a choice to make
  const Deck second = test.board->decksToChoose().at(1);

  // The download leaves no pictures: none to use.
  serveThirds(test, {{"notes.txt", "no pictures"}});
  // The outer optional tells whether the completion ran, the inner one is its answer. An empty
  // inner value thus means "no pictures" and not "never called".
  std::optional<std::optional<Files>> used;
  test.await([&](auto done) {
    test.board->useForSunday(second, [&, done](std::optional<Files> files) {
      used = files;
      done();
    });
  });
  ASSERT_TRUE(used);
  EXPECT_FALSE(*used);
  EXPECT_EQ(test.board->sundayDeck(), second);
  EXPECT_EQ(*Platform::readWholeFile(test.root / "deck-choice.txt"), comingSunday + " d2");

  serveThirds(test, {{"two.png", "2"}, {"one.png", "1"}});
  test.await([&](auto done) {
    test.board->useForSunday(second, [&, done](std::optional<Files> files) {
      used = files;
      done();
    });
  });
  // The archive lists two.png first; the answer is in order of name.
  EXPECT_EQ(*used, (Files{test.items / "deck-d2" / "one.png", test.items / "deck-d2" / "two.png"}));

  // Refused: none, though older pictures are there.
  test.server.answer(lowerThirds, reply(403, R"({"error":{"code":"x","message":"No."}})"));
  test.await([&](auto done) {
    test.board->useForSunday(second, [&, done](std::optional<Files> files) {
      used = files;
      done();
    });
  });
  EXPECT_FALSE(*used);

  // Choosing shows the pick at once and downloads without being waited for.
  const Deck first = test.board->decksToChoose().at(0);
  test.await([&](auto done) { test.board->choose(first, done); });
  EXPECT_EQ(test.board->sundayDeck(), first);
  // `await` has already returned, yet the key is still listed: `choose` completes on the choice,
  // not on the download it starts.
  EXPECT_TRUE(test.board->downloading->contains("deck-d1"));
  const auto watch = test.board->downloading.observe([&](const std::set<std::string>& keys) {
    if (keys.empty()) test.main.quit();
  });
  test.main.runFor(60);
  EXPECT_TRUE(test.board->downloading->empty());
  // Three calls of `useForSunday` and one of `choose`: each asks the maker again, even when the
  // deck's pictures are already on disk.
  EXPECT_EQ(test.server.requestCount(lowerThirds), 4);
}

// A background's download that the maker answers only once the test lets it: choosing a deck
// meanwhile shows in the pick at once, on the real workers, for both ways of choosing.
TEST(LibraryBoard, ChoosingADeckWaitsForNoRunningDownload) {
  BoardTest test;
  test.store("backgrounds", backgrounds({background("hills")}));
  test.store("slides", slides({deck("d1", comingSunday), deck("d2", comingSunday)}));
  test.open();
  std::promise<void> release;
  // The handler holds a shared future because a plain one cannot be copied. The wait has a limit
  // so that a test that stops early cannot block the server for good.
  test.server.on(backgroundDownload, [released = release.get_future().share()](const auto&) {
    released.wait_for(std::chrono::seconds(10));
    return reply(500, "{}");
  });
  test.board->download(item(background("hills")));
  // Waits until the request has reached the maker; before that, the download might not have
  // started and the choices would prove nothing.
  ASSERT_TRUE(test.server.waitForRequests(backgroundDownload, 1));

  const std::vector<Deck> decks = test.board->decksToChoose();
  ASSERT_EQ(decks.size(), 2u);
  test.await([&](auto done) { test.board->choose(decks[1], done); });
  EXPECT_EQ(test.board->sundayDeck(), decks[1]);
  // The completion is of no interest here: the pick and the file must be right as soon as the call
  // returns, without running the main loop.
  test.board->useForSunday(decks[0], [](std::optional<Files>) {});
  EXPECT_EQ(test.board->sundayDeck(), decks[0]);
  EXPECT_EQ(*Platform::readWholeFile(test.root / "deck-choice.txt"), comingSunday + " d1");
  // Proves that neither choice waited: the held download could not have ended before the release
  // below.
  EXPECT_TRUE(test.board->downloading->contains("background-hills")) << "still running";

  release.set_value();
  const auto watch = test.board->downloading.observe([&](const std::set<std::string>& keys) {
    if (keys.empty()) test.main.quit();
  });
  test.main.runFor(60);
  EXPECT_TRUE(test.board->downloading->empty());
}

// This Sunday's decks come first, drafts included, in the order of the listing. Of the others,
// those not approved are passed over before counting to eight: other-draft stands between o6 and
// o7 but takes no place, so the list ends at o8 and drops o9 to o11.
TEST(LibraryBoard, TheDeckChooserOffersThisSundaysDecksThenEightOthers) {
  BoardTest test;
  std::vector<std::string> decks;
  for (int at = 1; at <= 11; ++at) {
    decks.push_back(deck("o" + std::to_string(at), at % 2 ? "2027-01-03" : ""));
    if (at == 4) decks.push_back(deck("sunday-draft", comingSunday, "draft"));
    if (at == 6) decks.push_back(deck("other-draft", "2027-01-10", "draft"));
  }
  decks.push_back(deck("sunday", comingSunday));
  test.store("slides", slides({deck("s0", comingSunday)}));
  test.open();
  EXPECT_EQ(test.board->decksToChoose().size(), 1u);
  test.store("slides", slides(decks));
  // The new listing is only on disk; the board keeps showing the single deck of the old one until
  // it reloads.
  test.board->reload();
  std::vector<std::string> offered;
  for (const Deck& each : test.board->decksToChoose()) offered.push_back(each.id);
  EXPECT_EQ(offered, (std::vector<std::string>{"sunday-draft", "sunday", "o1", "o2", "o3", "o4",
                                               "o5", "o6", "o7", "o8"}));
}

// Names the maker made are only compared by the board: what is downloaded under them lands in
// an entry of its own in the church's folder of items, and odd, long or repeated names stop
// nothing.
TEST(LibraryBoard, NamesTheMakerMadeNeverReachBeyondTheFolderOfItems) {
  BoardTest test;
  const std::string longName(10'000, 'x');
  // The raw string keeps the backslash, so the JSON itself carries the escape and the decoder
  // produces a slug with a null character inside. Hills is listed twice to cover repeated keys.
  const std::vector<std::string> slugs = {"/", "..", "../../outside", "a/../../b", R"(a\u0000b)",
                                          longName, "hills", "hills"};
  std::vector<std::string> listed;
  for (const std::string& slug : slugs) listed.push_back(background(slug));
  std::string many;
  for (int at = 0; at < 100'000; ++at) many += std::string(at ? "," : "") + "\"hills\"";
  test.store("backgrounds",
             backgrounds(listed, R"({"slug":"../pack","name":"Many","backgrounds":[)" + many + "]}"));
  test.store("slides", slides({deck("..", comingSunday), deck("../full-escape", ""),
                               deck(R"(d\u0000)", "")}));
  test.store("designs", designs({design("../../x"), design("..")}));
  // These bytes are not valid UTF-8, so this listing does not decode. It is then absent from the
  // contents while the other three are shown as usual.
  test.store("tolvaras", "{\"version\":\"t\",\"packs\":[{\"slug\":\"\xff\xfe\"}]}");
  test.downloaded("background-hills", "p1", {"still.png"});
  test.open();
  EXPECT_EQ(test.board->states.get(), (std::map<std::string, DownloadState>{
                                          {"background-hills", DownloadState::ready}}));
  EXPECT_TRUE(test.board->deckSlides->empty());
  EXPECT_TRUE(test.board->designPages->empty());
  EXPECT_FALSE(test.board->contents->tolvaras);
  ASSERT_FALSE(test.board->groups->empty());
  // Repeated members of a group are kept, not merged: all 100,000 mentions of hills become items.
  EXPECT_EQ(test.board->groups->front().items.size(), 100'000u);
  EXPECT_EQ(test.board->albums(Studio::LibraryShelf::backgrounds).front().detail,
            "100000 backgrounds");

  serveStills(test);
  std::vector<ContentItem> items;
  for (const auto& background : test.board->contents->backgrounds->backgrounds) {
    items.push_back({background});
  }
  for (const ContentItem& each : items) {
    test.await([&](auto done) { test.board->download(each, done); });
  }
  // What is answered does not matter here, only that each call completes and leaves nothing
  // outside the folder of items.
  for (const Deck& deck : test.board->contents->slides->decks) {
    test.await([&](auto done) {
      test.board->downloadDeckSlides(deck, [done](const auto&) { done(); });
    });
  }
  EXPECT_TRUE(test.board->refusals->empty());
  for (const ContentItem& each : items) {
    // Prints the key's length instead of the key, which may be over 10,000 characters long or
    // contain a null character.
    EXPECT_EQ(test.board->state(each), DownloadState::ready) << each.key().size();
  }
  const fs::path top = test.folder.path();
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const fs::path& path = entry.path();
    if (path.string().starts_with(test.items.string())) continue;
    // Beside the folder of items the church folder holds only the listings.
    const bool listing = path.parent_path() == test.root && path.extension() == ".json";
    // Besides listings, only the folders leading to the items and entries directly in the test's
    // own folder may exist. Something written to Library/outside, where "../../outside" leads from
    // the folder of items, would match none of these and fail.
    EXPECT_TRUE(listing || path == test.root || path == test.library || path.parent_path() == top)
        << path;
  }
}

}  // namespace
