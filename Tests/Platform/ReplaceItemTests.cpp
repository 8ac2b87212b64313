/*
 * Runs replaceItem on real folders and checks by file names which folder ended up where. Fixture
 * gives the staging folder and the old target different contents, so the names found afterwards
 * tell the two apart. For the failure cases a FaultyFileSystem makes one chosen step fail, and
 * both folders are read again to see what the call left behind.
 */
#include "Platform/Files/ReplaceItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Platform/Files/ReadFile.h"
#include "Support/FaultyFileSystem.h"
#include "Support/PassThroughFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::FileStep;

// A set, because the order in which a folder lists its entries is not fixed.
std::set<std::string> names(const fs::path& folder) {
  const std::vector<std::string> found = TestSupport::entryNames(folder);
  return {found.begin(), found.end()};
}

// The staging folder lies beside the target in one temporary folder. The old target holds a nested
// folder too, so removing it has to reach below its first level.
struct Fixture {
  TestSupport::TemporaryFolder top;
  fs::path staging = top / ".new-1";
  fs::path target = top / "deck";

  explicit Fixture(bool withTarget) {
    fs::create_directories(staging);
    std::ofstream(staging / "new.png") << "new";
    if (withTarget) {
      fs::create_directories(target / "inner");
      std::ofstream(target / "old.png") << "old";
      std::ofstream(target / "inner" / "older.png") << "older";
    }
  }
};

TEST(ReplaceItem, TheTargetBecomesTheStagedFolderWhole) {
  for (const bool withTarget : {true, false}) {
    SCOPED_TRACE(withTarget);
    Fixture fixture(withTarget);
    ASSERT_TRUE(Platform::replaceItem(fixture.staging, fixture.target));
    // Neither the staging name nor the old folder may be left beside the target.
    EXPECT_EQ(names(fixture.top.path()), std::set<std::string>{"deck"});
    EXPECT_EQ(names(fixture.target), std::set<std::string>{"new.png"});
    EXPECT_EQ(Platform::readWholeFile(fixture.target / "new.png"), "new");
  }
}

TEST(ReplaceItem, AFailedStepChangesNothingAndAFailedCleanUpIsPassedOver) {
  struct Case {
    bool withTarget;
    FileStep failing;
  };
  // Each case fails the step that its situation depends on: an existing target is exchanged with
  // the staging folder, an absent one is filled by a move that must not replace anything.
  for (const Case each :
       {Case{true, FileStep::exchange}, Case{false, FileStep::moveWithoutReplacing}}) {
    SCOPED_TRACE(static_cast<int>(each.failing));
    Fixture fixture(each.withTarget);
    TestSupport::FaultyFileSystem files(each.failing);
    EXPECT_FALSE(Platform::replaceItem(fixture.staging, fixture.target, files));
    EXPECT_EQ(names(fixture.staging), std::set<std::string>{"new.png"});
    if (each.withTarget) {
      EXPECT_EQ(names(fixture.target), (std::set<std::string>{"inner", "old.png"}));
    }
  }
  // The new folder is in place even when the old one cannot be removed; it is left under the
  // staging name.
  Fixture fixture(true);
  TestSupport::FaultyFileSystem files(FileStep::removeTree);
  ASSERT_TRUE(Platform::replaceItem(fixture.staging, fixture.target, files));
  EXPECT_EQ(names(fixture.target), std::set<std::string>{"new.png"});
  EXPECT_EQ(names(fixture.staging), (std::set<std::string>{"inner", "old.png"}));
}

}  // namespace
