/*
 * Checks listing files of one extension by age, pruning a folder to its newest groups, and joining
 * words into an English list. The folder tests create files with set modification times, so the
 * order does not hang on how fast the test runs. Pruning is tried file by file and with `runOf`,
 * which puts a rolled log and its current log into one group.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/Files.h"
#include "SupportKit/Words.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
namespace Files = SupportKit::Files;

// Keeps the order of the paths, which the listing test checks.
std::vector<std::string> names(const std::vector<fs::path>& paths) {
  std::vector<std::string> result;
  for (const fs::path& path : paths) result.push_back(path.filename().string());
  return result;
}

// A set, because a directory is read in no particular order.
std::set<std::string> contents(const fs::path& folder) {
  std::set<std::string> result;
  for (const auto& entry : fs::directory_iterator(folder)) {
    result.insert(entry.path().filename().string());
  }
  return result;
}

// Groups a run's rolled file with its current file, as the service log does.
std::string runOf(const fs::path& file) {
  std::string name = file.filename().string();
  const std::string rolled = ".1.log";
  // "A.1.log" becomes "A.log", the same key its current file gives, so the two are kept or removed
  // together. A file named just ".1.log" has nothing before the ending and keeps its name.
  if (name.size() > rolled.size() && name.ends_with(rolled)) {
    name.replace(name.size() - rolled.size(), rolled.size(), ".log");
  }
  return name;
}

TEST(Files, NewestFirstListsOneExtensionByAge) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeFile(folder / "a.log", "", seconds(10));
  TestSupport::writeFile(folder / "b.log", "", seconds(30));
  TestSupport::writeFile(folder / "b.1.log", "", seconds(20));
  TestSupport::writeFile(folder / "c.txt", "", seconds(40));
  // This file and the next one are the newest of all, yet must not be listed: the extension is
  // matched by case, and a file called "log" has no extension.
  TestSupport::writeFile(folder / "d.LOG", "", seconds(50));
  TestSupport::writeFile(folder / "log", "", seconds(50));
  // A folder whose name ends in the extension is listed too, at its place by age between b.log and
  // b.1.log.
  fs::create_directory(folder / "e.log");
  TestSupport::setModified(folder / "e.log", seconds(25));
  fs::create_symlink(folder / "missing", folder / "x.log");  // its date cannot be read

  EXPECT_EQ(names(Files::newestFirst(folder.path(), "log")),
            (std::vector<std::string>{"b.log", "e.log", "b.1.log", "a.log", "x.log"}));
  EXPECT_EQ(names(Files::newestFirst(folder.path(), "txt")), std::vector<std::string>{"c.txt"});
  EXPECT_TRUE(Files::newestFirst(folder / "nowhere", "log").empty());
  // A date that cannot be read counts as the earliest possible time, which is why x.log comes last
  // in the list above.
  EXPECT_EQ(Files::modified(folder / "x.log"), fs::file_time_type::min());
}

TEST(Files, PruneKeepsTheNewestGroups) {
  struct Case {
    std::size_t keep;
    bool byRun;
    std::set<std::string> left;
  };
  // The number to keep counts groups. Without a grouping function a file is a group by itself, so
  // keeping 2 leaves A.log and B.log; by run, the same 2 leaves four files. Keeping 0 clears the
  // logs, but notes.txt has another extension and stays.
  const std::vector<Case> cases = {
      {0, false, {"notes.txt"}},
      {2, false, {"A.log", "B.log", "notes.txt"}},
      {2, true, {"A.log", "A.1.log", "B.log", "B.1.log", "notes.txt"}},
      {3, true, {"A.log", "A.1.log", "B.log", "B.1.log", "C.log", "C.1.log", "notes.txt"}},
  };
  for (const Case& each : cases) {
    TestSupport::TemporaryFolder folder;
    // Newest first: the current files of A, B and C, then their rolled files.
    TestSupport::writeFile(folder / "A.log", "", seconds(60));
    TestSupport::writeFile(folder / "B.log", "", seconds(50));
    TestSupport::writeFile(folder / "C.log", "", seconds(40));
    TestSupport::writeFile(folder / "A.1.log", "", seconds(30));
    TestSupport::writeFile(folder / "B.1.log", "", seconds(20));
    TestSupport::writeFile(folder / "C.1.log", "", seconds(10));
    TestSupport::writeFile(folder / "notes.txt", "", seconds(0));
    if (each.byRun) {
      Files::prune(folder.path(), "log", each.keep, runOf);
    } else {
      Files::prune(folder.path(), "log", each.keep);
    }
    EXPECT_EQ(contents(folder.path()), each.left) << "keep " << each.keep;
  }
}

TEST(Files, AnUndatedEntryStaysOnlyWithAKeptGroup) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeFile(folder / "A.log", "", seconds(20));
  TestSupport::writeFile(folder / "B.log", "", seconds(10));
  // Both links point at nothing and so have no readable date. A.1.log belongs to the run of A.log,
  // which is dated and kept, so it stays. C.log is a group by itself, comes after A and B, and is
  // removed when two are kept.
  fs::create_symlink(folder / "missing", folder / "A.1.log");
  fs::create_symlink(folder / "missing", folder / "C.log");
  Files::prune(folder.path(), "log", 2, runOf);
  EXPECT_EQ(contents(folder.path()), (std::set<std::string>{"A.log", "A.1.log", "B.log"}));

  // Pruning a missing folder does nothing and does not create it.
  Files::prune(folder / "nowhere", "log", 0);
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST(Words, JoinsAnEnglishList) {
  using SupportKit::Words::list;
  // An empty list gives empty text and a single word stands alone. From two words on, "and" joins
  // the last one, with no comma before it.
  EXPECT_EQ(list({}), "");
  EXPECT_EQ(list({"A"}), "A");
  EXPECT_EQ(list({"A", "B"}), "A and B");
  EXPECT_EQ(list({"A", "B", "C"}), "A, B and C");
  EXPECT_EQ(list({"Camera 1", "Screen", "Organ mic", "Web page"}),
            "Camera 1, Screen, Organ mic and Web page");
}

}  // namespace
