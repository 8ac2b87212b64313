/*
 * Starts a helper program and reads the marker file it leaves, which tells the arguments, session,
 * parent and streams it was given; then tries executables that cannot start and checks each error.
 * The started program is no child to wait for, so the first test polls until the marker can be
 * read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ArgumentsMarker/StartMarker.h"
#include "Platform/Process/StartDetached.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(StartDetached, StartsTheProgramInASessionOfItsOwnWithTheArgumentsAsTheyAre) {
  TestSupport::TemporaryFolder folder;
  const fs::path marker = folder / "started";
  // A shell on the way would split the first, lose the empty one and run the command in the third.
  const std::vector<std::string> given = {"two words", "", "$(touch injected); rm -rf x", "-x=1"};
  // The marker's path goes first, and the helper reports just what follows it, so its list must
  // equal the given one.
  std::vector<std::string> arguments = {marker.string()};
  arguments.insert(arguments.end(), given.begin(), given.end());
  ASSERT_TRUE(Platform::startDetached(TESSARY_ARGUMENTS_MARKER, arguments));
  std::optional<TestSupport::StartMarker> started;
  ASSERT_TRUE(TestSupport::eventually(
      [&] { return (started = TestSupport::readStartMarker(marker)).has_value(); }));
  EXPECT_EQ(started->program, TESSARY_ARGUMENTS_MARKER);
  EXPECT_EQ(started->arguments, given);
  EXPECT_TRUE(started->ownSession);
  // Started by a process that ended at once, it is never this process's child to reap.
  EXPECT_NE(started->parent, ::getpid());
  EXPECT_EQ(started->streams, (std::vector<std::string>(3, "/dev/null")));
  EXPECT_FALSE(fs::exists(folder / "injected"));
}

TEST(StartDetached, AProgramThatCannotBeStartedFailsWithASentence) {
  TestSupport::TemporaryFolder folder;
  const fs::path notRunnable = folder / "not-runnable";
  std::ofstream(notRunnable) << "#!/bin/sh\necho hello\n";
  // With no execute bit at all, the system refuses to run the file even for root.
  fs::permissions(notRunnable, fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* what;
    std::string executable;
    std::errc error;
  };
  // The bare "sh" is taken as a path and not searched for in PATH, so it is missing like the
  // first. A folder exists but cannot be executed, which the system reports as permission denied.
  const std::vector<Case> cases = {
      {"missing", (folder / "missing").string(), std::errc::no_such_file_or_directory},
      {"a name looked up nowhere", "sh", std::errc::no_such_file_or_directory},
      {"not executable", notRunnable.string(), std::errc::permission_denied},
      {"a folder", folder.path().string(), std::errc::permission_denied},
      {"empty", "", std::errc::no_such_file_or_directory},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Platform::Expected<void> started = Platform::startDetached(each.executable, {"x"});
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().code, each.error);
    // The executable stands in the sentence as given, so the empty one yields "Could not start ."
    // with nothing before the full stop.
    EXPECT_EQ(started.error().sentence, "Could not start " + each.executable + ".");
  }
}

}  // namespace
