#include "Platform/Files/Volume.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Support/TemporaryFolder.h"

namespace {

namespace Volume = Platform::Volume;

TEST(Volume, TheNearestFolderIsTheNearestThatExists) {
  const TestSupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "made");
  std::ofstream(folder / "made" / "file.mp4").put('x');
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
  const std::pair<std::filesystem::path, std::filesystem::path> rows[] = {
      {folder / "made", folder / "made"},
      {folder.path().string() + "/made/", folder / "made"},
      {folder / "made" / "not" / "yet", folder / "made"},
      {folder / "made" / "file.mp4", folder / "made"},
      {folder / "made" / "file.mp4" / "under", folder / "made"},
      {folder / "dangling" / "x", folder.path()},
      {folder / "made" / ".." / "made" / "new", folder / "made"},
      {"/", "/"},
      {"/no-such-folder-here/at/all", "/"},
  };
  for (const auto& [path, nearest] : rows) {
    EXPECT_EQ(Volume::nearestFolder(path), nearest) << path;
  }
}

TEST(Volume, FactsOfAFolderThatExists) {
  const TestSupport::TemporaryFolder folder;
  EXPECT_GT(Volume::availableBytes(folder.path()).value_or(0), 0);
  EXPECT_TRUE(Volume::device(folder.path()));
  EXPECT_GT(Volume::nameLimit(folder.path()).value_or(0), 0);
  EXPECT_GT(Volume::fileSizeBits(folder.path()), 32);
  EXPECT_FALSE(Volume::availableBytes(folder / "missing"));
  EXPECT_FALSE(Volume::device(folder / "missing"));
  EXPECT_FALSE(Volume::nameLimit(folder / "missing"));
  EXPECT_EQ(Volume::fileSizeBits(folder / "missing"), -1);
}

}  // namespace
