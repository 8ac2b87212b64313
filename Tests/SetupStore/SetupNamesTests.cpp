/*
 * Runs tables of names through the functions that build and read file names, and compares each
 * result exactly. Folder names are only encoded, while file numbers, kind versions and snapshot
 * ids are tested both being written and being read. No test touches the disk or shares state with
 * another.
 */
#include "SetupStore/SetupNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace {

namespace Names = SetupStore::SetupNames;

TEST(SetupNames, EncodesAccountAndChurchNamesAsSafeFolderNames) {
  struct Case {
    std::string name;
    std::string folder;
  };
  // Lower-case letters, digits, _ and - stay as they are, a capital becomes + and its small
  // letter, and the other bytes here become % and two hex digits. Grace and grace thus differ even
  // on a file system that ignores case. A + in a name turns into %2B, which leaves the lone + to
  // the empty name.
  const Case cases[] = {
      {"", "+"},
      {"abc", "abc"},
      {"ABC", "+a+b+c"},
      {"St Anne's", "+st%20+anne%27s"},
      {"a+b", "a%2Bb"},
      {"\xc3\xa9", "%C3%A9"},
      {"Grace", "+grace"},
      {"grace", "grace"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"/", "%2F"},
      {"../etc", "%2E%2E%2Fetc"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xff\xc3", "%FF%C3"},  // not UTF-8 at all
      {"100%", "100%25"},
      {"tab\there", "tab%09here"},
      {"_-09", "_-09"},
  };
  std::set<std::string> folders;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = Names::encode(c.name);
    EXPECT_EQ(folder, c.folder);
    // The length 3 keeps the NUL in the set searched for; a plain C string would end after the
    // slash.
    EXPECT_EQ(folder.find_first_of(std::string("./\0", 3)), std::string::npos);
    folders.insert(folder);
  }
  EXPECT_EQ(folders.size(), std::size(cases));
}

TEST(SetupNames, ReadsTheNumbersOfNumberedFiles) {
  struct Case {
    std::string name;
    std::optional<std::int64_t> number;
  };
  // The last non-empty part before .json counts, so scenes.v4.000003.json gives 3, not 4, and
  // 5..json gives 5.
  const Case cases[] = {
      {"000012.json", 12},
      {"000001.json", 1},
      {"1000000.json", 1'000'000},
      {"scenes.v4.000003.json", 3},
      {"sound.v1.000007.json", 7},
      {"a..5.json", 5},
      {"5..json", 5},
      {"9223372036854775807.json", INT64_MAX},
      {"9223372036854775808.json", std::nullopt},  // beyond 64 bits
      {"notes.json", std::nullopt},
      {"..json", std::nullopt},
      {".json", std::nullopt},
      {"json", std::nullopt},
      {"-3.json", std::nullopt},
      {"+3.json", std::nullopt},
      {" 3.json", std::nullopt},
      {"3.JSON", std::nullopt},
      {"000003.json.new", std::nullopt},
      {"\xd9\xa3.json", std::nullopt},  // an Arabic-Indic digit
      {"0x10.json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names::fileNumber(c.name), c.number);
  }
  // Six digits are the least width: 12 is padded, 1'000'000 keeps its seven.
  EXPECT_EQ(Names::numberedName("", 12), "000012.json");
  EXPECT_EQ(Names::numberedName("scenes.v4.", 3), "scenes.v4.000003.json");
  EXPECT_EQ(Names::numberedName("", 1'000'000), "1000000.json");
}

TEST(SetupNames, ReadsTheVersionsOfAKindsFiles) {
  struct Case {
    std::string name;
    std::optional<std::int64_t> version;
  };
  // The kind has to match right up to ".v", and digits alone may stand between that and the final
  // .json.
  const Case cases[] = {
      {"scenes.v4.json", 4},
      {"scenes.v12.json", 12},
      {"scenes.vX.json", std::nullopt},
      {"scenes.v.json", std::nullopt},
      {"scenes.v-5.json", std::nullopt},
      {"scenes.v+5.json", std::nullopt},
      {"scenes.v5.json.new", std::nullopt},
      {"scenes.v99999999999999999999.json", std::nullopt},
      {"scenes-old.v9.json", std::nullopt},
      {"holding-slide.v9.json", std::nullopt},
      {"scenes.v", std::nullopt},
      {"scenes.v.json.json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names::kindFileVersion(c.name, "scenes"), c.version);
  }
  EXPECT_EQ(Names::kindFileName("scenes", 4), "scenes.v4.json");
}

TEST(SetupNames, KnowsTheSnapshotIdsItGives) {
  struct Case {
    std::string id;
    bool valid;
    std::optional<std::int64_t> sequence;
  };
  // isSnapshotId judges the whole form, snapshotSequence just the digits in front. So
  // 00000001-abcdef01 is no id yet has sequence 1, and twenty nines pass as an id though their
  // number does not fit 64 bits.
  const Case cases[] = {
      {"00000001-ABCDEF01", true, 1},
      {"123456789-0000FFFF", true, 123'456'789},
      {"0000001-ABCDEF01", false, 1},    // seven digits
      {"00000001-abcdef01", false, 1},   // lower-case
      {"00000001-ABCDEF0", false, 1},    // seven hex digits
      {"00000001-ABCDEF012", false, 1},  // nine
      {"00000001-ABCDEF01/..", false, 1},
      {"../x", false, std::nullopt},
      {"/etc/passwd", false, std::nullopt},
      {"", false, std::nullopt},
      {"00000001", false, 1},
      {"-ABCDEF01", false, std::nullopt},
      {"+0000001-ABCDEF01", false, std::nullopt},
      {"00000001-ABCDEF01.json", false, 1},
      {"99999999999999999999-ABCDEF01", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Names::isSnapshotId(c.id), c.valid);
    EXPECT_EQ(Names::snapshotSequence(c.id), c.sequence);
  }
  // The sequence is padded to eight digits, and the first eight characters of the UUID follow the
  // hyphen.
  const std::string id = Names::snapshotId(8, "6B29FC40-CA47-1067-B31D-00DD010662DA");
  EXPECT_EQ(id, "00000008-6B29FC40");
  EXPECT_TRUE(Names::isSnapshotId(id));
  EXPECT_EQ(Names::snapshotIdOfFile("00000008-6B29FC40.json"), id);
  EXPECT_EQ(Names::snapshotIdOfFile("00000008-6B29FC40.json.new"), std::nullopt);
}

}  // namespace
