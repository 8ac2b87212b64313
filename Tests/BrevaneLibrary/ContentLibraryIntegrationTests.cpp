/*
 * Checks how a church's four listings are fetched, kept as files, read back and repaired, using a
 * local server whose answers a test can change at any time. A sync asks for each listing by the
 * version held on disk and writes the answer as received, and cached() reads those files through a
 * memo shared by copies of the library. The Church fixture ties this together: answer() sets what
 * the server says next, targets() shows what was asked, and held() shows the bytes on disk. Other
 * tests cover the folder an id leads to, the state of downloaded items, and reading while files
 * are replaced.
 */
#include "BrevaneLibrary/ContentLibrary.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "BrevaneLibrary/RozuvaPictures.h"
#include "LibraryServer.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Files/UserFolders.h"
#include "StreamBase/DurableWrite.h"
#include "Support/FileTimes.h"

namespace {

using namespace BrevaneLibrary;
using BrevaneWeb::WebFailure;
using LibraryTests::LibraryServer;
using LibraryTests::reply;
using LibraryTests::Server;
using Platform::Cancellation;

// The listings are compared with the files byte for byte, so their spacing and order of members
// are part of the expected result.
const std::string packs =
    R"({"version":"t1","packs":[{"slug":"easter","name":"Easter","built_at":"b1"}]})";
const std::string backgrounds =
    R"({"version":"g1","backgrounds":[{"slug":"sky","title":"Sky","published_at":"p1"}]})";
const std::string slides =
    R"({"version":"s1","time_zone":"America/Chicago","decks":[{"id":"d1","title":"Sermon",)"
    R"("service_date":"2026-12-20","approval":"approved","version":3,"slide_count":20}]})";
// The design has no title, which lets a test see the "Untitled design" put in its place on
// reading.
const std::string designs = R"({"version":"n1","designs":[{"id":"g1"}]})";

// The four listing paths, each answering what the test sets for its kind.
struct Church : LibraryServer {
  // Guards answers, which the server's handlers read while the test's own thread may be changing
  // them.
  std::mutex mutex;
  std::map<std::string, Server::Answer> answers{{"tolvaras", reply(200, packs)},
                                                {"backgrounds", reply(200, backgrounds)},
                                                {"slides", reply(200, slides)},
                                                {"designs", reply(200, designs)}};
  // Must stay above library, which is built from it: members are initialised in the order they are
  // declared.
  std::filesystem::path libraryFolder = folder.path() / "Library";
  ContentLibrary library{"c1", api, libraryFolder};

  // The handlers look the answer up when a request arrives, not when they are registered, so a
  // later answer() takes effect from the next request on. Each handler keeps its own copy of the
  // kind as its key.
  Church() {
    for (const auto& [kind, answer] : answers) {
      server.on(libraryPath(kind), [this, name = kind](const Server::Request&) {
        std::lock_guard<std::mutex> hold(mutex);
        return answers.at(name);
      });
    }
  }
  // Replaces the answer for one of the four registered kinds. Another name would be stored, but no
  // path would serve it.
  void answer(const std::string& kind, Server::Answer given) {
    std::lock_guard<std::mutex> hold(mutex);
    answers[kind] = std::move(given);
  }
  // The targets of the requests for one kind, in the order recorded; tests take the last one as
  // the latest sync's.
  std::vector<std::string> targets(const std::string& kind) {
    std::vector<std::string> seen;
    for (const auto& request : server.requests(libraryPath(kind))) seen.push_back(request.target);
    return seen;
  }
  // The target a listing request should have. The church id comes first, and rest is either empty
  // or starts with "&".
  std::string query(const std::string& kind, const std::string& rest) {
    return libraryPath(kind) + "?church_id=c1" + rest;
  }
  std::filesystem::path file(const std::string& kind) const {
    return libraryFolder / "c1" / (kind + ".json");
  }
  // None if the file can't be read, which keeps a missing file apart from an empty one.
  std::optional<std::string> held(const std::string& kind) const {
    const auto bytes = Platform::readWholeFile(file(kind));
    return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
  }
};

TEST(ContentLibrary, SyncKeepsEachAnswerAsReceivedAndAsksByTheVersionHeld) {
  Church church;
  // Before the first sync there are no files, and that reads as empty contents and not as an
  // error.
  EXPECT_EQ(church.library.cached(), Contents());
  ASSERT_TRUE(church.library.sync(Cancellation()));

  EXPECT_EQ(church.held("tolvaras"), packs);
  EXPECT_EQ(church.held("backgrounds"), backgrounds);
  EXPECT_EQ(church.held("slides"), slides);
  EXPECT_EQ(church.held("designs"), designs);
  const Contents contents = church.library.cached();
  // Stops here if a listing is missing, since the lines below read through all but one of these
  // optionals.
  ASSERT_TRUE(contents.tolvaras && contents.backgrounds && contents.slides && contents.designs);
  EXPECT_EQ(contents.tolvaras->packs[0].slug, "easter");
  EXPECT_EQ(contents.slides->timeZone, "America/Chicago");
  EXPECT_EQ(contents.designs->designs[0].title, "Untitled design");

  // Two syncs show both forms of the request: the first had no file and sent no version, the
  // second finds "s1" in the file and sends it.
  ASSERT_TRUE(church.library.sync(Cancellation()));
  EXPECT_EQ(church.targets("slides"),
            (std::vector<std::string>{church.query("slides", ""),
                                      church.query("slides", "&if_version=s1")}));
  EXPECT_EQ(church.targets("designs").back(), church.query("designs", "&if_version=n1"));
}

TEST(ContentLibrary, AnUnchangedAnswerLeavesTheFileAsItIs) {
  Church church;
  ASSERT_TRUE(church.library.sync(Cancellation()));
  // These answers carry a version but no listing. If they were written like the others, the decks
  // and packs held would be lost.
  church.answer("slides", reply(200, R"({"version":"s1","unchanged":true})"));
  church.answer("tolvaras", reply(200, R"({"version":"t1","unchanged":true})"));
  // Answers that are not marked unchanged are written, whatever else they say.
  const std::string backgroundsAgain = R"({"version":"g2","unchanged":false,"backgrounds":[]})";
  // One answer says "unchanged": false and the other leaves the member out; both must count as new
  // listings, even though they are empty.
  const std::string designsAgain = R"({"version":"n2","designs":[]})";
  church.answer("backgrounds", reply(200, backgroundsAgain));
  church.answer("designs", reply(200, designsAgain));

  ASSERT_TRUE(church.library.sync(Cancellation()));
  EXPECT_EQ(church.held("slides"), slides);
  EXPECT_EQ(church.held("tolvaras"), packs);
  EXPECT_EQ(church.held("backgrounds"), backgroundsAgain);
  EXPECT_EQ(church.held("designs"), designsAgain);
}

TEST(ContentLibrary, AnUnchangedAnswerWithNoFileWritesNothing) {
  Church church;
  // The service claims nothing changed although no file is held. The sync still succeeds, and the
  // answer must not be stored as if it were a listing.
  church.answer("slides", reply(200, R"({"version":"s1","unchanged":true})"));
  ASSERT_TRUE(church.library.sync(Cancellation()));
  EXPECT_EQ(church.held("slides"), std::nullopt);
  EXPECT_EQ(church.library.cached().slides, std::nullopt);
}

TEST(ContentLibrary, AnAnswerWhoseListingDoesNotReadKeepsTheGoodFile) {
  Church church;
  ASSERT_TRUE(church.library.sync(Cancellation()));
  // Taken before the bad answer, to compare with what the cache gives afterwards.
  const auto before = church.library.cached().slides;
  ASSERT_TRUE(before);
  // It has a version, but a deck lacks its approval.
  church.answer("slides", reply(200, R"({"version":"s2","time_zone":"UTC","decks":[{"id":"d"}]})"));

  // The new version "s2" must not be stored alone. If it were, the next request would ask by "s2",
  // and an unchanged answer would then hide that the listing was never kept.
  const auto synced = church.library.sync(Cancellation());
  ASSERT_FALSE(synced);
  EXPECT_EQ(synced.error(), WebFailure(Problem::unreadable));
  EXPECT_EQ(church.held("slides"), slides);
  EXPECT_EQ(church.library.cached().slides, before);
  // So the next refresh still asks by the good version.
  (void)church.library.sync(Cancellation());
  // The server still gives the bad answer, so this sync's result is of no interest; what counts is
  // the version it asked by.
  EXPECT_EQ(church.targets("slides").back(), church.query("slides", "&if_version=s1"));
}

TEST(ContentLibrary, SyncTriesEveryKindAndFailsWithTheFirstFailureInItsOrder) {
  struct Case {
    const char* name;
    std::map<std::string, Server::Answer> failing;
    std::optional<WebFailure> failure;
  };
  // Two problems that compare unequal: a status of 500 leads to the first, which may be retried,
  // and 404 to the second. The reported failure thus tells which kind it came from.
  const Problem unavailable(Problem::Kind::retry, Problem::unavailable.message, "unavailable");
  const Problem gone(Problem::Kind::refused, "That's no longer available.");
  // With slides at 500 and backgrounds at 404, the slides' failure is expected; with backgrounds
  // at 404 and designs at 500, the backgrounds'. The cases without a version use status 200, so
  // there the body alone is at fault.
  const Case cases[] = {
      {"slides and backgrounds fail",
       {{"slides", reply(500, "")}, {"backgrounds", reply(404, "")}},
       WebFailure(unavailable)},
      {"backgrounds and then designs fail",
       {{"backgrounds", reply(404, "")}, {"designs", reply(500, "")}},
       WebFailure(gone)},
      {"only designs fail", {{"designs", reply(500, "")}}, WebFailure(unavailable)},
      {"designs without a version", {{"designs", reply(200, R"({"designs":[]})")}},
       WebFailure(Problem::unreadable)},
      {"nothing fails", {}, std::nullopt},
      {"an answer without a version",
       {{"tolvaras", reply(200, R"({"packs":[]})")}},
       WebFailure(Problem::unreadable)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Church church;
    // Set before the first sync, so a kind that fails has no earlier file that could be mistaken
    // for a new one.
    for (const auto& [kind, answer] : c.failing) church.answer(kind, answer);
    const auto synced = church.library.sync(Cancellation());
    if (c.failure) {
      ASSERT_FALSE(synced);
      EXPECT_EQ(synced.error(), *c.failure);
    } else {
      EXPECT_TRUE(synced);
    }
    for (const std::string kind : {"slides", "tolvaras", "backgrounds", "designs"}) {
      // One request for each kind shows that a failure doesn't end the round. In the first case
      // slides and backgrounds have no file afterwards, while the packs and designs were still
      // fetched and written.
      EXPECT_EQ(church.targets(kind).size(), 1u) << kind;
      EXPECT_EQ(church.held(kind).has_value(), c.failing.count(kind) == 0) << kind;
    }
  }
}

// What an older layout or an interrupted run may leave where the cache keeps a file or a
// folder: the next refresh or download puts it right instead of failing for ever.
TEST(ContentLibrary, ABrokenCacheHealsOnTheNextRefresh) {
  namespace fs = std::filesystem;
  // breaking is given the church's folder after a good sync, so it damages a cache that is already
  // filled.
  struct Case {
    const char* name;
    std::function<void(const fs::path& root)> breaking;
  };
  const Case cases[] = {
      {"a pack's folder in a listing's place",
       [](const fs::path& root) {
         // The folder gets files in it because a folder with contents is the harder case: neither
         // a plain remove nor a rename over it would clear it.
         fs::remove(root / "slides.json");
         fs::create_directories(root / "slides.json");
         TestSupport::writeFile(root / "slides.json" / ".version", "b1");
         TestSupport::writeFile(root / "slides.json" / "title.png", "picture");
       }},
      {"a folder in the place of a listing's temporary file",
       [](const fs::path& root) { fs::create_directories(root / "tolvaras.json.new" / "x"); }},
      {"folders in the places of the deck choice and the countdown catalogue",
       [](const fs::path& root) {
         fs::create_directories(root / "deck-choice.txt");
         fs::create_directories(root / "countdowns.json" / "x");
       }},
      {"a file in the church folder's place",
       [](const fs::path& root) {
         // Takes away all the listings as well, so the sync has to make the folder again and fetch
         // them from nothing.
         fs::remove_all(root);
         TestSupport::writeFile(root, "not a folder");
       }},
      {"a file in the place of the folder of items",
       [](const fs::path& root) { TestSupport::writeFile(root / "items", "not a folder"); }},
      {"a file in an item's place",
       [](const fs::path& root) {
         fs::create_directories(root / "items");
         TestSupport::writeFile(root / "items" / "pack-easter", "x");
       }},
  };
  // The stamp "b1" is what the download must leave in ".version" for the item to be ready.
  const Tolvara easter{"easter", "Easter", "b1", std::nullopt, std::nullopt};
  const Deck deck{"d1", "Sermon", std::nullopt, "approved", 3, 20, std::nullopt};
  const std::string catalogue = R"({"version":"12","schema":1,"designs":[]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Church church;
    const std::string picture = church.server.url("/files/title.png");
    // The body "title" is 5 bytes long, the size announced in the pack's answer below.
    church.server.answer("/files/title.png", {200, "title", "image/png", {}});
    church.server.answer(LibraryServer::libraryPath("tolvaras/download"),
                         reply(200, R"({"files":[{"role":"title","text_free":false,"ext":"png",)"
                                    R"("bytes":5,"url":")" +
                                        picture + R"("}]})"));
    church.server.answer(LibraryServer::libraryPath("countdowns"), reply(200, catalogue));
    // A complete cache comes first. The server keeps sending whole listings and never an unchanged
    // answer, so the second sync has to write each file, which is what leads it to the broken
    // places.
    ASSERT_TRUE(church.library.sync(Cancellation()));
    c.breaking(church.library.root());

    // These are expectations and not assertions, so one broken place doesn't hide how the later
    // steps cope with it.
    EXPECT_TRUE(church.library.sync(Cancellation()));
    EXPECT_EQ(church.held("slides"), slides);
    EXPECT_EQ(church.held("tolvaras"), packs);
    EXPECT_TRUE(church.library.cached().slides);
    // Covers the two cases where a file blocks the way, in place of the folder of items or of the
    // pack itself; a sync alone would not write there.
    EXPECT_TRUE(church.library.download({easter}, Cancellation()));
    EXPECT_EQ(church.library.state({easter}), DownloadState::ready);
    church.library.choose(deck, "2026-12-20");
    // The choice is stored as the date, a space and the deck's id. It must replace the folder that
    // one of the cases put there.
    EXPECT_EQ(Platform::readWholeFile(church.library.root() / "deck-choice.txt"), "2026-12-20 d1");
    // Works on the same church folder as the library, so it meets the folder left in the place of
    // "countdowns.json".
    const RozuvaPictures pictures("c1", church.api, church.libraryFolder);
    // The check passed in accepts any catalogue, so writing the file is what is tested here.
    EXPECT_TRUE(pictures.syncCountdowns([](std::string_view) { return true; }, Cancellation()));
    EXPECT_EQ(pictures.countdowns(), catalogue);
  }
}

TEST(ContentLibrary, AFolderThatCannotBeMadeFailsWithTheFileSystemsError) {
  Church church;
  // The library folder is a file, so no church folder can be made inside it.
  TestSupport::writeFile(church.libraryFolder, "not a folder");
  const auto synced = church.library.sync(Cancellation());
  ASSERT_FALSE(synced);
  // The error must be the file system's own and not a Problem, as a bad answer from the service
  // would give.
  EXPECT_TRUE(std::holds_alternative<Platform::Failure>(synced.error()));
}

TEST(ContentLibrary, TheChurchFolderIsTheIdsLastComponentAndNeverLeavesTheLibrary) {
  Church church;
  // The folder takes the last part, "c1", so this library and the fixture's share their files.
  const ContentLibrary nested("churches/c1", church.api, church.libraryFolder);
  EXPECT_EQ(nested.root(), church.libraryFolder / "c1");
  ASSERT_TRUE(nested.sync(Cancellation()));
  EXPECT_EQ(church.held("slides"), slides);
  // The church id itself is sent as given.
  EXPECT_EQ(church.targets("slides")[0],
            LibraryServer::libraryPath("slides") + "?church_id=churches%2Fc1");

  // The first two end in "..", which would lead out of the library; "." and the empty id would
  // name the library folder itself; and the last holds a NUL, which needs the explicit length to
  // be in the string at all.
  for (const std::string& id :
       std::vector<std::string>{"..", "a/..", ".", "", std::string("c\0", 2)}) {
    SCOPED_TRACE(id);
    const ContentLibrary refused(id, church.api, church.libraryFolder);
    // An empty root marks a refused id. Reading then gives nothing, and syncing fails before there
    // is a folder to write to.
    EXPECT_TRUE(refused.root().empty());
    const auto synced = refused.sync(Cancellation());
    ASSERT_FALSE(synced);
    EXPECT_EQ(synced.error(), WebFailure(Problem::unreadable));
    EXPECT_EQ(refused.cached(), Contents());
    EXPECT_TRUE(refused.downloadedKeys().empty());
    // Returns nothing to check here; whether it wrote beside the church's folder shows in the
    // listing after the loop.
    refused.choose(Deck{"d1", "t", std::nullopt, "approved", 1, 1, std::nullopt}, "2026-12-20");
  }
  // Nothing was written beside the church's folder.
  std::vector<std::string> entries;
  // The nested library's sync made "c1" earlier, so exactly that one entry is expected.
  for (const auto& entry : std::filesystem::directory_iterator(church.libraryFolder)) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{"c1"});
  // An id of ".." would have put the file here, one level above the library folder, where the
  // listing above doesn't look.
  EXPECT_FALSE(std::filesystem::exists(church.folder.path() / "slides.json"));
  EXPECT_FALSE(std::filesystem::exists(church.libraryFolder / "slides.json"));
}

TEST(ContentLibrary, AMemoHitReadsNoFile) {
  Church church;
  ASSERT_TRUE(church.library.sync(Cancellation()));
  const auto file = church.file("tolvaras");
  // Written again by the test so that the file has a modification time the test controls; a sync's
  // own write would carry the current time.
  TestSupport::writeFile(file, packs);
  const auto first = church.library.cached().tolvaras;
  ASSERT_TRUE(first);

  // Other bytes of the same size under the same modification time are not read again.
  std::string other = packs;
  // Both words have six letters, so the size stays the same. The slug "easter" is in lower case,
  // so the first match is the pack's name.
  other.replace(other.find("Easter"), 6, "Advent");
  TestSupport::writeFile(file, other);
  EXPECT_EQ(church.library.cached().tolvaras, first);
  // Copies of the library share the memo.
  const ContentLibrary copy = church.library;
  EXPECT_EQ(copy.cached().tolvaras, first);

  // The same bytes one second later: the new time alone makes the memo give way.
  TestSupport::writeFile(file, other, std::chrono::seconds(1));
  const auto changed = church.library.cached().tolvaras;
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->packs[0].name, "Advent");
}

TEST(ContentLibrary, AListingFileThatDoesNotReadIsAbsentAndTheOthersStay) {
  Church church;
  ASSERT_TRUE(church.library.sync(Cancellation()));
  const auto before = church.library.cached();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first case needs its length of 9, because the text begins with a NUL and would otherwise
  // be empty. The second is valid JSON with a version, but has no packs.
  const Case cases[] = {
      {"not JSON", std::string("\x00\x01garbage", 9)},
      {"a listing of another kind", backgrounds},
      {"cut short", packs.substr(0, packs.size() / 2)},
      {"empty", ""},
  };
  // Each write gets a later modification time, 11 to 14 seconds and then 99 at the end. With an
  // unchanged time the memo could answer from an earlier file and the new bytes would go unread.
  int offset = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::writeFile(church.file("tolvaras"), c.bytes, std::chrono::seconds(++offset));
    const Contents contents = church.library.cached();
    EXPECT_EQ(contents.tolvaras, std::nullopt);
    // The listings are read independently, so a bad file costs its own kind alone.
    EXPECT_EQ(contents.slides, before.slides);
    EXPECT_EQ(contents.backgrounds, before.backgrounds);
  }
  // A file without a version asks for the whole listing.
  TestSupport::writeFile(church.file("tolvaras"), R"({"packs":[]})", std::chrono::seconds(99));
  // Without a version there is nothing to compare by, so the request must leave if_version out;
  // otherwise the service could answer that nothing changed.
  ASSERT_TRUE(church.library.sync(Cancellation()));
  EXPECT_EQ(church.targets("tolvaras").back(), church.query("tolvaras", ""));
}

TEST(ContentLibrary, DownloadedKeysAreTheEntriesOfTheFolderOfItems) {
  Church church;
  // Puts the listing files in the church's folder, so that "slides.json" really exists when it is
  // checked against the keys.
  ASSERT_TRUE(church.library.sync(Cancellation()));
  const auto root = church.library.root();
  const auto items = church.library.itemsFolder();
  EXPECT_EQ(items, root / "items");
  // The last name is a staging folder's. It lies among the items but must not count as a
  // downloaded one.
  for (const char* folder : {"pack-easter", "deck-d1", "design-g1", ".new-1234"}) {
    std::filesystem::create_directories(items / folder);
  }
  // The app's own files and folders, and items laid out as older versions did, beside it.
  std::filesystem::create_directories(root / ".previews");
  std::filesystem::create_directories(root / "pack-advent");
  TestSupport::writeFile(root / "deck-choice.txt", "2026-12-20 d1");
  const auto keys = church.library.downloadedKeys();
  for (const char* key : {"pack-easter", "deck-d1", "design-g1"}) EXPECT_TRUE(keys.contains(key));
  // The last name differs from a real entry in letter case alone: keys are compared exactly.
  for (const char* key : {"deck-choice.txt", "pack-advent", ".new-1234", ".previews", "items",
                          "slides.json", "PACK-EASTER"}) {
    EXPECT_FALSE(keys.contains(key)) << key;
  }
  // This church has no folder yet, which gives an empty set and not a failure.
  const ContentLibrary elsewhere("c2", church.api, church.libraryFolder);
  EXPECT_TRUE(elsewhere.downloadedKeys().empty());
}

TEST(ContentLibrary, AnItemIsReadyOnlyWithItsExactVersionText) {
  Church church;
  const Tolvara pack{"easter", "Easter", "b1", std::nullopt, std::nullopt};
  // publishedAt stays unset, so the version text to compare with is empty, and an empty ".version"
  // counts as current.
  Background unpublished;
  unpublished.slug = "sky";
  unpublished.title = "Sky";
  const Deck deck{"d1", "Sermon", std::nullopt, "approved", 12, 20, std::nullopt};
  struct Case {
    const char* name;
    ContentItem item;
    std::optional<std::string> version;  // none: no ".version" file
    DownloadState state;
  };
  // The comparison is exact: "b1" followed by a line break isn't trimmed and counts as another
  // version. Bytes that aren't valid UTF-8 are no version at all, so that copy is treated as
  // absent and not as outdated.
  const Case cases[] = {
      {"no copy", {pack}, std::nullopt, DownloadState::notDownloaded},
      {"the current build", {pack}, "b1", DownloadState::ready},
      {"another build", {pack}, "b0", DownloadState::updateAvailable},
      {"a line break after it", {pack}, "b1\n", DownloadState::updateAvailable},
      {"no publication stamp and an empty version", {unpublished}, "", DownloadState::ready},
      {"a deck's version in decimal", {deck}, "12", DownloadState::ready},
      {"a deck's older version", {deck}, "11", DownloadState::updateAvailable},
      {"a version that is not text", {deck}, "\xff\xfe", DownloadState::notDownloaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = *church.library.folder(c.item);
    // Several cases share an item and so a folder; without this, the version file of the case
    // before would still be there.
    std::filesystem::remove_all(folder);
    if (c.version) {
      std::filesystem::create_directories(folder);
      TestSupport::writeFile(folder / ".version", *c.version);
    }
    EXPECT_EQ(church.library.state(c.item), c.state);
  }
}

TEST(ContentLibrary, TheLibraryFolderIsInTheUsersDataFolder) {
  TestSupport::TemporaryFolder data;
  const char* before = ::getenv("XDG_DATA_HOME");
  // Copied into a string at once, because the pointer from getenv may no longer be valid after
  // setenv changes the variable.
  const std::optional<std::string> previous =
      before ? std::optional<std::string>(before) : std::nullopt;
  ASSERT_EQ(::setenv("XDG_DATA_HOME", data.path().c_str(), 1), 0);
  EXPECT_EQ(ContentLibrary::defaultFolder(), data.path() / "Qov Vovividir" / "Library");
  // A relative setting counts as none.
  ASSERT_EQ(::setenv("XDG_DATA_HOME", "relative/data", 1), 0);
  // A relative path would depend on the folder the process runs in, so the default below the home
  // folder is used instead.
  EXPECT_EQ(ContentLibrary::defaultFolder(),
            Platform::homeFolder() / ".local" / "share" / "Qov Vovividir" / "Library");
  // The environment belongs to the whole process, so later tests would see the change. A variable
  // that was unset is removed again and not left empty.
  if (previous) {
    ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST(ContentLibrary, ReadersOnManyThreadsSeeWholeListingsWhileTheyAreReplaced) {
  Church church;
  ASSERT_TRUE(church.library.sync(Cancellation()));
  std::string longer = packs;
  // The new name is seven characters longer, so the two versions differ in size as well as in
  // name, and a change can be noticed even between writes with the same modification time.
  longer.replace(longer.find("Easter"), 6, "Easter Sunday");
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    // Even rounds write the longer listing and odd ones the shorter, so the size changes with each
    // write.
    for (int round = 0; round < 200; ++round) {
      EXPECT_TRUE(StreamBase::DurableWrite::write(round % 2 == 0 ? longer : packs,
                                                  church.file("tolvaras")));
    }
    // Ends the readers' loops once the last write is done; until then they read without a pause.
    writing = false;
  });
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int reader = 0; reader < 4; ++reader) {
    readers.emplace_back([&] {
      // A copy per thread still shares the one memo, so the four readers and the changing file all
      // meet there.
      const ContentLibrary copy = church.library;
      while (writing) {
        const auto listing = copy.cached().tolvaras;
        // A listing caught halfway wouldn't parse and would come back as none, which counts as
        // wrong just as a mixed name does. The empty case is tested first, before packs[0] is
        // read.
        if (!listing ||
            (listing->packs[0].name != "Easter" && listing->packs[0].name != "Easter Sunday")) {
          ++wrong;
        }
      }
    });
  }
  // The writer is joined first, since its end is what lets the readers finish. The count is
  // compared after all threads are joined, when it can't change any more.
  writer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
