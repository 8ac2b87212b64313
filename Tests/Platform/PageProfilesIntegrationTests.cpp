#include "Platform/Web/PageProfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "Platform/Web/ChromiumBrowser.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped.
pid_t goneProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

void makeFolder(const fs::path& path) { fs::create_directories(path / "data" / "Default"); }

TEST(PageProfiles, AreNamedAfterThisProcessAndOnlyThisUser) {
  TestSupport::TemporaryFolder folder;
  const auto profile = Platform::makePageProfile(folder.path());
  ASSERT_TRUE(profile) << profile.error().sentence;
  const std::string prefix = "tessary-page-" + std::to_string(getpid()) + "-";
  EXPECT_EQ(profile->filename().string().rfind(prefix, 0), 0u) << *profile;
  struct stat facts {};
  ASSERT_EQ(stat(profile->c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_directory(*profile / "home"));
}

// Only a real folder of this user, named as a page profile of a Tessary that has gone, is a
// leftover; everything else in the temporary folder stays as it is.
TEST(PageProfiles, OnlyOurFoldersLeftByAGoneTessaryAreRemoved) {
  TestSupport::TemporaryFolder folder;
  const std::string gone = std::to_string(goneProcess());
  const std::string alive = std::to_string(getppid());
  const fs::path target = folder / "elsewhere";
  makeFolder(target);
  struct Case {
    std::string name;
    enum Kind { folder, file, link, othersFolder } kind;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"tessary-page-" + gone + "-a1B2c3", Case::folder, true},
      {"tessary-page-" + gone + "-zzzzzz", Case::othersFolder, false},
      {"tessary-page-" + gone + "-file00", Case::file, false},
      {"tessary-page-" + gone + "-link00", Case::link, false},
      {"tessary-page-" + alive + "-a1B2c3", Case::folder, false},
      {"tessary-page-" + std::to_string(getpid()) + "-a1B2c3", Case::folder, false},
      {"tessary-page-a1B2c3", Case::folder, false},   // no process named
      {"tessary-page-" + gone + "-abc", Case::folder, false},  // not a name we make
      {"someone-page-" + gone + "-a1B2c3", Case::folder, false},
  };
  for (const Case& each : cases) {
    const fs::path path = folder / each.name;
    switch (each.kind) {
      case Case::folder:
        makeFolder(path);
        break;
      case Case::othersFolder:
        makeFolder(path);
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        break;
      case Case::file:
        std::ofstream(path) << "not a folder";
        break;
      case Case::link:
        fs::create_directory_symlink(target, path);
        break;
    }
  }
  Platform::removeLeftoverPageProfiles(folder.path());
  for (const Case& each : cases) {
    EXPECT_EQ(!fs::exists(fs::symlink_status(folder / each.name)), each.removed) << each.name;
  }
  EXPECT_TRUE(fs::exists(target / "data" / "Default")) << "a link is never followed";
}

// A stand-in for a browser whose own process ends when asked while a process it started lives
// on and writes into its home folder, as Chromium's helper processes do.
fs::path browserWithALingeringHelper(const fs::path& folder) {
  const fs::path script = folder / "lingering-browser.sh";
  std::ofstream(script) << "#!/bin/sh\n"
                           "(sleep 1; mkdir -p \"$HOME/written-late\") &\n"
                           "trap 'exit 0' TERM\n"
                           "while :; do sleep 0.05; done\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

TEST(PageProfiles, ABrowserThatEndsTakesItsHelpersAndItsProfileWithIt) {
  TestSupport::TemporaryFolder folder;
  const fs::path profiles = folder / "profiles";
  fs::create_directories(profiles);
  Platform::ChromiumBrowser::Options options;
  options.program = browserWithALingeringHelper(folder.path());
  options.profiles = profiles;
  auto launched = Platform::ChromiumBrowser::launch(options, {[](auto&&) {}, [](auto&&) {}});
  ASSERT_TRUE(launched) << launched.error().sentence;
  const fs::path profile = (*launched)->profile();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the helper has started
  launched->reset();
  EXPECT_FALSE(fs::exists(profile));
  // Long after the helper would have written: nothing came back.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(fs::exists(profile)) << "a helper the browser started wrote into its profile";
  EXPECT_TRUE(fs::is_empty(profiles));
}

// A launch clears what a Tessary that has gone left behind, before it makes its own.
TEST(PageProfiles, ALaunchRemovesTheLeftoversFirst) {
  TestSupport::TemporaryFolder folder;
  const fs::path leftover = folder / ("tessary-page-" + std::to_string(goneProcess()) + "-Xy12Zq");
  makeFolder(leftover);
  Platform::ChromiumBrowser::Options options;
  options.program = browserWithALingeringHelper(folder.path());
  options.profiles = folder.path();
  auto launched = Platform::ChromiumBrowser::launch(options, {[](auto&&) {}, [](auto&&) {}});
  ASSERT_TRUE(launched) << launched.error().sentence;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists((*launched)->profile()));
}

}  // namespace
