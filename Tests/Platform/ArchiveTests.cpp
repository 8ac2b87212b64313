#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::ArchiveError;
using Platform::ArchiveLimits;
using TestSupport::FileStep;
using TestSupport::ZipEntry;
using Kind = ZipEntry::Kind;

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    found[name] = entry.is_regular_file() ? *Platform::readWholeFile(entry.path()) : "<folder>";
  }
  return found;
}

// A folder that holds an archive beside the files of an earlier expansion.
struct Fixture {
  TestSupport::TemporaryFolder top;
  fs::path folder = top / "deck";
  fs::path archive = folder / ".lower-thirds.zip";

  explicit Fixture(const std::vector<ZipEntry>& entries) {
    fs::create_directories(folder);
    std::ofstream(folder / "old.png") << "old";
    TestSupport::writeZip(archive, entries);
  }
};

TEST(ExpandFlat, WritesEveryFileUnderItsLastNameTheLaterOfTwoWinning) {
  Fixture fixture({{"one.png", "first one"},
                   {"sub/", "", Kind::folder},
                   {"sub/two.png", "two"},
                   {"sub/deeper/one.png", "second one"},
                   {".version", "9"},
                   {"sub/.lower-thirds.zip", "not the archive"},
                   {"empty.jpg", ""}});
  const std::string archive = *Platform::readWholeFile(fixture.archive);
  ASSERT_TRUE(Platform::expandFlat(fixture.archive, fixture.folder));
  EXPECT_EQ(contents(fixture.folder), (std::map<std::string, std::string>{
                                          {".lower-thirds.zip", archive},
                                          {"empty.jpg", ""},
                                          {"old.png", "old"},
                                          {"one.png", "second one"},
                                          {"two.png", "two"},
                                      }));
}

TEST(ExpandFlat, RefusesAHostileArchiveWholeLeavingTheFolderAsItWas) {
  const std::string zeros(1 << 20, '\0');
  const std::string piece(40 << 10, 'x');
  const ArchiveLimits small{.largestEntry = 64 << 10, .largestTotal = 100 << 10, .mostEntries = 5};
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    ArchiveError error;
  };
  const std::vector<Case> cases = {
      {"a name that climbs out", {{"good.png", "g"}, {"../x.png", "x"}}, ArchiveError::unsafe},
      {"a name deep inside that climbs out",
       {{"good.png", "g"}, {"a/b/../../../x.png", "x"}},
       ArchiveError::unsafe},
      {"an absolute name", {{"good.png", "g"}, {"/tmp/abs.png", "x"}}, ArchiveError::unsafe},
      {"a link",
       {{"good.png", "g"}, {"link.png", "/etc/passwd", Kind::link}},
       ArchiveError::unsafe},
      {"an encrypted entry",
       {{"good.png", "g"}, {"locked.png", "secret", Kind::file, true}},
       ArchiveError::unsafe},
      {"too many entries",
       {{"1.png", "1"},
        {"2.png", "2"},
        {"3.png", "3"},
        {"4.png", "4"},
        {"5/", "", Kind::folder},
        {"6.png", "6"}},
       ArchiveError::unsafe},
      {"zeros that expand past the entry limit",
       {{"good.png", "g"}, {"zeros.png", zeros}},
       ArchiveError::tooLarge},
      {"entries that together pass the total",
       {{"a.png", piece}, {"b.png", piece}, {"c.png", piece}},
       ArchiveError::tooLarge},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Fixture fixture(each.entries);
    const auto before = contents(fixture.folder);
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, small);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code, each.error);
    EXPECT_EQ(contents(fixture.folder), before);
    EXPECT_EQ(contents(fixture.top.path()).size(), before.size() + 1);
  }
}

TEST(ExpandFlat, AnArchiveThatCannotBeReadIsUnreadable) {
  Fixture fixture({{"a.png", std::string(5000, 'a')}, {"b.png", "b"}});
  const std::string whole = *Platform::readWholeFile(fixture.archive);
  std::string flipped = whole;
  flipped[40] = static_cast<char>(flipped[40] ^ 0x5a);  // inside the first entry's bytes
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not an archive", "PK but nothing else"},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"bytes changed", flipped},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(fixture.archive, std::ios::binary | std::ios::trunc) << bytes;
    const auto before = contents(fixture.folder);
    const Platform::Expected<void> expanded = Platform::expandFlat(fixture.archive, fixture.folder);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code, ArchiveError::unreadable);
    EXPECT_EQ(contents(fixture.folder), before);
  }
  EXPECT_EQ(Platform::expandFlat(fixture.folder / "missing.zip", fixture.folder).error().code,
            ArchiveError::unreadable);
}

TEST(ExpandFlat, AFileSystemFailureIsPassedOnAndLeavesNoTemporaryFile) {
  for (const FileStep step : {FileStep::open, FileStep::write, FileStep::close}) {
    SCOPED_TRACE(static_cast<int>(step));
    Fixture fixture({{"a.png", "a"}, {"b.png", "b"}});
    const auto before = contents(fixture.folder);
    TestSupport::FaultyFileSystem files(step, "-2");  // the second entry's temporary file
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, {}, files);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code.category(), std::generic_category());
    EXPECT_EQ(contents(fixture.folder), before);
  }
  // Files that took their names before a rename failed stay; the others are removed.
  Fixture fixture({{"a.png", "a"}, {"b.png", "b"}});
  TestSupport::FaultyFileSystem files(FileStep::rename, "b.png");
  ASSERT_FALSE(Platform::expandFlat(fixture.archive, fixture.folder, {}, files));
  for (const auto& [name, bytes] : contents(fixture.folder)) {
    EXPECT_FALSE(name.starts_with(".expanding-")) << name;
  }
}

// Whatever the bytes, an expansion ends, writes only inside its folder, and leaves either the
// expanded files or the folder as it was.
TEST(ExpandFlat, RandomAndDamagedArchivesNeverReachOutside) {
  Fixture fixture({{"a.png", std::string(3000, 'a')},
                   {"sub/b.png", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
                   {"c/", "", Kind::folder}});
  const std::string valid = *Platform::readWholeFile(fixture.archive);
  std::mt19937 random(46);
  const ArchiveLimits small{.largestEntry = 8 << 10, .largestTotal = 16 << 10, .mostEntries = 8};
  for (int round = 0; round < 400; ++round) {
    std::string bytes = valid;
    if (round % 4 == 0) {
      bytes.resize(random() % 2000);
      for (char& byte : bytes) byte = static_cast<char>(random());
    } else {
      for (int flips = 1 + random() % 6; flips > 0; --flips) {
        bytes[random() % bytes.size()] = static_cast<char>(random());
      }
    }
    fs::remove_all(fixture.folder);
    fs::create_directories(fixture.folder);
    std::ofstream(fixture.archive, std::ios::binary) << bytes;
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, small);
    const auto found = contents(fixture.top.path());
    for (const auto& [name, content] : found) {
      ASSERT_TRUE(name == "deck" || name.starts_with("deck/")) << name;
      ASSERT_FALSE(name.starts_with("deck/.expanding-")) << name;
    }
    if (!expanded) {
      ASSERT_EQ(found.size(), 2u) << round;
      ASSERT_EQ(expanded.error().code.category(), Platform::archiveErrorCategory());
    }
  }
}

}  // namespace
