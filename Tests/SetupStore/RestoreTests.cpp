/*
 * Exercises restoring a stored snapshot over the current setup. Helpers build snapshot files
 * directly, including ones an ordinary save would not produce, and the tests then compare the
 * store's files, backups and generations. A restore first checks the whole snapshot, then judges
 * its entries in file order, and writes only when nothing was refused. The writes themselves are
 * not undone as a group: if one fails, earlier kinds stay restored and the error names them.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SetupStore/Envelope.h"
#include "SetupStore/SnapshotFile.h"
#include "StoreFixture.h"
#include "Support/FaultyFileSystem.h"

namespace {

using namespace SetupStoreTesting;
using SetupStore::Envelope;
using SetupStore::SetupLoad;
using SetupStore::SetupStoreError;
using SetupStore::SnapshotKind;
namespace fs = std::filesystem;

struct Item {
  std::string name;
  std::int64_t version;
  std::string payload;
  bool altered = false;  // the payload changed after its checksum was taken
};

// Builds the bytes of a snapshot file from short item lists. Every snapshot and entry gets the
// same saved time, so tests cannot tell two of them apart by it.
std::string snapshotText(const std::vector<Item>& items,
                         SnapshotKind kind = SnapshotKind::asStreamed) {
  SetupStore::SnapshotFile file{1, "a title", sundayMorning, kind, std::nullopt, {}};
  for (const Item& item : items) {
    Envelope envelope{item.version, sundayMorning, Envelope::checksumOf(item.payload),
                      item.payload};
    // Added after the checksum was taken, so "changed" is stored as "changed!" with the checksum
    // of "changed". The file still parses and fails only the integrity check.
    if (item.altered) envelope.payload += "!";
    file.entries.push_back({item.name, envelope});
  }
  return Envelope::fileText(file).value();
}

class Restoring : public StoreFixture {
 protected:
  // Gives each test a current payload for two kinds, so a restore has something to replace and to
  // back up. "holding-slide" is left unsaved on purpose of the tests that check for it.
  void SetUp() override {
    ASSERT_TRUE(store->save("scenes", "scenes before"));
    ASSERT_TRUE(store->save("sound", "sound before"));
  }

  // Every file of the store outside "snapshots", with its bytes.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    // Walks subfolders as well, so a stray backup or quarantined file would also show up as a
    // difference.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string relative = fs::relative(entry.path(), folder).string();
      if (entry.is_regular_file() && !relative.starts_with("snapshots")) {
        files[relative] = read(relative).value();
      }
    }
    return files;
  }

  void putSnapshot(const std::string& id, const std::vector<Item>& items,
                   SnapshotKind kind = SnapshotKind::asStreamed) {
    put("snapshots/" + id + ".json", snapshotText(items, kind));
  }
};

// Each snapshot here is refused for one reason, and several hold a second fault to show which is
// reported first. The number in the id links each file to its row in the table below.
TEST_F(Restoring, RefusesInTheOrderOfItsChecksAndWritesNothing) {
  put("snapshots/00000001-00000001.json", "not JSON");
  put("snapshots/00000002-00000002.json", R"({"version": 1, "entries": []})");
  putSnapshot("00000003-00000003", {{"scenes", 4, "ok"}, {"sound", 1, "changed", true}});
  // The integrity pass comes before any entry is judged.
  putSnapshot("00000004-00000004", {{"hymns", 1, "unknown"}, {"sound", 1, "changed", true}});
  // The unknown kind is refused although a good entry follows it; that entry must not be written
  // either.
  putSnapshot("00000005-00000005", {{"hymns", 1, "unknown"}, {"scenes", 4, "ok"}});
  putSnapshot("00000006-00000006", {{"scenes", 6, "newer"}});
  // Entries are judged in file order; an older entry needs a migration even beside current ones.
  putSnapshot("00000007-00000007",
              {{"scenes", 3, "older"}, {"sound", 1, "current"}, {"hymns", 1, "x"}});
  putSnapshot("00000008-00000008", {{"holding-slide", 4, "ok"}, {"scenes", 4, "ok"}});
  // A file of version 5 on disk, beside a snapshot entry of version 4, makes this kind read-only,
  // so the restore must not replace it.
  put("holding-slide.v5.json", envelopeText("newer build", 5));
  // A valid snapshot outside "snapshots", which no id may reach.
  put("x.json", snapshotText({{"scenes", 4, "hostile"}}));
  put("snapshots/x.json", snapshotText({{"scenes", 4, "not an id"}}));

  struct Case {
    std::string id;
    SetupStoreError error;
  };
  // Ids of the wrong form get the same answer as an absent snapshot. "../x" and "x" would both
  // lead to valid snapshot files if joined to the folder unchecked, so a restore that succeeded
  // would give the mistake away.
  const Case cases[] = {
      {"00000009-00000009", SetupStoreError::noSuchSnapshot("00000009-00000009")},
      {"../x", SetupStoreError::noSuchSnapshot("../x")},
      {"/etc/passwd", SetupStoreError::noSuchSnapshot("/etc/passwd")},
      {"00000001-ABCDEF01/..", SetupStoreError::noSuchSnapshot("00000001-ABCDEF01/..")},
      {"snapshots/../../x", SetupStoreError::noSuchSnapshot("snapshots/../../x")},
      {"x", SetupStoreError::noSuchSnapshot("x")},
      {"", SetupStoreError::noSuchSnapshot("")},
      {"00000001-00000001", SetupStoreError::snapshotUnreadable("00000001-00000001")},
      {"00000002-00000002", SetupStoreError::snapshotUnreadable("00000002-00000002")},
      {"00000003-00000003", SetupStoreError::snapshotUnreadable("00000003-00000003")},
      {"00000004-00000004", SetupStoreError::snapshotUnreadable("00000004-00000004")},
      {"00000005-00000005", SetupStoreError::unknownKind("hymns")},
      {"00000006-00000006", SetupStoreError::snapshotFromNewerBuild("scenes", 6)},
      {"00000007-00000007", SetupStoreError::needsMigration("scenes", 3)},
      {"00000008-00000008", SetupStoreError::readOnly("holding-slide")},
  };
  // Taken after all the files above are in place, so any later difference comes from a restore.
  const auto before = contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(store->restore(c.id), tl::unexpected(refusal(c.error)));
  }
  EXPECT_EQ(contents(), before);

  // A migration that fails ends the restore with its own failure.
  const Platform::Failure refusedMigration{std::make_error_code(std::errc::invalid_argument),
                                           "The test refuses to migrate."};
  // With a migration passed in, snapshot 7 gets past `needsMigration` for its first entry. The
  // migration's own failure comes back, not the unknown kind "hymns" further down.
  EXPECT_EQ(
      store->restore("00000007-00000007",
                     [&](const std::string&, const std::string&, std::int64_t) {
                       return Platform::Expected<std::string>(tl::unexpected(refusedMigration));
                     }),
      tl::unexpected(SetupStore::SetupFailure(refusedMigration)));
  EXPECT_EQ(contents(), before);
}

TEST_F(Restoring, SavesEveryKindOfTheSnapshotAsAnOrdinarySaveWould) {
  put("snapshots/00000001-0000000A.json",
      snapshotText({{"scenes", 3, "old scenes"}, {"sound", 1, "sound then"}}));
  std::vector<std::tuple<std::string, std::string, std::int64_t>> migrated;
  const auto restored = store->restore(
      "00000001-0000000A",
      [&](const std::string& kind, const std::string& payload, std::int64_t version) {
        migrated.emplace_back(kind, payload, version);
        return Platform::Expected<std::string>("migrated " + payload);
      });
  ASSERT_TRUE(restored);
  // Only the entry of version 3 was migrated. "sound" is already at its current version, so its
  // payload goes in unchanged.
  EXPECT_EQ(migrated, (std::vector<std::tuple<std::string, std::string, std::int64_t>>{
                          {"scenes", "old scenes", 3}}));
  EXPECT_EQ(payloadOf(store->load("scenes")), "migrated old scenes");
  // The migrated payload is saved under the current version 4, not the 3 it had in the snapshot.
  EXPECT_EQ(store->load("scenes")->found->version, 4);
  EXPECT_EQ(payloadOf(store->load("sound")), "sound then");
  EXPECT_EQ(store->backups("scenes"), std::vector<std::string>{"scenes before"});
  // A kind the snapshot does not hold keeps what it had.
  EXPECT_EQ(store->load("holding-slide"), SetupLoad::empty());

  // Again: the same payloads once more, one more backup and generation each.
  const std::int64_t generation = store->loadWithGeneration("sound")->generation;
  // The snapshot file still holds version 3, so the migration is needed again the second time.
  ASSERT_TRUE(store->restore("00000001-0000000A",
                             [](const std::string&, const std::string& payload, std::int64_t) {
                               return Platform::Expected<std::string>("migrated " + payload);
                             }));
  EXPECT_EQ(store->loadWithGeneration("sound")->generation, generation + 1);
  // Backups are listed newest first: "sound then" was current when the second restore began,
  // "sound before" when the first did.
  EXPECT_EQ(store->backups("sound"), (std::vector<std::string>{"sound then", "sound before"}));
}

TEST_F(Restoring, ADamagedCurrentFileIsQuarantinedRatherThanBackedUp) {
  put("scenes.v4.json", "damaged");
  putSnapshot("00000001-0000000B", {{"scenes", 4, "restored"}});
  ASSERT_TRUE(store->restore("00000001-0000000B"));
  // The damaged file is moved under a numbered name instead of being overwritten. It does not
  // become a backup, where a later fallback would meet bytes that cannot be read.
  EXPECT_EQ(names("unreadable"), std::vector<std::string>{"scenes.v4.000001.json"});
  EXPECT_EQ(store->backups("scenes"), std::vector<std::string>{});
}

TEST_F(Restoring, AFailingWriteTellsWhatWasRestoredBeforeIt) {
  putSnapshot("00000001-0000000C", {{"holding-slide", 4, "slide then"},
                                    {"scenes", 4, "scenes then"},
                                    {"sound", 1, "sound then"}});
  // Fails the rename onto the file of "scenes", the second of three entries. The restore runs in a
  // store opened on this file system, and the results are read through the ordinary one.
  TestSupport::FaultyFileSystem files(TestSupport::FileStep::rename, "scenes.v4.json");
  const auto restored = open(files)->restore("00000001-0000000C");
  EXPECT_EQ(
      restored,
      tl::unexpected(refusal(SetupStoreError::restoreIncomplete({"holding-slide"}, "scenes"))));
  // "holding-slide" was written before the failure and stays. "scenes" keeps its old payload, and
  // "sound" was not reached.
  EXPECT_EQ(payloadOf(store->load("holding-slide")), "slide then");
  EXPECT_EQ(payloadOf(store->load("scenes")), "scenes before");
  EXPECT_EQ(payloadOf(store->load("sound")), "sound before");
}

TEST_F(Restoring, RestoresTheNewestUsualSundayEvenUnderTheVolunteerLock) {
  // No snapshot is marked as usual yet, so the error carries the word "usual" where an id would
  // stand.
  EXPECT_EQ(store->restoreUsualSunday(),
            tl::unexpected(refusal(SetupStoreError::noSuchSnapshot("usual"))));
  putSnapshot("00000001-0000000D", {{"sound", 1, "older usual"}}, SnapshotKind::usual);
  putSnapshot("00000002-0000000E", {{"sound", 1, "newer usual"}}, SnapshotKind::usual);
  // This one has the highest id but is not of the usual kind, so it must be passed over for
  // 00000002.
  putSnapshot("00000003-0000000F", {{"sound", 1, "as streamed"}});
  volunteerLocked = true;
  ASSERT_TRUE(store->restoreUsualSunday());
  EXPECT_EQ(payloadOf(store->load("sound")), "newer usual");
}

TEST_F(Restoring, RestoresWhatItMarked) {
  ASSERT_TRUE(store->save("holding-slide", "slide"));
  // The snapshot takes the payloads given here, not those in the store: "scenes" was saved as
  // "scenes before", yet the restore brings back "usual scenes".
  const auto marked = store->markUsualSunday(
      {{"scenes", "usual scenes"}, {"sound", "usual sound"}, {"holding-slide", "usual slide"}});
  ASSERT_TRUE(marked);
  ASSERT_TRUE(store->save("scenes", "this week"));
  ASSERT_TRUE(store->restore(marked->id));
  EXPECT_EQ(payloadOf(store->load("scenes")), "usual scenes");
  EXPECT_EQ(store->backups("scenes")->front(), "this week");
}

}  // namespace
