/*
 * Follows a StagingFolder through its life: made under a hidden name beside its future place,
 * filled, then either put in place of an existing folder or removed when it goes out of scope. The
 * blocks in the test matter, because each closing brace runs the destructor whose effect is
 * checked next.
 */
#include "BrevaneLibrary/StagingFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/ReadFile.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using BrevaneLibrary::StagingFolder;
using TestSupport::FileStep;

TEST(StagingFolder, IsHiddenAndGoneOnEveryWayOutButInPlace) {
  TestSupport::TemporaryFolder top;
  auto& files = Platform::PosixFileSystem::shared();
  fs::path seen;
  {
    // The church folder doesn't exist yet, so make has to create it along with the staging folder.
    auto staging = StagingFolder::make(top / "church", files);
    ASSERT_TRUE(staging);
    seen = staging->path();
    EXPECT_EQ(seen.parent_path(), top / "church");
    EXPECT_TRUE(seen.filename().string().starts_with(".new-"));
    // The prefix ".new-" has 5 characters and the rest of the name 36, 41 in total.
    EXPECT_EQ(seen.filename().string().size(), 5u + 36u);
    std::ofstream(*staging / "a.png") << "a";
  }
  EXPECT_FALSE(fs::exists(seen));

  fs::create_directories(top / "church" / "deck");
  std::ofstream(top / "church" / "deck" / "old.png") << "old";
  {
    TestSupport::FaultyFileSystem failing(FileStep::exchange);
    auto staging = StagingFolder::make(top / "church", failing);
    ASSERT_TRUE(staging);
    seen = staging->path();
    // A failed exchange is reported to the caller, and the staging folder still belongs to the
    // object, which removes it at the end of the block.
    EXPECT_FALSE(staging->putInPlaceOf(top / "church" / "deck"));
  }
  EXPECT_FALSE(fs::exists(seen));
  EXPECT_EQ(Platform::readWholeFile(top / "church" / "deck" / "old.png"), "old");
  {
    auto staging = StagingFolder::make(top / "church", files);
    ASSERT_TRUE(staging);
    std::ofstream(*staging / "new.png") << "new";
    ASSERT_TRUE(staging->putInPlaceOf(top / "church" / "deck"));
  }
  // Only deck remains. The iterator also lists hidden entries, so a leftover staging folder, with
  // the new or the old content, would make this 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(top / "church"), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(top / "church" / "deck" / "old.png"));
  EXPECT_EQ(Platform::readWholeFile(top / "church" / "deck" / "new.png"), "new");

  TestSupport::FaultyFileSystem cannotMake(FileStep::createFolders);
  // A failed make returns an error and leaves no parent folder behind.
  EXPECT_FALSE(StagingFolder::make(top / "other", cannotMake));
  EXPECT_FALSE(fs::exists(top / "other"));
}

}  // namespace
