/*
 * Runs RozuvaPictures against a scripted server and checks what it asks for, what it stores under
 * Library/c1 and what survives a bad answer. Countdowns sets up the paths and the object under
 * test, and Bundle adds files to serve and builds the JSON that describes them. The tests share
 * one pattern: script an answer, sync or download, then compare the stored state and the recorded
 * requests. Requests are looked up by their position, so a sync added in the middle of a test
 * shifts the indexes that follow it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BrevaneLibrary/RozuvaPictures.h"
#include "LibraryFixture.h"
#include "Platform/Files/ReadFile.h"
#include "Support/FaultyFileSystem.h"
#include "Support/PassThroughFileSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace LibraryTests;
using BrevaneLibrary::Problem;
using BrevaneLibrary::RozuvaPictures;

// These are the server paths, used both to script answers and to look up the recorded requests.
const std::string catalogue = LibraryServer::libraryPath("countdowns");
const std::string bundlePath = LibraryServer::libraryPath("countdowns/bundle");
const std::string backgrounds = LibraryServer::libraryPath("backgrounds/download");

// The base class is built first, so its folder and api exist when these members use them. The
// members depend on each other in turn: library must stay above root, root above items, and
// library above pictures.
struct Countdowns : LibraryServer {
  fs::path library = folder / "Library";
  fs::path root = library / "c1";
  fs::path items = root / "items";
  RozuvaPictures pictures{"c1", api, library};
};

TEST(RozuvaCountdowns, TheCatalogueIsAskedForByItsStoredVersionAndKeptWhenTheTestTakesIt) {
  Countdowns countdowns;
  auto& pictures = countdowns.pictures;
  EXPECT_FALSE(pictures.countdowns());
  const std::string first = R"({"version":"12","schema":1,"designs":[]})";
  countdowns.server.answer(catalogue, reply(200, first));
  int tests = 0;
  // Counts its calls and accepts whatever it is given; the comma expression increments first and
  // then yields true. The count later shows whether a sync consulted the test at all.
  const auto accept = [&](std::string_view) { return ++tests, true; };
  ASSERT_TRUE(pictures.syncCountdowns(accept, {}));
  EXPECT_EQ(pictures.countdowns(), first);
  // Nothing is stored before the first sync, so there is no version to send. The second request,
  // at index 1, carries the "12" kept from this answer.
  EXPECT_FALSE(queryOf(countdowns.server.requests(catalogue).at(0)).contains("if_version"));

  // Unchanged: nothing written, the test not asked; asked with the stored version.
  countdowns.server.answer(catalogue, reply(200, R"({"version":"12","unchanged":true})"));
  ASSERT_TRUE(pictures.syncCountdowns(accept, {}));
  // Still 1 from the first sync, because an unchanged answer has no new catalogue to judge.
  EXPECT_EQ(tests, 1);
  EXPECT_EQ(queryOf(countdowns.server.requests(catalogue).at(1)).at("if_version"), "12");
  EXPECT_EQ(pictures.countdowns(), first);

  // A refused answer is no error and changes nothing; one without a version is unreadable.
  countdowns.server.answer(catalogue, reply(200, R"({"version":"13","designs":"broken"})"));
  // The answer has a new version, 13, but the test says no, so the sync succeeds while version 12
  // stays stored.
  ASSERT_TRUE(pictures.syncCountdowns([](std::string_view) { return false; }, {}));
  EXPECT_EQ(pictures.countdowns(), first);
  // For the catalogue even an unchanged answer must name its version. The bundle's unchanged
  // answer further down has none and is accepted.
  countdowns.server.answer(catalogue, reply(200, R"({"unchanged":true})"));
  const auto unversioned = pictures.syncCountdowns(accept, {});
  ASSERT_FALSE(unversioned);
  EXPECT_EQ(*BrevaneWeb::problemIn(unversioned.error()), Problem::unreadable);
  EXPECT_EQ(pictures.countdowns(), first);
}

// A bundle the server hands out: a script at a relative address and two fonts.
struct Bundle : Countdowns {
  std::string script = "countdown();";
  std::string plain = "font zero";
  std::string bold = "font one";

  // Puts the three files on the server and returns the answer that describes them, so a call has
  // an effect beyond its result. The first font leaves out family and weight to exercise their
  // defaults. A boldDigest that isn't empty replaces the digest of the second font only, which
  // leaves the script and the first font valid.
  std::string answer(const std::string& version, int scriptApi,
                     const std::string& boldDigest = {}) {
    const ServedFile s = serve(*this, "script.js", script);
    const ServedFile f0 = serve(*this, "font-a", plain);
    const ServedFile f1 = serve(*this, "font-b", bold);
    return "{\"version\":\"" + version + "\",\"api\":" + std::to_string(scriptApi) +
           ",\"url\":\"/files/script.js\",\"sha256\":\"" + s.sha256 +
           "\",\"bytes\":" + std::to_string(s.bytes) + ",\"fonts\":[{\"url\":\"" + f0.url +
           "\",\"sha256\":\"" + f0.sha256 + "\",\"bytes\":" + std::to_string(f0.bytes) +
           "},{\"family\":\"Inter\",\"weight\":\"700\",\"url\":\"" + f1.url + "\",\"sha256\":\"" +
           (boldDigest.empty() ? f1.sha256 : boldDigest) +
           "\",\"bytes\":" + std::to_string(f1.bytes) + "}]}";
  }
};

TEST(RozuvaCountdowns, TheBundleIsStoredVerifiedAndFetchedWholeAgainWhenAFileIsLost) {
  Bundle bundle;
  auto& pictures = bundle.pictures;
  bundle.server.answer(bundlePath, reply(200, bundle.answer("b1", 2)));
  // The 2 is the script interface the caller supports; it has to match the "api" member of the
  // answer for the bundle to be taken.
  ASSERT_TRUE(pictures.syncCountdownBundle(2, {}));
  const auto stored = pictures.countdownBundle();
  ASSERT_TRUE(stored);
  // The font without family and weight comes back as "" and "400". The fonts keep the order of the
  // answer.
  EXPECT_EQ(*stored,
            (RozuvaPictures::CountdownBundle{
                2, bundle.script, {{"", "400", bundle.plain}, {"Inter", "700", bundle.bold}}}));
  // Fonts are stored under their position in the answer, not under their served names: font-a
  // becomes font-0 and font-b becomes font-1.
  EXPECT_EQ(TestSupport::entryNames(bundle.root / "countdown-bundle"),
            (std::vector<std::string>{"bundle.json", "font-0", "font-1", "script.js"}));
  EXPECT_EQ(bundle.server.requestCount("/files/script.js"), 1);

  bundle.server.answer(bundlePath, reply(200, R"({"unchanged":true})"));
  ASSERT_TRUE(pictures.syncCountdownBundle(2, {}));
  // The first bundle request was at index 0, so index 1 is the one made with b1 stored and whole.
  EXPECT_EQ(queryOf(bundle.server.requests(bundlePath).at(1)).at("if_version"), "b1");

  // With one font gone the stored bundle counts as absent, not as a bundle with fewer fonts. The
  // next request therefore leaves out if_version: an unchanged answer would never bring the lost
  // file back.
  fs::remove(bundle.root / "countdown-bundle" / "font-1");
  EXPECT_FALSE(pictures.countdownBundle());
  bundle.server.answer(bundlePath, reply(200, bundle.answer("b1", 2)));
  ASSERT_TRUE(pictures.syncCountdownBundle(2, {}));
  EXPECT_FALSE(queryOf(bundle.server.requests(bundlePath).at(2)).contains("if_version"));
  EXPECT_TRUE(pictures.countdownBundle());
  // The script was still on disk, yet it is fetched a second time, since a refresh takes the whole
  // bundle and doesn't patch single files.
  EXPECT_EQ(bundle.server.requestCount("/files/script.js"), 2);
}

TEST(RozuvaCountdowns, ABundleThatIsNotWholeChangesNothing) {
  Bundle bundle;
  auto& pictures = bundle.pictures;
  bundle.server.answer(bundlePath, reply(200, bundle.answer("b1", 2)));
  ASSERT_TRUE(pictures.syncCountdownBundle(2, {}));
  const auto before = pictures.countdownBundle();
  // For another script interface, or not a bundle: no error, nothing fetched.
  for (const std::string& answer : {bundle.answer("b2", 3), std::string(R"({"version":"b2"})")}) {
    // The first round offers interface 3 to a caller that supports 2; the second has a version but
    // no script or fonts. The script count stays at the 1 of the initial sync, which shows that
    // both are turned down before a download.
    bundle.server.answer(bundlePath, reply(200, answer));
    EXPECT_TRUE(pictures.syncCountdownBundle(2, {}));
    EXPECT_EQ(bundle.server.requestCount("/files/script.js"), 1);
  }
  // A second font that is not what the answer says fails the whole refresh.
  bundle.server.answer(bundlePath, reply(200, bundle.answer("b3", 2, std::string(64, 'a'))));
  // The digest has the right length, 64 characters, but doesn't match the font's bytes. The script
  // and the first font are fine, so this shows that valid files of b3 don't replace those of b1 on
  // their own.
  const auto refreshed = pictures.syncCountdownBundle(2, {});
  ASSERT_FALSE(refreshed);
  EXPECT_EQ(*BrevaneWeb::problemIn(refreshed.error()),
            Problem(Problem::Kind::retry, "The download didn't finish. Try again."));
  EXPECT_EQ(pictures.countdownBundle(), before);
  // The failed refresh must also clear away its half-filled staging folder.
  EXPECT_FALSE(holdsStaging(bundle.root));
}

TEST(RozuvaCountdowns, BackdropsKeepEachPictureInTheEntryOfTheirWholeSlug) {
  Countdowns countdowns;
  auto& pictures = countdowns.pictures;
  // The content starts with the bytes of a JPEG; the rest is plain text, so the download can't
  // depend on decoding the picture.
  const ServedFile still = serve(countdowns, "still.jpg", "\xff\xd8\xff still");
  std::string filename = "first.jpg";
  // The handler reads filename by reference at each request, so assigning the variable below
  // changes the next answer without scripting it again.
  countdowns.server.on(backgrounds, [&](const Server::Request&) {
    return reply(200, "{\"filename\":\"" + filename + "\",\"url\":\"" + still.url + "\"}");
  });
  EXPECT_FALSE(pictures.backdrop("a/b"));
  const auto first = pictures.downloadBackdrop("a/b", {});
  ASSERT_TRUE(first);
  // The slash of the slug is written as %2f, so "a/b" gives one folder directly under items and
  // not a folder b inside another one.
  EXPECT_EQ(*first, countdowns.items / "backdrop-a%2fb" / "first.jpg");
  // Both sides are parsed so that the order of the members and the spacing don't matter.
  EXPECT_EQ(nlohmann::json::parse(countdowns.server.requests(backgrounds).at(0).body),
            nlohmann::json::parse(
                R"({"church_id":"c1","slug":"a/b","format":"still1080","for":"countdown"})"));
  filename = "second.jpg";
  ASSERT_TRUE(pictures.downloadBackdrop("a/b", {}));
  // A new file name adds to the entry and leaves the earlier picture there.
  EXPECT_EQ(TestSupport::entryNames(countdowns.items / "backdrop-a%2fb"),
            (std::vector<std::string>{"first.jpg", "second.jpg"}));
  // With two pictures in the entry the test pins only the folder, not which of the two is shown.
  const auto shown = pictures.backdrop("a/b");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->parent_path(), countdowns.items / "backdrop-a%2fb");

  // A file name that would leave the folder is refused before anything is fetched.
  filename = "..";
  const auto refused = pictures.downloadBackdrop("c", {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(*BrevaneWeb::problemIn(refused.error()), Problem::unreadable);
  // Not even the entry's folder may be made for a refused name.
  EXPECT_FALSE(fs::exists(countdowns.items / "backdrop-c"));
}

// A picture that cannot be written whole is never the backdrop: it is written under a hidden
// name, which is removed again when the write or the rename fails.
TEST(RozuvaCountdowns, ABackdropThatCannotBeWrittenWholeLeavesNone) {
  // A fresh server and library for each step keeps the first failure from influencing the second.
  for (const auto step : {TestSupport::FileStep::write, TestSupport::FileStep::rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    Countdowns countdowns;
    const ServedFile still = serve(countdowns, "still.jpg", "\xff\xd8\xff still");
    countdowns.server.answer(
        backgrounds, reply(200, "{\"filename\":\"still.jpg\",\"url\":\"" + still.url + "\"}"));
    TestSupport::FaultyFileSystem files(step);
    // Built separately from countdowns.pictures so that its writes go through the faulty file
    // system. It is declared after files and so is destroyed before it.
    const RozuvaPictures pictures("c1", countdowns.api, countdowns.library, files);
    const auto downloaded = pictures.downloadBackdrop("hills", {});
    ASSERT_FALSE(downloaded);
    // The error can hold different kinds. A disk fault has to arrive as Platform::Failure, not as
    // a Problem of the server or the download.
    EXPECT_TRUE(std::holds_alternative<Platform::Failure>(downloaded.error()));
    EXPECT_FALSE(pictures.backdrop("hills"));
    EXPECT_TRUE(TestSupport::entryNames(countdowns.items / "backdrop-hills").empty());
  }
}

}  // namespace
