/*
 * Saves through a real folder and checks the files left behind. A save first checks the kind, the
 * generation and whether a newer version is present, then files the old current file as a backup
 * or, if it is damaged, in "unreadable", and only then puts the new file in place. The numbers for
 * filed copies come from the names already in the folder, so they go on across store objects. A
 * refusal or a failure on the way leaves the current file as it was.
 */
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "StoreFixture.h"
#include "StreamBase/Coding/Decoder.h"

namespace {

using namespace SetupStoreTesting;
using SetupStore::Envelope;
using SetupStore::SetupLoad;
using SetupStore::SetupSource;
using SetupStore::SetupStoreError;
namespace fs = std::filesystem;

using SetupStoreSaving = StoreFixture;

// Both ends are included: numbered(2, 6) gives 000002.json to 000006.json, in the order in which
// names() lists them.
std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> names;
  for (int number = first; number <= last; ++number) {
    names.push_back(SetupStore::SetupNames::numberedName("", number));
  }
  return names;
}

TEST_F(SetupStoreSaving, TheFirstSaveMakesTheWholePathAndStampsTheEnvelope) {
  // Building the store in the fixture makes no folders; the first save does.
  EXPECT_FALSE(fs::exists(root.path() / "+anna"));
  EXPECT_EQ(folder, root.path() / "+anna" / "+st%20+anne%27s");
  now = sundayMorning.advanced(0.25);
  ASSERT_TRUE(store->save("scenes", R"({"scenes":[]})"));
  EXPECT_EQ(names(), std::vector<std::string>{"scenes.v4.json"});
  const std::optional<Envelope> written = Envelope::read(read("scenes.v4.json").value());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->version, 4);
  // The clock stood a quarter of a second later, but the envelope keeps whole seconds.
  EXPECT_EQ(written->saved, sundayMorning);
  EXPECT_EQ(written->checksum, Envelope::checksumOf(R"({"scenes":[]})"));
  EXPECT_EQ(written->checksum.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The saved bytes equal those of envelopeText, so the files that other tests put in place have
  // the store's real format.
  EXPECT_EQ(read("scenes.v4.json"), envelopeText(R"({"scenes":[]})", 4));
  const auto loaded = store->loadWithGeneration("scenes");
  EXPECT_EQ(loaded->generation, 1);
  EXPECT_EQ(loaded->load, SetupLoad::loaded({R"({"scenes":[]})", 4, SetupSource::current()}));
}

TEST_F(SetupStoreSaving, NumbersBackupsAndKeepsTheNewestFive) {
  // The first save finds nothing to back up, and each later one files the payload before it. Six
  // saves therefore leave five backups; the seventh files "save 6" as 000006.json and drops
  // 000001.json.
  for (int save = 1; save <= 6; ++save)
    ASSERT_TRUE(store->save("sound", "save " + std::to_string(save)));
  EXPECT_EQ(names("backups/sound.v1"), numbered(1, 5));
  EXPECT_EQ(store->backups("sound"),
            (std::vector<std::string>{"save 5", "save 4", "save 3", "save 2", "save 1"}));
  ASSERT_TRUE(store->save("sound", "save 7"));
  EXPECT_EQ(names("backups/sound.v1"), numbered(2, 6));
  EXPECT_EQ(payloadOf(store->load("sound")), "save 7");
}

TEST_F(SetupStoreSaving, ContinuesTheNumbersOfAnEarlierRun) {
  for (int number = 1; number <= 9; ++number) {
    put("backups/scenes.v4/" + SetupStore::SetupNames::numberedName("", number),
        envelopeText("backup " + std::to_string(number), 4));
  }
  put("backups/scenes.v4/notes.json", "ignored");
  put("scenes.v4.json", envelopeText("current", 4));
  ASSERT_TRUE(store->save("scenes", "new"));
  std::vector<std::string> expected = numbered(6, 10);
  // A name without a number is neither counted nor pruned. Letters sort after digits, so it comes
  // last, behind the five backups 6 to 10.
  expected.insert(expected.begin() + 5, "notes.json");
  EXPECT_EQ(names("backups/scenes.v4"), expected);
  EXPECT_EQ(read("backups/scenes.v4/000010.json"), envelopeText("current", 4));
}

TEST_F(SetupStoreSaving, WritesPastSixDigits) {
  put("backups/scenes.v4/999999.json", envelopeText("old", 4));
  put("scenes.v4.json", envelopeText("current", 4));
  ASSERT_TRUE(store->save("scenes", "new"));
  // The names are listed as text, which puts 1000000 before 999999 although it is the newer. Age
  // has to be judged by the number, not by the name.
  EXPECT_EQ(names("backups/scenes.v4"), (std::vector<std::string>{"1000000.json", "999999.json"}));
}

TEST_F(SetupStoreSaving, FilingNeverReplacesAndStopsAtTheLastNumber) {
  // This is the largest 64-bit number, so there is no next one to file the current file under. The
  // save must fail at that step, before it touches the current file.
  put("backups/scenes.v4/9223372036854775807.json", envelopeText("the last", 4));
  put("scenes.v4.json", envelopeText("current", 4));
  const auto saved = store->save("scenes", "new");
  ASSERT_FALSE(saved);
  // The error is either a refusal by the store or a failure from the platform; a full number range
  // is the second sort.
  const auto* failure = std::get_if<Platform::Failure>(&saved.error());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->code, std::errc::value_too_large);
  EXPECT_EQ(read("scenes.v4.json"), envelopeText("current", 4));
  EXPECT_EQ(names("backups/scenes.v4"), std::vector<std::string>{"9223372036854775807.json"});
  EXPECT_EQ(payloadOf(store->load("scenes")), "current");
}

TEST_F(SetupStoreSaving, RefusesAStaleGeneration) {
  // A save goes through when its number equals the kind's generation, and then raises it by one: 0
  // is accepted and makes it 1, so the second 0 is stale.
  EXPECT_TRUE(store->save("sound", "a", 0));
  EXPECT_EQ(store->save("sound", "b", 0), tl::unexpected(refusal(SetupStoreError::stale("sound"))));
  EXPECT_TRUE(store->save("sound", "b", 1));
  EXPECT_EQ(store->save("sound", "c", 1), tl::unexpected(refusal(SetupStoreError::stale("sound"))));
  EXPECT_TRUE(store->save("sound", "c", 2));
  // Without a generation the save skips the comparison.
  EXPECT_TRUE(store->save("sound", "d"));
  EXPECT_EQ(payloadOf(store->load("sound")), "d");
  // Generations are kept per kind: scenes is still at 0 after four saves of sound. A number that
  // is too high is refused just like one that is too low.
  EXPECT_EQ(store->save("scenes", "x", 1),
            tl::unexpected(refusal(SetupStoreError::stale("scenes"))));
  EXPECT_FALSE(fs::exists(folder / "scenes.v4.json"));
  // Another store object starts counting again.
  EXPECT_TRUE(open()->save("sound", "e", 0));
}

TEST_F(SetupStoreSaving, QuarantinesADamagedFileItNeverLoaded) {
  std::string bad = envelopeText("damaged", 4);
  bad[bad.find("\"payload\": \"") + 12] ^= 1;
  put("scenes.v4.json", bad);
  // A damaged file that is still in its place does not count; the number covers what has been
  // moved to "unreadable".
  EXPECT_EQ(store->unreadableCount(), 0);
  // No load came before, so the save itself must check the current file before deciding where it
  // goes.
  ASSERT_TRUE(store->save("scenes", "new"));
  EXPECT_EQ(names("unreadable"), std::vector<std::string>{"scenes.v4.000001.json"});
  EXPECT_EQ(read("unreadable/scenes.v4.000001.json"), bad);
  EXPECT_EQ(setAside, (std::vector<std::pair<std::string, std::int64_t>>{{"scenes", 4}}));
  EXPECT_EQ(store->unreadableCount(), 1);
  EXPECT_FALSE(fs::exists(folder / "backups"));
  EXPECT_EQ(payloadOf(store->load("scenes")), "new");
}

TEST_F(SetupStoreSaving, QuarantineNumbersRunAcrossKinds) {
  put("unreadable/sound.v1.000007.json", "x");
  put("scenes.v4.json", "not JSON");
  ASSERT_TRUE(store->save("scenes", "new"));
  // One sequence serves the whole folder: after sound's 7, the scenes file gets 8, although it is
  // the first of its kind there.
  EXPECT_EQ(names("unreadable"),
            (std::vector<std::string>{"scenes.v4.000008.json", "sound.v1.000007.json"}));
}

TEST_F(SetupStoreSaving, ANewerVersionRefusesTheSaveUntilItIsSetAside) {
  put("scenes.v4.json", envelopeText("current", 4));
  put("scenes.v5.json", envelopeText("five", 5));
  EXPECT_EQ(store->save("scenes", "new"),
            tl::unexpected(refusal(SetupStoreError::readOnly("scenes"))));
  EXPECT_EQ(read("scenes.v4.json"), envelopeText("current", 4));
  // The refusal comes before the backup step, so not even a copy of the current file is made.
  EXPECT_FALSE(fs::exists(folder / "backups"));
  ASSERT_TRUE(store->setAsideNewerVersions("scenes"));
  ASSERT_TRUE(store->save("scenes", "new"));
  EXPECT_EQ(payloadOf(store->load("scenes")), "new");
}

TEST_F(SetupStoreSaving, AFolderThatCannotBeMadeFailsWithTheSystemsErrorAndChangesNothing) {
  // A read-only bind mount: the test runs as root, who may write to any folder it owns.
  const fs::path locked = root / "locked";
  fs::create_directories(locked);
  // Two calls are needed because Linux ignores MS_RDONLY when a bind mount is first made; the
  // remount applies it.
  if (::mount(locked.c_str(), locked.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, locked.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    // Kept before umount, which may overwrite errno.
    const int error = errno;
    ::umount(locked.c_str());
    GTEST_SKIP() << "no read-only bind mount here: " << std::strerror(error);
  }
  SetupStore::SetupStore onLocked(
      locked, "Anna", "Grace", studioKinds(), [] { return false; }, {}, "UTC",
      [this] { return now; });
  const auto saved = onLocked.save("scenes", "x");
  ::umount(locked.c_str());
  // The checks wait until the folder is unmounted: a failing ASSERT leaves the test at once and
  // would leave the mount behind.
  ASSERT_FALSE(saved);
  const auto* failure = std::get_if<Platform::Failure>(&saved.error());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->code, std::errc::read_only_file_system);
  EXPECT_TRUE(fs::is_empty(locked));
  // A failed save does not raise the generation, so a caller may try again with the number it
  // holds.
  EXPECT_EQ(onLocked.loadWithGeneration("scenes")->generation, 0);
}

}  // namespace
