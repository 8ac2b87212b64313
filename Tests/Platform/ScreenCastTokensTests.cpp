/*
 * Checks that ScreenCastTokens keeps one file for each display, replaces it with the newest token
 * and lets only its owner read it.
 */
#include "Platform/Capture/Screen/ScreenCastTokens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Support/TemporaryFolder.h"

namespace {

using Platform::ScreenCastTokens;

TEST(ScreenCastTokens, EachDisplayKeepsItsNewestTokenForItsUserAlone) {
  TestSupport::TemporaryFolder folder;
  const ScreenCastTokens tokens(folder / "casts");
  EXPECT_EQ(tokens.read("A"), "");
  tokens.keep("A", "grant-1");
  // Used as a path, this identity would lead out of the folder.
  tokens.keep("../B", "grant-2");
  tokens.keep("A", "grant-3");
  EXPECT_EQ(tokens.read("A"), "grant-3");
  EXPECT_EQ(tokens.read("../B"), "grant-2");
  // Every file is in the folder, whatever the display's identity says.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "casts")) {
    struct stat status {};
    ASSERT_EQ(stat(entry.path().c_str(), &status), 0);
    // The mask drops the file type and leaves the permissions: reading and writing for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << entry.path();
    ++files;
  }
  // Three tokens were kept, but the second one for A replaced the first.
  EXPECT_EQ(files, 2);
  // Keeping an empty token forgets the display's grant and leaves the others alone.
  tokens.keep("A", "");
  EXPECT_EQ(tokens.read("A"), "");
  EXPECT_EQ(tokens.read("../B"), "grant-2");
}

}  // namespace
