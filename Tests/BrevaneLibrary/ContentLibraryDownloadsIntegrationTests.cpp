/*
 * Runs content downloads from request to finished folder against a local test server, and checks
 * what lands on disk, byte for byte. The Downloads fixture serves one pack, one background and one
 * deck's lower thirds, and puts an old copy of each in place, so a test can tell a replaced folder
 * from an untouched one. A test first adjusts the server's answers, then makes a library over the
 * fixture's folder, downloads, and reads the folder back. Failures are judged by two things
 * together: the error returned, and the old folder still being whole with no staging left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentLibrary.h"
#include "BrevaneLibrary/ItemEntryName.h"
#include "BrevaneLibrary/PackDownload.h"
#include "LibraryFixture.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/FaultyFileSystem.h"
#include "Support/PassThroughFileSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace LibraryTests;
using BrevaneLibrary::Background;
using BrevaneLibrary::ContentItem;
using BrevaneLibrary::ContentLibrary;
using BrevaneLibrary::Deck;
using BrevaneLibrary::Problem;
using BrevaneLibrary::Tolvara;
using TestSupport::FileStep;

// These paths serve twice: the fixture registers answers under them, and the tests look up the
// recorded requests by them.
const std::string packDownload = LibraryServer::libraryPath("tolvaras/download");
const std::string backgroundDownload = LibraryServer::libraryPath("backgrounds/download");
const std::string lowerThirds = LibraryServer::libraryPath("slides/lower-thirds");
// The one outcome expected of three different causes below: a file the server doesn't have, a size
// that differs from the announced one, and a digest that doesn't match.
const Problem unfinished{Problem::Kind::retry, "The download didn't finish. Try again."};

// Its copy lives in "pack-easter", and builtAt is the text a finished download writes to
// ".version".
ContentItem pack() {
  Tolvara easter;
  easter.slug = "easter";
  easter.name = "Easter Morning";
  easter.builtAt = "2026-03-01T10:00:00Z";
  return {easter};
}

// The served still is the text "still picture", 13 bytes long. So 13 lets the download pass, and
// 12 makes the size check fail.
ContentItem background(std::optional<std::int64_t> bytes) {
  Background hills;
  hills.slug = "hills";
  hills.publishedAt = "p2";
  hills.still1080Bytes = bytes;
  return {hills};
}

// Version 3 is a number here and becomes the text "3" in the folder's ".version".
ContentItem deck() {
  Deck seven;
  seven.id = "d7";
  seven.version = 3;
  return {seven};
}

// Builds one element of a pack answer's "files" list. The role goes into the JSON unescaped, so it
// must hold no quotes or backslashes. The size is taken from the served file, so it agrees with
// the bytes sent unless a test changes the answer.
std::string fileEntry(const ServedFile& file, const std::string& role, bool textFree) {
  return "{\"role\":\"" + role + "\",\"text_free\":" + (textFree ? "true" : "false") +
         ",\"ext\":\"png\",\"bytes\":" + std::to_string(file.bytes) + ",\"url\":\"" + file.url +
         "\"}";
}

// A church whose library serves one pack, one background and one deck's lower thirds, with an
// earlier download of each in place.
struct Downloads : LibraryServer {
  // Members are initialised in the order they are declared: root needs the base's folder, and
  // items needs root, so this order must stay.
  fs::path root = folder / "Library" / "c1";
  fs::path items = root / "items";
  std::string zip;

  // Sets up the server's good answers first, then the old folders. A test that wants a failure
  // overwrites one answer afterwards.
  Downloads() {
    const ServedFile title = serve(*this, "title.png", "title");
    const ServedFile free = serve(*this, "free.png", "free");
    const ServedFile verse = serve(*this, "verse.png", "verse");
    // The three entries cover the naming rules: a plain role gives "title.png", the same role
    // marked text-free gives "title-text-free.png", and "sub/verse" loses its leading part and
    // gives "verse.png".
    server.answer(packDownload, reply(200, "{\"files\":[" + fileEntry(title, "title", false) + "," +
                                               fileEntry(free, "title", true) + "," +
                                               fileEntry(verse, "sub/verse", false) + "]}"));
    const ServedFile still = serve(*this, "still.jpg", "still picture");
    // The file name carries a folder on purpose: the copy is expected as "hills.jpg", directly in
    // the item's folder.
    server.answer(backgroundDownload,
                  reply(200, "{\"filename\":\"stills/hills.jpg\",\"url\":\"" + still.url + "\"}"));
    // Two entries share the name "one.png" once their folders are dropped, and the archive brings
    // a ".version" of its own. That "99" must not pass for the deck's version, which is 3.
    TestSupport::writeZip(folder / "thirds.zip", {{"a/one.png", "first one"},
                                                  {"b/one.png", "second one"},
                                                  {"two.png", "two"},
                                                  {".version", "99"}});
    // Kept so that a test can serve the same good archive again under a wrong digest.
    zip = *Platform::readWholeFile(folder / "thirds.zip");
    answerThirds(zip);
    // The old ".version" matches none of the items' current versions, and "old.png" is a name no
    // new download produces, so any mixture of old and new contents shows.
    for (const char* name : {"pack-easter", "background-hills", "deck-d7"}) {
      fs::create_directories(items / name);
      std::ofstream(items / name / "old.png") << "old";
      std::ofstream(items / name / ".version") << "old";
    }
  }

  // Size and digest are computed from the bytes given, unless a digest is passed in. Serving "not
  // a zip" therefore passes both checks and fails at opening the archive, while a passed digest
  // fails earlier, at the comparison.
  void answerThirds(const std::string& bytes, std::optional<std::string> digest = {}) {
    const ServedFile archive = serve(*this, "thirds.zip", bytes);
    server.answer(lowerThirds, reply(200, "{\"url\":\"" + archive.url + "\",\"bytes\":" +
                                              std::to_string(archive.bytes) + ",\"sha256\":\"" +
                                              digest.value_or(archive.sha256) + "\"}"));
  }

  // Every library made here works on the same folder and church. Passing a file system of one's
  // own lets a test make a chosen step fail.
  ContentLibrary library(Platform::FileSystem& files = Platform::PosixFileSystem::shared()) {
    return {"c1", api, folder / "Library", files};
  }

  // Maps names to bytes, hidden files included, so one comparison catches missing, extra and
  // altered files alike.
  std::map<std::string, std::string> contents(const std::string& name) {
    std::map<std::string, std::string> found;
    for (const std::string& entry : TestSupport::entryNames(items / name)) {
      found[entry] = *Platform::readWholeFile(items / name / entry);
    }
    return found;
  }

  // True if the folder holds exactly the two files the constructor wrote and the church folder has
  // no staging left. Checking the item's folder alone would miss a half-finished download lying
  // beside it.
  bool keptTheOld(const std::string& name) {
    return contents(name) ==
               std::map<std::string, std::string>{{".version", "old"}, {"old.png", "old"}} &&
           !holdsStaging(root);
  }
};

// "Whole" means that "old.png" is gone as well: the expected maps list all files of the folder, so
// a download that merged into the old one would fail here.
TEST(ContentLibraryDownloads, EachKindOfItemReplacesItsFolderWhole) {
  Downloads downloads;
  const ContentLibrary library = downloads.library();
  ASSERT_TRUE(library.download(pack(), {}));
  EXPECT_EQ(downloads.contents("pack-easter"),
            (std::map<std::string, std::string>{{".version", "2026-03-01T10:00:00Z"},
                                                {"title-text-free.png", "free"},
                                                {"title.png", "title"},
                                                {"verse.png", "verse"}}));
  // Compared as parsed JSON, so the order of members and the spacing of the request don't matter.
  EXPECT_EQ(nlohmann::json::parse(downloads.server.requests(packDownload).at(0).body),
            nlohmann::json::parse(R"({"church_id":"c1","slug":"easter","folders":["broadcast"]})"));
  ASSERT_TRUE(library.download(background(13), {}));
  EXPECT_EQ(
      downloads.contents("background-hills"),
      (std::map<std::string, std::string>{{".version", "p2"}, {"hills.jpg", "still picture"}}));
  // Lower thirds: flat, the later of two names kept, the archive gone, the version marked.
  ASSERT_TRUE(library.download(deck(), {}));
  EXPECT_EQ(downloads.contents("deck-d7"),
            (std::map<std::string, std::string>{
                {".version", "3"}, {"one.png", "second one"}, {"two.png", "two"}}));
  EXPECT_EQ(queryOf(downloads.server.requests(lowerThirds).at(0)),
            (std::map<std::string, std::string>{{"church_id", "c1"}, {"presentation_id", "d7"}}));
  EXPECT_EQ(library.state(deck()), BrevaneLibrary::DownloadState::ready);
  // The pictures come without ".version", though it lies in the same folder.
  EXPECT_EQ(library.pictures(deck()),
            (std::vector<fs::path>{downloads.items / "deck-d7" / "one.png",
                                   downloads.items / "deck-d7" / "two.png"}));
  EXPECT_FALSE(holdsStaging(downloads.root));
}

// Names the service may give that would reach another entry if they named folders as they
// stand: the app's own files, another item's folder, a place outside the folder of items.
TEST(ContentLibraryDownloads, EveryNameTheServiceGivesLandsInAnEntryOfItsOwn) {
  // The strings with a NUL are built with an explicit length, since a plain literal would be cut
  // at the NUL. The literals split before "b" keep that letter from being read as part of the
  // hexadecimal escape.
  const std::vector<std::string> slugs = {
      "easter", "Easter", "EASTER", "..", ".", "", "a/b", "a%2fb", "a\\b",
      // What a church folder holds of the app's own.
      "slides.json", "a/slides.json", "../slides.json", "x/../../slides.json", "items", ".version",
      ".new-1", "../c2",
      // Over-long names, one only a letter longer than the other.
      std::string(300, 'x'), std::string(300, 'x') + "y", std::string(1000, '%'),
      // Control characters, and a NUL that would end the name at the system's interface.
      std::string("nul\0x", 5), std::string("nul\0", 4), "tab\tx\r\n",
      // Look-alikes: fullwidth and division solidus, composed and decomposed e acute.
      "a\xEF\xBC\x8F" "b", "a\xE2\x88\x95" "b", "caf\xC3\xA9", "cafe\xCC\x81", "CAF\xC3\x89",
      // The escape and the long-name mark themselves.
      "%41", "A", "~", "~" + Platform::sha256Hex("pack-x")};
  Downloads downloads;
  std::vector<ServedFile> pictures;
  // Each slug gets a picture with its own number as text, so a download that landed in another
  // item's folder is recognised by its bytes.
  for (std::size_t at = 0; at < slugs.size(); ++at) {
    pictures.push_back(
        serve(downloads, std::to_string(at) + ".png", "picture " + std::to_string(at)));
  }
  // Picks the picture by the slug in the request, so the slug must arrive exactly as it was given.
  // For an unknown slug the search ends at slugs.size(), and at() throws instead of serving
  // another item's picture.
  downloads.server.on(packDownload, [&](const Server::Request& request) {
    const std::string slug = nlohmann::json::parse(request.body).at("slug");
    const auto at = std::find(slugs.begin(), slugs.end(), slug) - slugs.begin();
    return reply(200, "{\"files\":[" + fileEntry(pictures.at(at), "title", false) + "]}");
  });
  const ContentLibrary library = downloads.library();
  std::set<std::string> folded;
  for (std::size_t at = 0; at < slugs.size(); ++at) {
    SCOPED_TRACE(at);
    Tolvara pack;
    pack.slug = slugs[at];
    // Distinct stamps matter for the second pass: had two items shared a folder, the earlier one
    // would find the later one's version there.
    pack.builtAt = "b" + std::to_string(at);
    const ContentItem item{pack};
    ASSERT_TRUE(library.download(item, {}));

    const auto folder = library.folder(item);
    ASSERT_TRUE(folder);
    // Equality with the parent rules out both a place outside the folder and a nested one, as
    // "a/b" would give if used unchanged.
    EXPECT_EQ(folder->parent_path(), downloads.items);
    const std::string name = folder->filename().string();
    EXPECT_LE(name.size(), BrevaneLibrary::longestItemEntryName);
    EXPECT_FALSE(name.starts_with('.'));
    // Distinct even where letter case is not told apart.
    std::string lower = name;
    for (char& letter : lower) letter = static_cast<char>(std::tolower(letter));
    // insert reports false when the folded name is already there. "easter", "Easter" and "EASTER"
    // must therefore differ by more than letter case.
    EXPECT_TRUE(folded.insert(lower).second) << name;
    EXPECT_TRUE(library.downloadedKeys().contains(item.key()));
  }
  // Each item still holds its own download, and the church's folder only what the app keeps.
  for (std::size_t at = 0; at < slugs.size(); ++at) {
    // A second pass after all downloads are done, because a check right after each one can't see a
    // later item overwriting an earlier one.
    SCOPED_TRACE(at);
    Tolvara pack;
    pack.slug = slugs[at];
    pack.builtAt = "b" + std::to_string(at);
    const ContentItem item{pack};
    EXPECT_EQ(library.state(item), BrevaneLibrary::DownloadState::ready);
    const auto kept = library.pictures(item);
    // The count is asserted before kept[0] is read; an empty list would have no first element.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Platform::readWholeFile(kept[0]), "picture " + std::to_string(at));
  }
  // Beside them only the fixture's background and deck: the pack "easter" took its old place.
  EXPECT_EQ(TestSupport::entryNames(downloads.items).size(), slugs.size() + 2);
  // Slugs such as "../slides.json" would have left something here, and "../c2" a second church
  // folder, had they been used as paths.
  EXPECT_EQ(TestSupport::entryNames(downloads.root), std::vector<std::string>{"items"});
  EXPECT_EQ(TestSupport::entryNames(downloads.folder / "Library"), std::vector<std::string>{"c1"});
}

TEST(ContentLibraryDownloads, AFailureAtAnyStepLeavesThePreviousFolder) {
  // Returns a check that holds its own copy of the problem, so it stays usable after this call
  // ends. A failure that isn't a Problem gives a null pointer, which is tested before it is read.
  const auto failsWith = [](const Problem& problem) {
    return [problem](const BrevaneWeb::WebFailure& failure) {
      return BrevaneWeb::problemIn(failure) != nullptr &&
             *BrevaneWeb::problemIn(failure) == problem;
    };
  };
  // Accepts any file system failure and looks at the kind alone, so these cases don't depend on
  // the error's details.
  const auto fileError = [](const BrevaneWeb::WebFailure& failure) {
    return std::holds_alternative<Platform::Failure>(failure);
  };
  // A case breaks either the server, through change, or one file step, through failing and onPath.
  // With FileStep::none the file system does its work normally.
  struct Case {
    const char* what;
    ContentItem item;
    std::string folder;
    std::function<void(Downloads&)> change;
    FileStep failing = FileStep::none;
    std::string onPath;
    std::function<bool(const BrevaneWeb::WebFailure&)> expected;
  };
  // The cases follow a download from its request to the final swap, with the staging folder last.
  // Each has one cause: the wrong digest comes with the good archive, for instance, and the size
  // case announces 12 bytes for a still that has 13.
  const std::vector<Case> cases = {
      {"the request", pack(), "pack-easter",
       [](Downloads& d) { d.server.answer(packDownload, reply(500, "")); }, FileStep::none, "",
       failsWith(Problem::unavailable)},
      {"the answer", pack(), "pack-easter",
       [](Downloads& d) { d.server.answer(packDownload, reply(200, R"({"files":"none"})")); },
       FileStep::none, "", failsWith(Problem::unreadable)},
      {"no files", pack(), "pack-easter",
       [](Downloads& d) { d.server.answer(packDownload, reply(200, R"({"files":[]})")); },
       FileStep::none, "",
       failsWith(
           Problem(Problem::Kind::refused, "Easter Morning has no pictures to download yet."))},
      {"more files than a pack holds", pack(), "pack-easter",
       [](Downloads& d) {
         const ServedFile one = serve(d, "one.png", "one");
         std::string files;
         // The loop includes mostFiles itself, which makes one entry too many: with a limit of 2
         // it would list f0, f1 and f2. The roles differ so that the number of files is at fault
         // and not a repeated name.
         for (std::size_t index = 0; index <= BrevaneLibrary::PackDownload::mostFiles; ++index) {
           files += (index == 0 ? "" : ",") + fileEntry(one, "f" + std::to_string(index), false);
         }
         d.server.answer(packDownload, reply(200, "{\"files\":[" + files + "]}"));
       },
       FileStep::none, "", failsWith(Problem::unreadable)},
      {"the middle file", pack(), "pack-easter",
       [](Downloads& d) { d.server.answer("/files/free.png", reply(404, "")); }, FileStep::none, "",
       failsWith(unfinished)},
      {"a file name that leaves the folder", background(13), "background-hills",
       [](Downloads& d) {
         // The last part of "stills/.." is "..", which would name the folder above. The address is
         // still the good one, so the name alone causes the refusal.
         d.server.answer(backgroundDownload,
                         reply(200, "{\"filename\":\"stills/..\",\"url\":\"" +
                                        d.server.url("/files/still.jpg") + "\"}"));
       },
       FileStep::none, "", failsWith(Problem::unreadable)},
      {"the background's size", background(12), "background-hills", [](Downloads&) {},
       FileStep::none, "", failsWith(unfinished)},
      {"the digest", deck(), "deck-d7",
       [](Downloads& d) { d.answerThirds(d.zip, std::string(64, 'f')); }, FileStep::none, "",
       failsWith(unfinished)},
      {"the archive", deck(), "deck-d7", [](Downloads& d) { d.answerThirds("not a zip"); },
       FileStep::none, "",
       failsWith(Problem(Problem::Kind::retry, "The download couldn't be opened. Try again."))},
      {"writing a file", pack(), "pack-easter", [](Downloads&) {}, FileStep::write,
       "title-text-free.png", fileError},
      {"expanding", deck(), "deck-d7", [](Downloads&) {}, FileStep::rename, "two.png", fileError},
      {"the version mark", deck(), "deck-d7", [](Downloads&) {}, FileStep::rename, ".version",
       fileError},
      {"the swap", background(13), "background-hills", [](Downloads&) {}, FileStep::exchange, "",
       fileError},
      {"the staging folder", pack(), "pack-easter", [](Downloads&) {}, FileStep::createFolders, "",
       fileError},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // A fresh fixture per case, since the changed answers and the state of the folders would
    // otherwise carry over to the next one.
    Downloads downloads;
    each.change(downloads);
    TestSupport::FaultyFileSystem files(each.failing, each.onPath);
    const auto downloaded = downloads.library(files).download(each.item, {});
    // Stops the test if the download went through, because there would be no error to read on the
    // next line.
    ASSERT_FALSE(downloaded);
    EXPECT_TRUE(each.expected(downloaded.error()));
    EXPECT_TRUE(downloads.keptTheOld(each.folder));
  }
}

TEST(ContentLibraryDownloads, AnAnswerTrickledPastItsDeadlineIsAnUnavailableService) {
  BrevaneLibrary::LibraryDeadlines deadlines;
  // One second each, well under the time the trickled bytes take, so the deadline ends the
  // transfer before the last byte.
  deadlines.answerSeconds = 1;
  deadlines.fileSetUpSeconds = 1;
  // Runs once with the service's answer slowed and once with the picture itself. Both must end as
  // the same problem and not as an unfinished download.
  for (const std::string& trickled : {backgroundDownload, std::string("/files/still.jpg")}) {
    SCOPED_TRACE(trickled);
    Downloads downloads;
    // The 13 bytes the background has, never idle for the idle time-out, and 2.6 s in all.
    downloads.server.trickle(trickled, 13, std::chrono::milliseconds(200));
    // Built by hand because the fixture's own library uses the fixture's api, which doesn't have
    // these short deadlines.
    const ContentLibrary library{
        "c1", BrevaneLibrary::LibraryAPI(downloads.account, downloads.session, deadlines),
        downloads.folder / "Library", Platform::PosixFileSystem::shared()};
    const auto downloaded = library.download(background(13), {});
    ASSERT_FALSE(downloaded);
    ASSERT_NE(BrevaneWeb::problemIn(downloaded.error()), nullptr);
    EXPECT_EQ(*BrevaneWeb::problemIn(downloaded.error()), Problem::unavailable);
    EXPECT_TRUE(downloads.keptTheOld("background-hills"));
  }
}

TEST(ContentLibraryDownloads, DesignsAndSlidesGoThroughTheChurchsPictures) {
  Downloads downloads;
  const ContentLibrary library = downloads.library();
  fs::create_directories(downloads.items / "design-x");
  // The three names test the filter and the order: the ending counts in either letter case, a text
  // file is left out, and "page-10" sorts before "page-2" because '1' precedes '2'.
  for (const char* name : {"page-10.png", "page-2.PNG", "notes.txt"}) {
    std::ofstream(downloads.items / "design-x" / name) << "p";
  }
  EXPECT_EQ(library.designPages("x"),
            (std::vector<fs::path>{downloads.items / "design-x" / "page-10.png",
                                   downloads.items / "design-x" / "page-2.PNG"}));
  // The id isn't shortened to its last part: "designs/x" finds nothing even though the folder
  // "design-x" exists.
  EXPECT_TRUE(library.designPages("designs/x").empty());
  EXPECT_TRUE(library.designPages("..").empty());
  // Current slides are not asked for again.
  const Deck current = std::get<Deck>(deck().entry);
  fs::create_directories(downloads.items / "full-d7");
  // Equals the deck's version 3, which makes this copy current. Full slides live in "full-d7",
  // apart from the lower thirds in "deck-d7".
  std::ofstream(downloads.items / "full-d7" / ".version") << "3";
  std::ofstream(downloads.items / "full-d7" / "slide-001.png") << "s";
  EXPECT_TRUE(library.downloadDeckSlides(current, {}));
  // Success alone wouldn't show that the copy was reused; the count of requests does.
  EXPECT_EQ(downloads.server.requestCount(LibraryServer::libraryPath("slides/full-screen")), 0);
  EXPECT_EQ(library.deckSlides(current),
            std::vector<fs::path>{downloads.items / "full-d7" / "slide-001.png"});
}

}  // namespace
