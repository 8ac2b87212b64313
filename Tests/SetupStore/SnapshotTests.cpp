/*
 * Takes snapshots of several kinds at once and checks their files, their listing and which of them
 * are kept. Each is one numbered file in "snapshots", and the listing is read back from that
 * folder, newest first. After a new as-streamed snapshot the store prunes to the newest twelve
 * plus the last one of each of the four most recent Sundays, while marking a usual Sunday replaces
 * the one before. The tests set the clock "now" before each step, since both titles and pruning
 * depend on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SetupStore/SetupNames.h"
#include "StoreFixture.h"
#include "StreamBase/Coding/Decoder.h"

namespace {

using namespace SetupStoreTesting;
using SetupStore::SetupSnapshot;
using SetupStore::SetupStoreError;
using SetupStore::SnapshotKind;
namespace fs = std::filesystem;

using Snapshots = StoreFixture;

const SetupStore::SetupStore::Payloads week = {
    {"scenes", R"({"scenes":[]})"}, {"holding-slide", "slide"}, {"sound", "sound"}};

// Monday 3 March 2025, 09:00 UTC, and the days after it.
Platform::Date monday(int weeks = 0, double hours = 0) {
  // Hours may be negative: monday(0, -24 - 9 + 10) goes back a day and nine hours to Sunday
  // midnight, then on to 10:00.
  return Platform::Date::fromUnixSeconds(1'740'992'400 + weeks * 7 * 86'400 + hours * 3'600);
}

std::vector<std::string> ids(const std::vector<SetupSnapshot>& snapshots) {
  std::vector<std::string> found;
  for (const SetupSnapshot& snapshot : snapshots) found.push_back(snapshot.id);
  return found;
}

TEST_F(Snapshots, TakingNothingWritesNothing) {
  // Having nothing to take is a success without a snapshot here, whereas markUsualSunday refuses
  // it.
  EXPECT_EQ(store->takeAsStreamedSnapshot({}).value(), std::nullopt);
  EXPECT_FALSE(fs::exists(folder / "snapshots"));
  EXPECT_TRUE(store->snapshots().empty());
  EXPECT_EQ(store->usualSunday(), std::nullopt);
}

TEST_F(Snapshots, WritesOneFileOfSortedEntriesAndListsItWithWholeSeconds) {
  now = sundayMorning.advanced(0.5);
  const auto taken = store->takeAsStreamedSnapshot(week);
  // The result is doubly wrapped: the outer check is for an error, the inner one for "nothing
  // taken".
  ASSERT_TRUE(taken && *taken);
  const SetupSnapshot& snapshot = **taken;
  EXPECT_TRUE(snapshot.id.starts_with("00000001-")) << snapshot.id;
  EXPECT_TRUE(SetupStore::SetupNames::isSnapshotId(snapshot.id)) << snapshot.id;
  EXPECT_EQ(snapshot.title, "Sunday 2 Mar, 09:15, as streamed");
  EXPECT_EQ(snapshot.taken, sundayMorning.advanced(0.5));
  EXPECT_EQ(snapshot.kind, SnapshotKind::asStreamed);
  EXPECT_TRUE(snapshot.missing.empty());

  const std::string text = read("snapshots/" + snapshot.id + ".json").value();
  const StreamBase::Json file = StreamBase::parseJson(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : file.items()) keys.push_back(key);
  // No "missing" key when nothing is missing.
  EXPECT_EQ(keys, (std::vector<std::string>{"entries", "kind", "taken", "title", "version"}));
  EXPECT_EQ(file["version"], 1);
  EXPECT_EQ(file["kind"], "asStreamed");
  EXPECT_EQ(file["taken"], "2025-03-02T09:15:00Z");
  ASSERT_EQ(file["entries"].size(), 3u);
  EXPECT_EQ(file["entries"][0]["name"], "holding-slide");
  EXPECT_EQ(file["entries"][1]["name"], "scenes");
  EXPECT_EQ(file["entries"][2]["name"], "sound");
  EXPECT_EQ(file["entries"][1]["envelope"]["version"], 4);
  EXPECT_EQ(file["entries"][1]["envelope"]["payload"], "eyJzY2VuZXMiOltdfQ==");
  EXPECT_EQ(file["entries"][1]["envelope"]["saved"], "2025-03-02T09:15:00Z");
  EXPECT_NE(text.find("\n  \"entries\": ["), std::string::npos);

  SetupSnapshot listed = snapshot;
  // The returned snapshot keeps the half second, but the file does not, so the listed one differs
  // from it in this field.
  listed.taken = sundayMorning;
  EXPECT_EQ(store->snapshots(), std::vector<SetupSnapshot>{listed});
}

TEST_F(Snapshots, NumbersSnapshotsAcrossBothKinds) {
  for (int count = 1; count <= 7; ++count) {
    // Odd counts take as streamed, even ones mark. Snapshots 2, 4 and 6 are each removed by the
    // next marking, which leaves 1, 3, 5, 7 and 8 at the end.
    ASSERT_TRUE(count % 2 ? store->takeAsStreamedSnapshot(week).has_value()
                          : store->markUsualSunday(week).has_value());
  }
  // Marking removed the older usual snapshots; the numbers go on from the highest left.
  const auto usual = store->markUsualSunday(week);
  ASSERT_TRUE(usual);
  EXPECT_TRUE(usual->id.starts_with("00000008-")) << usual->id;
  EXPECT_EQ(usual->title, "Our usual Sunday");
  const std::vector<SetupSnapshot> all = store->snapshots();
  ASSERT_EQ(all.size(), 5u);
  // Equality needs a clock without a fraction of a second, since the listing gives whole seconds.
  EXPECT_EQ(all.front(), *usual);
  EXPECT_EQ(store->usualSunday(), *usual);
  for (std::size_t index = 1; index < all.size(); ++index) {
    EXPECT_EQ(all[index].kind, SnapshotKind::asStreamed);
    // Ids compare as text, which agrees with their number because of the padding to eight digits.
    EXPECT_GT(all[index - 1].id, all[index].id);
  }
}

TEST_F(Snapshots, NamesTheRegisteredKindsItLacksThatHaveAnyFile) {
  // Three kinds that the week lacks get a file in three ways: properly saved, damaged, and of a
  // newer version. Each is enough to be named as missing, since it is the presence of a file that
  // counts and not whether it can be loaded.
  ASSERT_TRUE(store->save("inputs", "list"));
  put("sunday.v1.json", "damaged");
  put("usual-service.v2.json", envelopeText("from a newer build", 2));
  const auto taken = store->takeAsStreamedSnapshot(week);
  ASSERT_TRUE(taken && *taken);
  const std::vector<std::string> missing{"inputs", "sunday", "usual-service"};
  EXPECT_EQ((*taken)->missing, missing);
  EXPECT_EQ(store->snapshots().front().missing, missing);
  const StreamBase::Json file =
      StreamBase::parseJson(read("snapshots/" + (*taken)->id + ".json").value());
  EXPECT_EQ(file["missing"], StreamBase::Json(missing));
}

TEST_F(Snapshots, KeepsTheNewestTwelveOfTheWeekdays) {
  std::vector<std::string> taken;
  for (int count = 0; count < 13; ++count) {
    now = monday(0, count);
    taken.push_back(store->takeAsStreamedSnapshot(week).value()->id);
    EXPECT_EQ(store->snapshots().size(), std::min(count + 1, 12));
  }
  // The reversed range stops one short of the end and so leaves out the first one taken, the
  // oldest, which the thirteenth pushed out.
  EXPECT_EQ(ids(store->snapshots()), std::vector<std::string>(taken.rbegin(), taken.rend() - 1));
}

TEST_F(Snapshots, AlsoKeepsTheLastSnapshotOfEachOfTheFourMostRecentSundays) {
  std::vector<std::string> sundays;
  for (int count = 0; count < 4; ++count) {
    now = monday(count, -24 - 9 + 10);  // Sunday 10:00
    ASSERT_TRUE(store->takeAsStreamedSnapshot(week));
    now = monday(count, -24 - 9 + 11);  // and 11:00: only this one counts for the Sunday
    sundays.push_back(store->takeAsStreamedSnapshot(week).value()->id);
  }
  std::vector<std::string> weekdays;
  // Twelve later weekday snapshots fill the newest twelve, so the Sunday ones can stay only by the
  // Sunday rule. The 10:00 snapshots go, and 12 + 4 remain.
  for (int count = 0; count < 12; ++count) {
    now = monday(4, count);
    weekdays.push_back(store->takeAsStreamedSnapshot(week).value()->id);
  }
  std::vector<std::string> expected(weekdays.rbegin(), weekdays.rend());
  expected.insert(expected.end(), sundays.rbegin(), sundays.rend());
  EXPECT_EQ(ids(store->snapshots()), expected);

  // A fifth Sunday gains a snapshot: the oldest Sunday's and the oldest weekday's go.
  now = monday(5, -24 - 9 + 10);
  const std::string fifth = store->takeAsStreamedSnapshot(week).value()->id;
  // The new Sunday snapshot counts under both rules: it is among the newest twelve, beside eleven
  // weekdays, and among the four Sundays, beside three older ones. That makes 1 + 11 + 3 = 15
  // kept.
  expected = {fifth};
  expected.insert(expected.end(), weekdays.rbegin(), weekdays.rend() - 1);
  expected.insert(expected.end(), sundays.rbegin(), sundays.rend() - 1);
  EXPECT_EQ(ids(store->snapshots()), expected);
}

TEST_F(Snapshots, TellsSundaysInTheStoresTimeZone) {
  struct Case {
    const char* zone;
    double unixSeconds;
    bool sunday;
    const char* title;
  };
  // The second and third rows use the same instant, which is Saturday evening in Chicago and
  // Sunday morning in UTC. The weekday must come from the store's zone, not from the time alone.
  const Case cases[] = {
      // Sunday 00:30 in Tokyo is Saturday 15:30 in UTC.
      {"Asia/Tokyo", 1'740'843'000, true, "Sunday 2 Mar, 00:30, as streamed"},
      // Saturday 23:30 in Chicago is Sunday 05:30 in UTC.
      {"America/Chicago", 1'740'893'400, false, "Saturday 1 Mar, 23:30, as streamed"},
      {"UTC", 1'740'893'400, true, "Sunday 2 Mar, 05:30, as streamed"},
      // After the clocks went forward in London.
      {"Europe/London", 1'743'373'800, true, "Sunday 30 Mar, 23:30, as streamed"},
      {"Europe/London", 1'743'377'400, false, "Monday 31 Mar, 00:30, as streamed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.title);
    fs::remove_all(folder);
    timeZone = c.zone;
    // The zone is given to a store when it is built, so timeZone has to be set before open().
    auto zoned = open();
    now = Platform::Date::fromUnixSeconds(c.unixSeconds);
    const auto first = zoned->takeAsStreamedSnapshot(week);
    ASSERT_TRUE(first && *first);
    EXPECT_EQ((*first)->title, c.title);
    // Twelve later snapshots push the first one out of the newest twelve. Whether it is still
    // there then shows if the store took its day for a Sunday.
    for (int count = 0; count < 12; ++count) {
      now = monday(8, count);  // Monday in every one of these zones
      ASSERT_TRUE(zoned->takeAsStreamedSnapshot(week));
    }
    const std::vector<std::string> kept = ids(zoned->snapshots());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), (*first)->id) != kept.end(), c.sunday);
  }
}

TEST_F(Snapshots, MarkingTheUsualSundayTwiceLeavesTheNewer) {
  ASSERT_TRUE(store->markUsualSunday(week));
  // A whole minute adds no fraction of a second, which the comparison of usualSunday() with the
  // returned snapshot relies on.
  now = now.advanced(60);
  const auto second =
      store->markUsualSunday({{"scenes", "second"}, {"holding-slide", "s"}, {"sound", "s"}});
  ASSERT_TRUE(second);
  EXPECT_EQ(ids(store->snapshots()), std::vector<std::string>{second->id});
  EXPECT_EQ(store->usualSunday(), *second);
  EXPECT_TRUE(second->missing.empty());
}

TEST_F(Snapshots, RefusesToMarkInTheirOrder) {
  const SetupStore::SetupStore::Payloads withUnknown = {{"scenes", "s"}, {"hymns", "h"}};
  volunteerLocked = true;
  // The payloads are empty as well, so this shows that the lock is checked before anything else.
  EXPECT_EQ(store->markUsualSunday({}).error(),
            refusal(SetupStoreError::lockedByVolunteerProfile()));
  volunteerLocked = false;
  EXPECT_EQ(store->markUsualSunday({}).error(), refusal(SetupStoreError::nothingToSnapshot()));
  EXPECT_EQ(store->markUsualSunday(withUnknown).error(),
            refusal(SetupStoreError::unknownKind("hymns")));
  ASSERT_TRUE(store->save("inputs", "list"));
  ASSERT_TRUE(store->save("sunday", "plan"));
  // An unknown name is told before the kinds the snapshot would lack.
  EXPECT_EQ(store->markUsualSunday(withUnknown).error(),
            refusal(SetupStoreError::unknownKind("hymns")));
  put("scenes.v5.json", envelopeText("newer", 5));
  // Inputs and sunday have files but no payload in the week. Scenes has a payload, yet it is named
  // too, because a newer version 5 lies beside it.
  EXPECT_EQ(store->markUsualSunday(week).error(),
            refusal(SetupStoreError::wouldBePartial({"inputs", "scenes", "sunday"})));
  EXPECT_FALSE(fs::exists(folder / "snapshots"));
  // Taking as streamed names the missing kinds instead, and refuses only unknown names.
  EXPECT_EQ(store->takeAsStreamedSnapshot(withUnknown).error(),
            refusal(SetupStoreError::unknownKind("hymns")));
  EXPECT_FALSE(fs::exists(folder / "snapshots"));
  // Scenes is not missing here: its payload is in the week, and the newer file does not matter
  // when taking as streamed.
  EXPECT_EQ(store->takeAsStreamedSnapshot(week).value()->missing,
            (std::vector<std::string>{"inputs", "sunday"}));
}

TEST_F(Snapshots, ListsOnlyTheFilesItCanRead) {
  ASSERT_TRUE(store->takeAsStreamedSnapshot(week));
  const std::string good = names("snapshots").front();
  const std::string text = read("snapshots/" + good).value();
  // The files from here on each fail in one way: content that is no JSON, a wrong ending, a name
  // that is no snapshot id, or an unknown kind. Three of them hold a good snapshot's text, so the
  // name alone must rule them out.
  put("snapshots/00000005-AAAAAAAA.json", "not JSON");
  put("snapshots/00000006-AAAAAAAA.txt", text);
  put("snapshots/00000007-AAAAAAAA.json.new", text);
  put("snapshots/notes.json", text);
  put("snapshots/00000003-BBBBBBBB.json", R"({"version": 1, "title": "t", "taken":
      "2025-03-02T09:15:00Z", "kind": "elsewhere", "entries": []})");
  std::string versionTwo = text;
  // The keys are sorted, so the file's own version stands last and has no comma after it.
  // Searching from the end matters because the envelope of sound is version 1 too and could match
  // first.
  versionTwo.replace(versionTwo.rfind("\"version\": 1\n"), 13, "\"version\": 2\n");
  put("snapshots/00000002-CCCCCCCC.json", versionTwo);
  const std::vector<SetupSnapshot> listed = store->snapshots();
  // A file that says version 2 is still listed. The 17 characters are eight digits, a hyphen and
  // eight hex digits, without the .json.
  EXPECT_EQ(ids(listed), (std::vector<std::string>{"00000002-CCCCCCCC", good.substr(0, 17)}));
  // Numbering counts only what is listed; pruning leaves what it cannot read.
  EXPECT_TRUE(store->takeAsStreamedSnapshot(week).value()->id.starts_with("00000003-"));
  EXPECT_TRUE(fs::exists(folder / "snapshots/00000005-AAAAAAAA.json"));
}

}  // namespace
