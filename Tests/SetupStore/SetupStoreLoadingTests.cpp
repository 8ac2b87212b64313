/*
 * Puts hand-made files into a store's folder and checks what loading makes of them. A load tries
 * the current file first, then the backups from the newest down, then files of older versions; a
 * file of a newer version makes the kind read-only. What a load learns carries over to the next
 * save, which moves a refused file to "unreadable" instead of backing it up. Each store object
 * also counts a generation per kind, and a save that names an outdated one is refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "StoreFixture.h"

namespace {

using namespace SetupStoreTesting;
using SetupStore::SetupLoad;
using SetupStore::SetupLoaded;
using SetupStore::SetupSource;
using SetupStore::SetupStoreError;

using SetupStoreLoading = StoreFixture;

// The offset 12 is the length of the searched text, so the flipped bit falls in the first
// character of the payload. For "current" Y becomes X: the file is still JSON and still Base64,
// but now says "_urrent", which no longer fits the checksum. The text must hold the key with
// exactly this spacing.
std::string damaged(std::string text) {
  text[text.find("\"payload\": \"") + 12] ^= 1;  // one Base64 letter changed
  return text;
}

// Empty and unreadable are kept apart: empty means that no candidate was found, unreadable that
// there was at least one and none was good. Backups are counted from the newest, damaged ones
// included, so with 000017 damaged the good 000016 is backup(2). Of several newer versions the
// highest is reported, 7 for versions 5 and 7, even where those files hold no envelope.
TEST_F(SetupStoreLoading, FindsTheBestCandidateOverFoldersBuiltHere) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string kind;
    SetupLoad expected;
  };
  const std::string good4 = envelopeText("current", 4);
  const Case cases[] = {
      {"a brand-new folder", {}, "scenes", SetupLoad::empty()},
      {"only an empty backups folder",
       {{"backups/scenes.v4/notes.txt", "x"}},
       "scenes",
       SetupLoad::empty()},
      {"a good current file",
       {{"scenes.v4.json", good4}},
       "scenes",
       SetupLoad::loaded({"current", 4, SetupSource::current()})},
      {"a damaged current file and two good backups",
       {{"scenes.v4.json", damaged(good4)},
        {"backups/scenes.v4/000016.json", envelopeText("older backup", 4)},
        {"backups/scenes.v4/000017.json", envelopeText("newest backup", 4)}},
       "scenes",
       SetupLoad::loaded({"newest backup", 4, SetupSource::backup(1)})},
      {"the newest backup damaged too",
       {{"scenes.v4.json", damaged(good4)},
        {"backups/scenes.v4/000016.json", envelopeText("older backup", 4)},
        {"backups/scenes.v4/000017.json", damaged(envelopeText("newest backup", 4))}},
       "scenes",
       SetupLoad::loaded({"older backup", 4, SetupSource::backup(2)})},
      {"a current file that says version 3",
       {{"scenes.v4.json", envelopeText("three", 3)}},
       "scenes",
       SetupLoad::unreadable()},
      {"only damaged files",
       {{"scenes.v4.json", "{}"}, {"backups/scenes.v4/000001.json", "not JSON"}},
       "scenes",
       SetupLoad::unreadable()},
      {"only a damaged backup",
       {{"backups/scenes.v4/000001.json", "not JSON"}},
       "scenes",
       SetupLoad::unreadable()},
      {"inputs from a good version 3 beneath a damaged version 4",
       {{"inputs.v4.json", damaged(envelopeText("four", 4))},
        {"inputs.v3.json", envelopeText("three", 3)},
        {"inputs.v2.json", envelopeText("two", 2)}},
       "inputs",
       SetupLoad::loaded({"three", 3, SetupSource::older()})},
      {"only a damaged older file", {{"inputs.v2.json", "[]"}}, "inputs", SetupLoad::unreadable()},
      {"backups of an older version are never read",
       {{"backups/inputs.v4/000001.json", envelopeText("four", 4)}},
       "inputs",
       SetupLoad::empty()},
      {"a newer version beside a good current file",
       {{"scenes.v4.json", good4}, {"scenes.v6.json", envelopeText("six", 6)}},
       "scenes",
       SetupLoad::readOnly(SetupLoaded{"current", 4, SetupSource::current()}, 6)},
      {"versions 5 and 7",
       {{"scenes.v4.json", good4}, {"scenes.v7.json", "?"}, {"scenes.v5.json", "?"}},
       "scenes",
       SetupLoad::readOnly(SetupLoaded{"current", 4, SetupSource::current()}, 7)},
      {"only a newer version",
       {{"scenes.v5.json", envelopeText("five", 5)}},
       "scenes",
       SetupLoad::readOnly(std::nullopt, 5)},
      {"names that are not newer versions of the kind",
       {{"scenes.v4.json", good4},
        {"scenes.vX.json", "?"},
        {"scenes-old.v9.json", "?"},
        {"scenes.v3.json", "?"},
        {"scenes.v9.json.new", "?"},
        {"scenes.v99999999999999999999.json", "?"}},
       "scenes",
       SetupLoad::loaded({"current", 4, SetupSource::current()})},
      {"a left-over temporary file", {{"scenes.v4.json.new", good4}}, "scenes", SetupLoad::empty()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so files left by the case before would become candidates in this
    // one.
    std::filesystem::remove_all(folder);
    for (const auto& [name, bytes] : c.files) put(name, bytes);
    // A new store object has no generation or quarantine mark from an earlier case.
    auto fresh = open();
    const auto loaded = fresh->loadWithGeneration(c.kind);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->load, c.expected);
    // Loading does not count as a change; the generation rises with saves and with setting files
    // aside.
    EXPECT_EQ(loaded->generation, 0);
  }
}

TEST_F(SetupStoreLoading, ARefusedOrDamagedCurrentFileMarksTheKindForQuarantine) {
  put("scenes.v4.json", envelopeText("refused", 4));
  put("backups/scenes.v4/000001.json", envelopeText("backup", 4));
  std::vector<std::pair<std::string, std::int64_t>> asked;
  // The check sees the payload and version of each candidate that passed as an envelope. Returning
  // false has the same effect as damage: the load goes on to the next candidate.
  const auto load = store->load("scenes", [&](std::string_view payload, std::int64_t version) {
    asked.emplace_back(std::string(payload), version);
    return payload != "refused";
  });
  EXPECT_EQ(payloadOf(load), "backup");
  EXPECT_EQ(asked,
            (std::vector<std::pair<std::string, std::int64_t>>{{"refused", 4}, {"backup", 4}}));
  // The next save moves the refused file aside instead of backing it up.
  ASSERT_TRUE(store->save("scenes", "new"));
  EXPECT_EQ(names("unreadable"), std::vector<std::string>{"scenes.v4.000001.json"});
  // The file is moved byte for byte, so a payload that was merely refused can still be read from
  // there.
  EXPECT_EQ(read("unreadable/scenes.v4.000001.json"), envelopeText("refused", 4));
  EXPECT_EQ(names("backups/scenes.v4"), std::vector<std::string>{"000001.json"});
  EXPECT_EQ(setAside, (std::vector<std::pair<std::string, std::int64_t>>{{"scenes", 4}}));

  // A load that passes the current file takes the mark away again.
  put("scenes.v4.json", envelopeText("fine", 4));
  auto again = open();
  // This load refuses "fine" and falls back to a backup, which marks the kind; the plain load
  // after it accepts the file and clears the mark. Without that, the save would quarantine "fine"
  // instead of filing it as 000002.json.
  ASSERT_TRUE(again->load(
      "scenes", [](std::string_view payload, std::int64_t) { return payload != "fine"; }));
  EXPECT_EQ(payloadOf(again->load("scenes")), "fine");
  ASSERT_TRUE(again->save("scenes", "newer"));
  EXPECT_EQ(names("backups/scenes.v4"), (std::vector<std::string>{"000001.json", "000002.json"}));
  // The file was moved by the other store object, so the count comes from the folder and not from
  // memory.
  EXPECT_EQ(again->unreadableCount(), 1);
}

TEST_F(SetupStoreLoading, SettingNewerVersionsAsideMakesTheKindWritableAndOldGenerationsStale) {
  put("scenes.v4.json", envelopeText("current", 4));
  put("scenes.v6.json", envelopeText("six", 6));
  put("scenes.v5.json", envelopeText("five", 5));
  // This file of another kind sets the highest number in the folder to 7, so the next two are 8
  // and 9.
  put("unreadable/sound.v1.000007.json", "x");
  const auto before = store->loadWithGeneration("scenes");
  ASSERT_TRUE(before);
  EXPECT_EQ(before->load.outcome, SetupLoad::Case::readOnly);
  EXPECT_EQ(store->save("scenes", "refused"),
            tl::unexpected(refusal(SetupStoreError::readOnly("scenes"))));

  ASSERT_TRUE(store->setAsideNewerVersions("scenes"));
  EXPECT_EQ(store->load("scenes"), SetupLoad::loaded({"current", 4, SetupSource::current()}));
  // Each under its own version, numbered after the highest number there, in listing order.
  const std::vector<std::string> aside = names("unreadable");
  ASSERT_EQ(aside.size(), 3u);
  EXPECT_TRUE(aside[0].starts_with("scenes.v5.00000")) << aside[0];
  EXPECT_TRUE(aside[1].starts_with("scenes.v6.00000")) << aside[1];
  // The order of a directory listing is not specified, so either file may get 8. The sum holds
  // both ways: 8 + 9 = 17.
  EXPECT_EQ(SetupStore::SetupNames::fileNumber(aside[0]).value() +
                SetupStore::SetupNames::fileNumber(aside[1]).value(),
            8 + 9);
  EXPECT_EQ(aside[2], "sound.v1.000007.json");
  EXPECT_EQ(setAside.size(), 2u);
  // Moving two files raised the generation once, from 0 to 1. The refused save before it did not
  // count, so 0 is stale and 1 is accepted.
  EXPECT_EQ(store->save("scenes", "new", before->generation),
            tl::unexpected(refusal(SetupStoreError::stale("scenes"))));
  EXPECT_TRUE(store->save("scenes", "new", before->generation + 1));

  // With nothing newer there is nothing to do, and the generation stays.
  ASSERT_TRUE(store->setAsideNewerVersions("scenes"));
  // The save above made it 2; had the idle call counted as well, this one would be stale.
  EXPECT_TRUE(store->save("scenes", "newer", before->generation + 2));
}

// The store's own version of scenes is 4, but the moved file keeps its 5 in the name and in the
// report. No current file is needed for this.
TEST_F(SetupStoreLoading, NamesASetAsideFileAfterItsOwnVersion) {
  put("scenes.v5.json", envelopeText("five", 5));
  ASSERT_TRUE(store->setAsideNewerVersions("scenes"));
  EXPECT_EQ(names("unreadable"), std::vector<std::string>{"scenes.v5.000001.json"});
  EXPECT_EQ(setAside, (std::vector<std::pair<std::string, std::int64_t>>{{"scenes", 5}}));
}

TEST_F(SetupStoreLoading, ListsTheBackupsThatCheckNewestFirst) {
  put("backups/scenes.v4/000004.json", damaged(envelopeText("four", 4)));
  put("backups/scenes.v4/000005.json", envelopeText("five", 4));
  put("backups/scenes.v4/000006.json", envelopeText("six", 3));  // the version is not judged
  // Damage leaves a backup out, while a version that differs from the folder's does not: "six"
  // says 3 inside scenes.v4 and is still listed. The order follows the file numbers.
  EXPECT_EQ(store->backups("scenes"), (std::vector<std::string>{"six", "five"}));
  // A kind without a backups folder gives an empty list, not an error.
  EXPECT_EQ(store->backups("sound"), std::vector<std::string>{});
}

TEST_F(SetupStoreLoading, RefusesAnUnknownKindBeforeTouchingAnything) {
  const SetupStore::SetupFailure unknown = refusal(SetupStoreError::unknownKind("hymns"));
  EXPECT_EQ(store->load("hymns"), tl::unexpected(unknown));
  EXPECT_EQ(store->loadWithGeneration("hymns").error(), unknown);
  EXPECT_EQ(store->setAsideNewerVersions("hymns"), tl::unexpected(unknown));
  EXPECT_EQ(store->backups("hymns").error(), unknown);
  EXPECT_EQ(store->save("hymns", "x"), tl::unexpected(unknown));
  // Not even the account's folder may appear, so the kind has to be checked before any folder is
  // made.
  EXPECT_FALSE(std::filesystem::exists(root.path() / "+anna"));
}

TEST_F(SetupStoreLoading, CountsAFileOverTheCapAsUnreadableWithoutReadingIt) {
  // One byte over the limit. The file still counts as present, hence unreadable and not empty, and
  // the next save moves it aside like a damaged one.
  put("scenes.v4.json", std::string(SetupStore::largestSetupFile + 1, ' '));
  EXPECT_EQ(store->load("scenes"), SetupLoad::unreadable());
  ASSERT_TRUE(store->save("scenes", "small"));
  EXPECT_EQ(names("unreadable"), std::vector<std::string>{"scenes.v4.000001.json"});
}

}  // namespace
