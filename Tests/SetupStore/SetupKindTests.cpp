/*
 * Covers the small value types of the store: the kind of a setup with its version numbers, the
 * result of a load, and the header of a snapshot. The kinds check their own rules when built and
 * stop the program if one is broken, hence the death tests. The rest compares and hashes values,
 * where a field left out of a comparison would make different records look equal.
 */
#include "SetupStore/SetupKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SetupStore/SetupLoad.h"
#include "SetupStore/SetupSnapshot.h"
#include "StreamBase/Coding/Codec.h"

namespace {

using SetupStore::SetupKind;

TEST(SetupKind, TakesNamesFitForFileNamesAndHoldsOlderVersionsNewestFirst) {
  for (const char* name : {"scenes", "holding-slide", "setup_answers", "v2", "a"}) {
    EXPECT_EQ(SetupKind(name, 1).name(), name);
  }
  EXPECT_EQ(SetupKind("inputs", 4, {1, 3, 2}).olderVersions(),
            (std::vector<std::int64_t>{3, 2, 1}));
  // Older versions are sorted but not made unique, so a repeated 2 stays twice.
  EXPECT_EQ(SetupKind("inputs", 4, {2, 2}).olderVersions(), (std::vector<std::int64_t>{2, 2}));
  EXPECT_EQ(SetupKind("inputs", 4, {1, 3}), SetupKind("inputs", 4, {3, 1}));
  EXPECT_NE(SetupKind("inputs", 4, {1, 3}), SetupKind("inputs", 4, {3}));
  // Equal kinds must have equal hashes, or a hashed container could miss one listed in another
  // order.
  EXPECT_EQ(std::hash<SetupKind>{}(SetupKind("inputs", 4, {1, 3})),
            std::hash<SetupKind>{}(SetupKind("inputs", 4, {3, 1})));
}

TEST(SetupKindDeathTest, StopsTheProgramForAKindThatBreaksItsRules) {
  struct Case {
    std::string name;
    std::int64_t version;
    std::vector<std::int64_t> older;
  };
  // Names may not be empty or hold capitals, dots, blanks, slashes or letters beyond ASCII.
  // Versions start at 1, and each older one must be below the current: for 4 that allows 1 to 3,
  // so 0, 4 and 5 stop the program, as does -2 beside a good 3.
  const Case cases[] = {
      {"", 1, {}},
      {"Scenes", 1, {}},
      {"scenes.v4", 1, {}},
      {"holding slide", 1, {}},
      {"sc\xc3\xa8nes", 1, {}},
      {"scenes/x", 1, {}},
      {"scenes", 0, {}},
      {"scenes", -1, {}},
      {"scenes", 4, {0}},
      {"scenes", 4, {4}},
      {"scenes", 4, {5}},
      {"scenes", 4, {3, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " v" + std::to_string(c.version));
    // The constructor runs in a child process, so the loop goes on after each stop. The text must
    // appear in the child's error output, which tells this stop from an unrelated crash.
    EXPECT_DEATH((void)SetupKind(c.name, c.version, c.older), "setup kind");
  }
}

TEST(SetupRecords, CompareAndHashOverEveryField) {
  using SetupStore::SetupLoad;
  using SetupStore::SetupLoaded;
  using SetupStore::SetupSource;
  const SetupLoaded newest{"p", 4, SetupSource::backup(1)};
  EXPECT_NE(newest, (SetupLoaded{"p", 4, SetupSource::backup(2)}));
  // The same payload loaded normally and loaded read-only are different results, even though both
  // hold `newest`.
  EXPECT_NE(SetupLoad::loaded(newest), SetupLoad::readOnly(newest, 5));
  EXPECT_NE(SetupLoad::readOnly(newest, 5), SetupLoad::readOnly(std::nullopt, 5));
  EXPECT_EQ(std::hash<SetupLoad>{}(SetupLoad::readOnly(newest, 5)),
            std::hash<SetupLoad>{}(SetupLoad::readOnly(newest, 5)));

  const SetupStore::SetupSnapshot header{"00000001-ABCDEF01",
                                         "Our usual Sunday",
                                         Platform::Date{},
                                         SetupStore::SnapshotKind::usual,
                                         {}};
  SetupStore::SetupSnapshot lacking = header;
  lacking.missing = {"sound"};
  // The two headers differ in the list of missing kinds alone, so this fails if that field is not
  // compared.
  EXPECT_NE(header, lacking);
  // The names "asStreamed" and "usual" are the stored form of the enumeration, so renaming them
  // would change what files hold.
  EXPECT_EQ(StreamBase::encodeJson(SetupStore::SnapshotKind::asStreamed),
            StreamBase::Json("asStreamed"));
  EXPECT_EQ(StreamBase::decodeJson<SetupStore::SnapshotKind>(R"("usual")"),
            SetupStore::SnapshotKind::usual);
}

}  // namespace
