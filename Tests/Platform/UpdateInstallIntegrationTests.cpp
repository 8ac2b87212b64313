/*
 * Installs updates from zip archives built on the spot and compares the resulting folder trees.
 * Fixture lays out a versions folder, with or without an earlier version, and an archive beside
 * it; treeOf turns a folder into a sorted list that can be compared before and after. The cases
 * cover a successful install whose program is then started, refusals that must leave the disk
 * unchanged, and the replacement of a version already there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/ArgumentsMarker/StartMarker.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Process/StartDetached.h"
#include "Platform/Update/UpdateInstall.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::ZipEntry;
using Kind = ZipEntry::Kind;

// A Unix mode as a zip entry carries it: regular file, and executable by everyone.
constexpr mode_t runnable = S_IFREG | 0755;

// The application folder of an update: the test program as its executable, and a library.
std::vector<ZipEntry> applicationFolder() {
  // The program must stay the second entry, since the refusal test alters it by index 1.
  return {{"bin/", "", Kind::folder},
          {"bin/tessary", *Platform::readWholeFile(TESSARY_ARGUMENTS_MARKER), Kind::file, false,
           runnable},
          {"lib/libtessary.so", "library", Kind::file, false, S_IFREG | 0644}};
}

// Every entry below the folder, by its path relative to it, with a file's bytes.
std::vector<std::pair<std::string, std::string>> treeOf(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    found.emplace_back(fs::relative(entry.path(), folder).string(),
                       entry.is_regular_file() ? *Platform::readWholeFile(entry.path()) : "");
  }
  // Directory iteration has no fixed order, so without sorting two equal trees could compare as
  // different.
  std::sort(found.begin(), found.end());
  return found;
}

// A user's versions folder where 1.5.1 was installed before (or none, when `earlier` is false).
struct Fixture {
  TestSupport::TemporaryFolder top;
  fs::path versions = top / "share" / "Tessary" / "Versions";
  fs::path archive = top / "update.zip";

  explicit Fixture(const std::vector<ZipEntry>& entries, bool earlier = true) {
    // The earlier program is plain text, not runnable; it serves to show whether its bytes were
    // touched.
    if (earlier) {
      fs::create_directories(versions / "1.5.1" / "bin");
      std::ofstream(versions / "1.5.1" / "bin" / "tessary") << "the running version";
    }
    // The archive lies outside the versions folder, so it does not appear in a listing of that
    // folder.
    TestSupport::writeZip(archive, entries);
  }
};

TEST(UpdateInstall, InstallsTheTreeInAPrivateFolderAndItsProgramRuns) {
  Fixture fixture(applicationFolder(), false);
  const Platform::Expected<fs::path> installed =
      Platform::installUpdate(fixture.archive, "1.5.2", fixture.versions, "bin/tessary");
  ASSERT_TRUE(installed) << installed.error().sentence;
  EXPECT_EQ(*installed, fixture.versions / "1.5.2" / "bin" / "tessary");
  struct stat facts {};
  ASSERT_EQ(::stat(fixture.versions.c_str(), &facts), 0);
  // No permission bit for the group or others may be set on the versions folder, which
  // installUpdate had to create here.
  EXPECT_EQ(facts.st_mode & 0077, 0u);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : treeOf(fixture.versions)) names.push_back(name);
  // The complete listing also shows that no temporary folder or partial tree is left beside the
  // installed version.
  EXPECT_EQ(names, (std::vector<std::string>{"1.5.2", "1.5.2/bin", "1.5.2/bin/tessary", "1.5.2/lib",
                                             "1.5.2/lib/libtessary.so"}));

  const fs::path marker = fixture.top / "started";
  // Starting the installed file proves that its bytes and its executable bit survived the
  // unpacking.
  ASSERT_TRUE(Platform::startDetached(installed->string(), {marker.string(), "--relaunched"}));
  std::optional<TestSupport::StartMarker> started;
  ASSERT_TRUE(TestSupport::eventually(
      [&] { return (started = TestSupport::readStartMarker(marker)).has_value(); }));
  EXPECT_EQ(started->program, installed->string());
  EXPECT_EQ(started->arguments, (std::vector<std::string>{"--relaunched"}));
}

TEST(UpdateInstall, ARefusedUpdateLeavesNoFolderOfItsVersionAndTheEarlierOneAsItWas) {
  std::vector<ZipEntry> notRunnable = applicationFolder();
  notRunnable[1].mode = S_IFREG | 0644;
  std::vector<ZipEntry> linked = applicationFolder();
  // Seen from 1.5.2/bin, ../../1.5.1/bin/tessary leads to the earlier version's program. The link
  // has a real target, so the refusal is due to its being a link and not to a missing file.
  linked[1] = {"bin/tessary", "../../1.5.1/bin/tessary", Kind::link};
  std::vector<ZipEntry> climbing = applicationFolder();
  // Unpacked into the folder of 1.5.2, this path would land on the program of 1.5.1 and overwrite
  // it.
  climbing.push_back({"../1.5.1/bin/tessary", "replaced", Kind::file, false, runnable});
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::string version;
    std::string executable;
    std::error_code error;
  };
  const auto invalid = std::make_error_code(std::errc::invalid_argument);
  const auto missing = std::make_error_code(std::errc::no_such_file_or_directory);
  // The error tells the groups apart: a bad version or program path is an invalid argument, a
  // program that is absent, a folder or not executable counts as no such file, and a link or a
  // climbing entry is refused as an unsafe archive.
  const std::vector<Case> cases = {
      {"a version that climbs out", applicationFolder(), "../x", "bin/tessary", invalid},
      {"a version that names the folder above", applicationFolder(), "..", "bin/tessary", invalid},
      {"an absolute version", applicationFolder(), "/tmp/x", "bin/tessary", invalid},
      {"an empty version", applicationFolder(), "", "bin/tessary", invalid},
      {"a version with letters", applicationFolder(), "1.x", "bin/tessary", invalid},
      {"a version with an empty number", applicationFolder(), "1..2", "bin/tessary", invalid},
      {"a version ending in a dot", applicationFolder(), "1.5.", "bin/tessary", invalid},
      {"a version with a slash", applicationFolder(), "1/5", "bin/tessary", invalid},
      {"a program outside the folder", applicationFolder(), "1.5.2", "../1.5.1/bin/tessary",
       invalid},
      {"an absolute program", applicationFolder(), "1.5.2", "/bin/sh", invalid},
      {"no such program", applicationFolder(), "1.5.2", "bin/other", missing},
      {"a program that is a folder", applicationFolder(), "1.5.2", "bin", missing},
      {"a program the owner may not run", notRunnable, "1.5.2", "bin/tessary", missing},
      {"a program that is a link", linked, "1.5.2", "bin/tessary", Platform::ArchiveError::unsafe},
      {"an entry that climbs out", climbing, "1.5.2", "bin/tessary",
       Platform::ArchiveError::unsafe},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // A new fixture for each case, so that one case's leftovers cannot hide in the next one's
    // starting state.
    Fixture fixture(each.entries);
    // Taken over the whole top folder, not just the versions: a file written beside them, as
    // "../x" might do, would be noticed too.
    const auto before = treeOf(fixture.top.path());
    const Platform::Expected<fs::path> installed =
        Platform::installUpdate(fixture.archive, each.version, fixture.versions, each.executable);
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().code, each.error);
    EXPECT_EQ(treeOf(fixture.top.path()), before);
  }
}

TEST(UpdateInstall, ABadVersionIsRefusedBeforeTheVersionsFolderIsMade) {
  Fixture fixture(applicationFolder(), false);
  ASSERT_FALSE(Platform::installUpdate(fixture.archive, "../x", fixture.versions, "bin/tessary"));
  // Checks the top of the path, since creating the versions folder would have made share first.
  EXPECT_FALSE(fs::exists(fixture.top / "share"));
}

TEST(UpdateInstall, AVersionInstalledAgainIsReplacedOnlyByAWholeTree) {
  Fixture fixture(applicationFolder());
  // The fixture already holds 1.5.1, so even this first install replaces an existing version.
  ASSERT_TRUE(Platform::installUpdate(fixture.archive, "1.5.1", fixture.versions, "bin/tessary"));
  const auto first = treeOf(fixture.versions);
  // The same version again, without its program: the one installed stays.
  TestSupport::writeZip(fixture.archive, {{"bin/other", "x", Kind::file, false, runnable}});
  // Fails because bin/tessary is not in the archive. The comparison that follows shows that the
  // old tree was not removed ahead of this check.
  ASSERT_FALSE(Platform::installUpdate(fixture.archive, "1.5.1", fixture.versions, "bin/tessary"));
  EXPECT_EQ(treeOf(fixture.versions), first);
  // And with it: the new tree takes the place of the old one whole.
  TestSupport::writeZip(fixture.archive, {{"bin/tessary", "new", Kind::file, false, runnable}});
  ASSERT_TRUE(Platform::installUpdate(fixture.archive, "1.5.1", fixture.versions, "bin/tessary"));
  // The library of the first install is gone, so the new tree was put in place of the old one and
  // not merged into it.
  EXPECT_EQ(treeOf(fixture.versions),
            (std::vector<std::pair<std::string, std::string>>{
                {"1.5.1", ""}, {"1.5.1/bin", ""}, {"1.5.1/bin/tessary", "new"}}));
}

}  // namespace
