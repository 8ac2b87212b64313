/*
 * Builds zip archives in temporary folders, expands them with expandFlat or expandTree, and
 * compares a recursive picture of the folder before and after. Success cases spell out the exact
 * resulting files, while refusals must give a particular error and leave the earlier picture
 * unchanged. Errors come from two categories, one for what is wrong with the archive and the
 * generic one for file system calls that a FaultyFileSystem makes fail. The last test for each
 * function feeds it 400 spoilt archives from a fixed seed and checks rules that hold whether or
 * not the expansion succeeds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Archive/ExpandTree.h"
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
    // Folders get a marker instead of bytes, so an empty folder still counts in comparisons and in
    // the size checks. The read result is dereferenced unchecked, so the files here must be
    // readable.
    found[name] = entry.is_regular_file() ? *Platform::readWholeFile(entry.path()) : "<folder>";
  }
  return found;
}

// An archive's bytes spoilt for one round: every fourth round random bytes, else a few
// changed.
std::string damaged(const std::string& valid, int round, std::mt19937& random) {
  std::string bytes = valid;
  // Rounds 0, 4, 8 and so on throw the valid archive away for 0 to 1999 random bytes, so an empty
  // archive can occur too.
  if (round % 4 == 0) {
    bytes.resize(random() % 2000);
    for (char& byte : bytes) byte = static_cast<char>(random());
  } else {
    // The count is drawn once, giving 1 to 6 writes. Two may hit the same place, or write the
    // value already there, so a spoilt archive can still be valid and callers must accept a
    // successful expansion. The valid bytes must not be empty, since their size is the divisor.
    for (int flips = 1 + random() % 6; flips > 0; --flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
  }
  return bytes;
}

// The limits the hostile archives are expanded within, and one such archive.
constexpr ArchiveLimits hostileLimits{
    .largestEntry = 64 << 10, .largestTotal = 100 << 10, .mostEntries = 5};
// One refusal case: what labels it in a failure, and error is the exact code expected. When
// written is empty the archive is used just as it was built. Otherwise replaced must have the same
// length, so that the sizes and offsets recorded inside the zip still fit.
struct HostileArchive {
  const char* what;
  std::vector<ZipEntry> entries;
  ArchiveError error;
  std::string written = {};  // every time, in the archive's bytes, replaced by
  std::string replaced = {};
};

// A folder that holds an archive beside the files of an earlier expansion.
struct Fixture {
  // Declared first because folder and archive are built from it, and destroyed last for the same
  // reason.
  TestSupport::TemporaryFolder top;
  // The expansion's target lies one level below the temporary folder, so a name such as ../x.png
  // would land in top, where the tests can see it.
  fs::path folder = top / "deck";
  fs::path archive = folder / ".lower-thirds.zip";

  explicit Fixture(const std::vector<ZipEntry>& entries) {
    fs::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before a
    // test lists the folder. The folder has to exist by then, since a stream does not create one.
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
  // 1 MiB in a single entry, against an entry limit of 65536 bytes.
  const std::string zeros(1 << 20, '\0');
  // 40960 bytes pass the entry limit alone, and two pieces make 81920, still under the total of
  // 102400. The third brings 122880, so the running total is what refuses the archive.
  const std::string piece(40 << 10, 'x');
  // Most cases put a harmless entry first, so a version that wrote entries as it met them would
  // leave good.png behind and fail the comparison. The case with too many entries has five files
  // and one folder, so it passes the limit of five only if folders are counted.
  const std::vector<HostileArchive> cases = {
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
  for (const HostileArchive& each : cases) {
    SCOPED_TRACE(each.what);
    Fixture fixture(each.entries);
    const auto before = contents(fixture.folder);
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, hostileLimits);
    // This has to stop the test, because error() on the next line is meaningful only for a failed
    // result.
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code, each.error);
    EXPECT_EQ(contents(fixture.folder), before);
    // Seen from top there is one more item, the deck folder itself. A file that climbed out into
    // top would make the count larger still.
    EXPECT_EQ(contents(fixture.top.path()).size(), before.size() + 1);
  }
}

TEST(ExpandFlat, AnArchiveThatCannotBeReadIsUnreadable) {
  Fixture fixture({{"a.png", std::string(5000, 'a')}, {"b.png", "b"}});
  const std::string whole = *Platform::readWholeFile(fixture.archive);
  std::string flipped = whole;
  // A zip local header takes 30 bytes and the name a.png 5, so without an extra field the data
  // starts at offset 35. Exclusive or with a nonzero value is certain to change the byte.
  flipped[40] = static_cast<char>(flipped[40] ^ 0x5a);  // inside the first entry's bytes
  // Half an archive lacks the central directory, which a zip keeps at its end. The changed byte
  // leaves the structure whole, so that damage shows only in the entry's data.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not an archive", "PK but nothing else"},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"bytes changed", flipped},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(fixture.archive, std::ios::binary | std::ios::trunc) << bytes;
    // Taken after the archive is overwritten, since the archive lies in the same folder and its
    // new bytes belong to the picture.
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
    // Failing on the second entry means the first already has a temporary file, which must be
    // cleaned up as well.
    TestSupport::FaultyFileSystem files(step, "-2");  // the second entry's temporary file
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, {}, files);
    ASSERT_FALSE(expanded);
    // The generic category carries errno values, so this tells a failed file system call from a
    // refusal of the archive.
    EXPECT_EQ(expanded.error().code.category(), std::generic_category());
    EXPECT_EQ(contents(fixture.folder), before);
  }
  // Files that took their names before a rename failed stay; the others are removed.
  Fixture fixture({{"a.png", "a"}, {"b.png", "b"}});
  TestSupport::FaultyFileSystem files(FileStep::rename, "b.png");
  ASSERT_FALSE(Platform::expandFlat(fixture.archive, fixture.folder, {}, files));
  // The folder is not compared with its earlier state here, because a.png may already have its
  // final name when the rename to b.png fails. Only leftover temporary names are ruled out.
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
  // The fixed seed makes a failing round fail again on the next run.
  std::mt19937 random(46);
  const ArchiveLimits small{.largestEntry = 8 << 10, .largestTotal = 16 << 10, .mostEntries = 8};
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = damaged(valid, round, random);
    // The archive lies inside this folder, so both are made anew for each round and files from an
    // earlier round cannot be mistaken for this one's.
    fs::remove_all(fixture.folder);
    fs::create_directories(fixture.folder);
    std::ofstream(fixture.archive, std::ios::binary) << bytes;
    const Platform::Expected<void> expanded =
        Platform::expandFlat(fixture.archive, fixture.folder, small);
    const auto found = contents(fixture.top.path());
    for (const auto& [name, content] : found) {
      // The slash in the prefix matters: without it a stray sibling such as deck2 would pass.
      ASSERT_TRUE(name == "deck" || name.starts_with("deck/")) << name;
      ASSERT_FALSE(name.starts_with("deck/.expanding-")) << name;
    }
    if (!expanded) {
      // The two are deck and the archive in it. The fixture's old.png went when the folder was
      // cleared, so anything more was left by the refused expansion.
      ASSERT_EQ(found.size(), 2u) << round;
      ASSERT_EQ(expanded.error().code.category(), Platform::archiveErrorCategory());
    }
  }
}

// A folder that holds an archive beside a version of the tree expanded earlier.
struct TreeFixture {
  TestSupport::TemporaryFolder top;
  // Kept outside the tree because a successful expansion replaces the whole folder, where
  // expandFlat adds to it.
  fs::path archive = top / "update.zip";
  fs::path folder = top / "tree";

  explicit TreeFixture(const std::vector<ZipEntry>& entries) {
    // This earlier content must be gone after a success and untouched after a failure, so it tells
    // the two outcomes apart.
    fs::create_directories(folder / "old");
    std::ofstream(folder / "old" / "file") << "old";
    TestSupport::writeZip(archive, entries);
  }
};

// The permission bits a file of that mode gets under this process's umask.
mode_t underUmask(mode_t mode) {
  // The mask can be read only by setting it, so it is set to zero and put back at once. It belongs
  // to the whole process, so no other thread should create files meanwhile. With a mask of 077,
  // for example, 0755 becomes 0700.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

mode_t permissionsOf(const fs::path& path) {
  // Zeroed so that a failed lstat yields mode 0 after the reported failure. The function returns a
  // value, which rules out a fatal assertion.
  struct stat facts {};
  EXPECT_EQ(::lstat(path.c_str(), &facts), 0) << path;
  // Keeps the setuid, setgid and sticky bits along with the nine permission bits, and drops the
  // file type. A setuid bit that survived would therefore show in the comparisons.
  return facts.st_mode & 07777;
}

TEST(ExpandTree, ReplacesTheFolderWithTheTreeKeepingOnlyTheOwnersRightToRun) {
  TreeFixture fixture({{"bin/", "", Kind::folder},
                       {"bin/tessary", "program", Kind::file, false, S_IFREG | 0755},
                       {"bin/only-the-owner-runs", "#!", Kind::file, false, S_IFREG | 0700},
                       {"bin/others-run", "x", Kind::file, false, S_IFREG | 0611},
                       {"bin/setuid", "s", Kind::file, false, S_IFREG | 06755},
                       {"lib/deeper/libpart.so", "library", Kind::file, false, S_IFREG | 0644},
                       {"share/readme", "words"},
                       {"empty/", "", Kind::folder},
                       {".hidden", "kept"}});
  ASSERT_TRUE(Platform::expandTree(fixture.archive, fixture.folder));
  // The old folder is absent, so the tree was replaced and not merged. Unlike flat expansion,
  // paths, empty folders and dot names are kept.
  EXPECT_EQ(contents(fixture.folder), (std::map<std::string, std::string>{
                                          {".hidden", "kept"},
                                          {"bin", "<folder>"},
                                          {"bin/only-the-owner-runs", "#!"},
                                          {"bin/others-run", "x"},
                                          {"bin/setuid", "s"},
                                          {"bin/tessary", "program"},
                                          {"empty", "<folder>"},
                                          {"lib", "<folder>"},
                                          {"lib/deeper", "<folder>"},
                                          {"lib/deeper/libpart.so", "library"},
                                          {"share", "<folder>"},
                                          {"share/readme", "words"},
                                      }));
  // Only the owner's execute bit, 0100, decides between two modes. 0700 has it and becomes 0755;
  // 0611 lacks it and becomes 0644, although group and others could run the file. 06755 loses its
  // setuid and setgid bits, and an entry given no mode gets 0644.
  const std::vector<std::pair<const char*, mode_t>> modes = {
      {"bin/tessary", 0755},    {"bin/only-the-owner-runs", 0755},
      {"bin/others-run", 0644}, {"bin/setuid", 0755},
      {"share/readme", 0644},   {"lib/deeper/libpart.so", 0644},
  };
  for (const auto& [name, mode] : modes) {
    EXPECT_EQ(permissionsOf(fixture.folder / name), underUmask(mode)) << name;
  }
  // Nothing is left beside the tree.
  EXPECT_EQ(contents(fixture.top.path()).size(), contents(fixture.folder).size() + 2);
}

TEST(ExpandTree, RefusesAHostileArchiveWholeLeavingTheFolderAsItWas) {
  const std::string zeros(1 << 20, '\0');
  const std::string piece(40 << 10, 'x');
  // Names are judged as written, not by where they would lead: a/../a/x stays inside the tree and
  // is refused all the same. File types come from the mode as well as the name, so a pipe, a
  // device or a folder's mode on a plain name is refused too.
  const std::vector<HostileArchive> cases = {
      {"a name that climbs out", {{"good", "g"}, {"../x", "x"}}, ArchiveError::unsafe},
      {"a name deep inside that climbs out",
       {{"good", "g"}, {"a/b/../../../x", "x"}},
       ArchiveError::unsafe},
      {"a name that climbs and comes back", {{"a/../a/x", "x"}}, ArchiveError::unsafe},
      {"an absolute name", {{"good", "g"}, {"/tmp/abs", "x"}}, ArchiveError::unsafe},
      {"a backslash", {{"a\\..\\..\\x", "x"}}, ArchiveError::unsafe},
      {"an empty component", {{"a//x", "x"}}, ArchiveError::unsafe},
      {"a folder named by a slash alone", {{"/", "", Kind::folder}}, ArchiveError::unsafe},
      {"a dot component", {{"./x", "x"}}, ArchiveError::unsafe},
      {"a link", {{"good", "g"}, {"link", "/etc/passwd", Kind::link}}, ArchiveError::unsafe},
      {"a named pipe", {{"pipe", "", Kind::file, false, S_IFIFO | 0644}}, ArchiveError::unsafe},
      {"a device", {{"disk", "", Kind::file, false, S_IFBLK | 0644}}, ArchiveError::unsafe},
      {"a folder's mode on a file's name",
       {{"sub", "", Kind::file, false, S_IFDIR | 0755}},
       ArchiveError::unsafe},
      {"an encrypted entry",
       {{"good", "g"}, {"locked", "secret", Kind::file, true}},
       ArchiveError::unsafe},
      // An archiver refuses to write two entries of one name, so the archive's bytes are
      // changed to hold them; the archive's reader finds its directory inconsistent.
      {"two files of one name",
       {{"a/x", "1"}, {"a/Y", "2"}},
       ArchiveError::unreadable,
       "a/Y",
       "a/x"},
      {"two folders of one name",
       {{"a/", "", Kind::folder}, {"B/", "", Kind::folder}},
       ArchiveError::unreadable,
       "B/",
       "a/"},
      {"a file and a folder of one name",
       {{"a", "1"}, {"a/", "", Kind::folder}},
       ArchiveError::unsafe},
      {"a file, then a file inside it", {{"a", "1"}, {"a/x", "2"}}, ArchiveError::unsafe},
      {"a file inside a folder, then a file of the folder's name",
       {{"a/x", "1"}, {"a", "2"}},
       ArchiveError::unsafe},
      {"too many entries",
       {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5/", "", Kind::folder}, {"6", "6"}},
       ArchiveError::unsafe},
      {"zeros that expand past the entry limit",
       {{"good", "g"}, {"sub/zeros", zeros}},
       ArchiveError::tooLarge},
      {"entries that together pass the total",
       {{"a", piece}, {"b/", "", Kind::folder}, {"b/b", piece}, {"c", piece}},
       ArchiveError::tooLarge},
  };
  for (const HostileArchive& each : cases) {
    SCOPED_TRACE(each.what);
    TreeFixture fixture(each.entries);
    // An empty search string matches at any position, so the loop below must not run for cases
    // that change nothing.
    if (!each.written.empty()) {
      std::string bytes = *Platform::readWholeFile(fixture.archive);
      // A zip holds each name in the local header and again in the central directory, so every
      // occurrence is replaced. Searching again from the same position moves on only because the
      // replacement no longer matches: a/Y becomes a/x, both three bytes long.
      for (auto at = bytes.find(each.written); at != std::string::npos;
           at = bytes.find(each.written, at)) {
        bytes.replace(at, each.written.size(), each.replaced);
      }
      std::ofstream(fixture.archive, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Pictured from top, so the comparison covers the archive, the old tree and anything left
    // beside them.
    const auto before = contents(fixture.top.path());
    const Platform::Expected<void> expanded =
        Platform::expandTree(fixture.archive, fixture.folder, hostileLimits);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code, each.error);
    EXPECT_EQ(contents(fixture.top.path()), before);
  }
}

TEST(ExpandTree, AFolderNamedOnceAsAParentAndOnceByItselfIsOneFolder) {
  // The file a/x comes first, so a is made as a parent before its own entry arrives. That repeat
  // is accepted, whereas a file and a folder sharing the name a are refused.
  TreeFixture fixture({{"a/x", "x"}, {"a/", "", Kind::folder}, {"a/b/", "", Kind::folder}});
  ASSERT_TRUE(Platform::expandTree(fixture.archive, fixture.folder));
  EXPECT_EQ(contents(fixture.folder), (std::map<std::string, std::string>{
                                          {"a", "<folder>"}, {"a/b", "<folder>"}, {"a/x", "x"}}));
}

// The archive's reader gives a NUL in a name as a space: the name is never cut short at it.
TEST(ExpandTree, ANulInANameDoesNotCutItShort) {
  TreeFixture fixture({ZipEntry{"bin/tessaryZ.sh", "x"}});
  std::string bytes = *Platform::readWholeFile(fixture.archive);
  // Z stands in for the NUL, keeping the name's length, and occurs nowhere else in what the test
  // puts in the archive. Each hit becomes zero, so the next search from the same place goes
  // further.
  for (auto at = bytes.find('Z'); at != std::string::npos; at = bytes.find('Z', at)) bytes[at] = 0;
  std::ofstream(fixture.archive, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_TRUE(Platform::expandTree(fixture.archive, fixture.folder));
  // A name cut at the NUL would have given bin/tessary, without the space and the ending.
  EXPECT_EQ(contents(fixture.folder),
            (std::map<std::string, std::string>{{"bin", "<folder>"}, {"bin/tessary .sh", "x"}}));
}

TEST(ExpandTree, AFileSystemFailureLeavesTheFolderAsItWasAndNothingBesideIt) {
  const std::vector<ZipEntry> entries = {{"a/x", "x"}, {"b", "b"}};
  struct Case {
    FileStep step;
    const char* onPath;
    bool folderExists;
  };
  // The steps run from making folders, through writing the file b, to putting the finished tree in
  // place. The exchange row has an old tree to swap with; the move row starts with none.
  const std::vector<Case> cases = {
      {FileStep::createFolders, "", true}, {FileStep::createFolders, "/a", true},
      {FileStep::open, "/b", true},        {FileStep::write, "/b", true},
      {FileStep::flush, "/b", true},       {FileStep::close, "/b", true},
      {FileStep::exchange, "", true},      {FileStep::moveWithoutReplacing, "", false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.step));
    TreeFixture fixture(entries);
    if (!each.folderExists) fs::remove_all(fixture.folder);
    // Taken after the optional removal, so in the last row it holds the archive alone and a failed
    // move must not leave a tree behind.
    const auto before = contents(fixture.top.path());
    TestSupport::FaultyFileSystem files(each.step, each.onPath);
    const Platform::Expected<void> expanded =
        Platform::expandTree(fixture.archive, fixture.folder, {}, files);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().code.category(), std::generic_category());
    EXPECT_EQ(contents(fixture.top.path()), before);
    // Descriptors have to be released on the failing paths too, including when the flush or the
    // close itself is what failed.
    EXPECT_TRUE(files.openDescriptors.empty());
  }
}

// Whatever the bytes, a tree expansion ends, writes only its folder, makes nothing but plain
// files and folders, and leaves nothing when it is refused.
TEST(ExpandTree, RandomAndDamagedArchivesNeverReachOutside) {
  // No earlier tree is set up here, so whatever stands at tree after a round was made by that
  // round.
  TestSupport::TemporaryFolder top;
  const fs::path archive = top / "update.zip";
  const fs::path folder = top / "tree";
  TestSupport::writeZip(archive, {{"a", std::string(3000, 'a')},
                                  {"sub/b", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", Kind::file,
                                   false, S_IFREG | 0755},
                                  {"c/", "", Kind::folder}});
  const std::string valid = *Platform::readWholeFile(archive);
  std::mt19937 random(83);
  const ArchiveLimits small{.largestEntry = 8 << 10, .largestTotal = 16 << 10, .mostEntries = 8};
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = damaged(valid, round, random);
    fs::remove_all(folder);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    const Platform::Expected<void> expanded = Platform::expandTree(archive, folder, small);
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string name = fs::relative(entry.path(), top.path()).string();
      ASSERT_TRUE(name == "update.zip" || name == "tree" || name.starts_with("tree/")) << name;
      ASSERT_TRUE(entry.is_directory() || entry.is_regular_file()) << name;
      // Needed beside the check above, because is_directory and is_regular_file follow links and
      // would accept a link to a plain file.
      ASSERT_FALSE(entry.is_symlink()) << name;
      // 07000 covers setuid, setgid and sticky, which damaged mode fields in the archive could
      // otherwise bring in.
      ASSERT_EQ(permissionsOf(entry.path()) & 07000, 0) << name;
    }
    if (!expanded) {
      // With the folder removed before the round, a refusal must leave no folder at all, not even
      // an empty one.
      ASSERT_FALSE(fs::exists(folder)) << round;
      ASSERT_EQ(expanded.error().code.category(), Platform::archiveErrorCategory());
    }
  }
}

}  // namespace
