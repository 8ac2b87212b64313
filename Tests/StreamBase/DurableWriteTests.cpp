/*
 * Checks that a write either replaces a file whole or leaves it as it was, both on the real file
 * system and with FaultyFileSystem failing at a chosen step. The data goes to a temporary file
 * beside the target, which is flushed, closed and renamed over the target, and then the folder is
 * flushed. A reported failure up to the rename must leave the old contents, no temporary file and
 * no open descriptor, while a failed folder flush is passed over. Creating differs in its last
 * move, which refuses an existing target.
 */
#include "StreamBase/DurableWrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Platform/Files/FileError.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::FileError;
using Platform::PosixFileSystem;
using StreamBase::DurableWrite;
using TestSupport::FaultyFileSystem;
using Step = TestSupport::FileStep;

// Keeps a missing file, nullopt, apart from an empty one, which gives "".
std::optional<std::string> contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // For an empty file this insertion sets failbit on text, but str() still returns the empty
  // string that the empty-data case expects.
  text << file.rdbuf();
  return text.str();
}

void put(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the code under test opens it.
  std::ofstream(path, std::ios::binary) << text;
}

class DurableWriteTest : public testing::Test {
 protected:
  TestSupport::TemporaryFolder folder;
  fs::path target = folder / "carry-on journal.json";
  // Spelled out by hand, so that the comparison with temporaryPath below can catch a change of the
  // naming rule.
  fs::path temporary = folder / "carry-on journal.json.new";
};

TEST_F(DurableWriteTest, ReplacesTheTargetWithExactlyTheNewBytes) {
  struct Case {
    std::string name;
    std::optional<std::string> old;
    std::optional<std::string> leftover;  // a temporary file an earlier crash left
    // May hold zero bytes. The last row passes its length, 4, because a plain literal would end at
    // its leading zero.
    std::string data;
  };
  const Case cases[] = {
      {"a new file", std::nullopt, std::nullopt, "{\"a\":1}"},
      {"an old file", "old contents, longer than the new", std::nullopt, "new"},
      {"over a longer leftover", "old", "a much longer leftover of an earlier attempt", "short"},
      {"empty data", "old", std::nullopt, ""},
      {"bytes of every value", std::nullopt, std::nullopt, std::string("\0\xff\n\r", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one folder; without this, a row with no old file would start with the target
    // of the row before.
    fs::remove(target);
    if (c.old) put(target, *c.old);
    if (c.leftover) put(temporary, *c.leftover);
    EXPECT_TRUE(DurableWrite::write(c.data, target));
    EXPECT_EQ(contents(target), c.data);
    EXPECT_FALSE(fs::exists(temporary));
  }
  EXPECT_EQ(DurableWrite::temporaryPath(target), temporary);
}

TEST_F(DurableWriteTest, MakesTheMissingFoldersAndGivesTheFileItsOwnMode) {
  const fs::path deep = folder / "Setups" / "account" / "church" / "scenes.v4.json";
  EXPECT_TRUE(DurableWrite::write("first", deep));
  EXPECT_EQ(contents(deep), "first");
  // The replacement has the temporary file's mode, not the old target's.
  fs::permissions(deep, fs::perms::owner_read | fs::perms::owner_write);
  // The mask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_TRUE(DurableWrite::write("second", deep));
  EXPECT_EQ(contents(deep), "second");
  // The old target was set to 0600. Under a mask of 022 the new file gets 0644, so the old mode
  // was not carried over.
  EXPECT_EQ(static_cast<mode_t>(fs::status(deep).permissions()), 0644 & ~mask);
  EXPECT_FALSE(fs::exists(DurableWrite::temporaryPath(deep)));
}

TEST_F(DurableWriteTest, ReportsTheFileSystemsOwnErrorWhenTheFolderCannotBeMade) {
  put(folder / "ordinary", "a file, not a folder");
  const fs::path inside = folder / "ordinary" / "file.json";
  const Platform::Expected<void> written = DurableWrite::write("data", inside);
  ASSERT_FALSE(written);
  const std::error_code error = written.error().code;
  EXPECT_EQ(error, std::errc::not_a_directory);
  // The system's own code comes through here, unlike the injected failures below, which are
  // reported as fileWriteUnknown.
  EXPECT_NE(error, FileError::fileWriteUnknown);
  EXPECT_EQ(written.error().sentence, "The folder could not be made.");
  EXPECT_EQ(contents(folder / "ordinary"), "a file, not a folder");
  EXPECT_FALSE(fs::exists(DurableWrite::temporaryPath(inside)));
}

TEST_F(DurableWriteTest, AFailingStepLeavesTheOldFileAndNoTemporaryFile) {
  for (const Step step : {Step::open, Step::write, Step::flush, Step::close, Step::rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    put(target, "old");
    FaultyFileSystem files(step);
    const Platform::Expected<void> written = DurableWrite::write("new", target, files);
    ASSERT_FALSE(written);
    const std::error_code error = written.error().code;
    EXPECT_EQ(error, FileError::fileWriteUnknown);
    EXPECT_EQ(error.message(), "The file could not be written.");
    EXPECT_EQ(written.error().sentence, "The file could not be written.");
    EXPECT_EQ(contents(target), "old");
    EXPECT_FALSE(fs::exists(temporary));
    // This holds even when close is the step that fails.
    EXPECT_TRUE(files.openDescriptors.empty());
  }
}

TEST_F(DurableWriteTest, AFailingFolderFlushComesAfterTheReplacementAndIsPassedOver) {
  for (const Step step : {Step::openFolder, Step::flushFolder}) {
    put(target, "old");
    FaultyFileSystem files(step);
    // The rename has already put the new file in place, so reporting a failure would wrongly
    // suggest that the old contents remain.
    EXPECT_TRUE(DurableWrite::write("new", target, files));
    EXPECT_EQ(contents(target), "new");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(files.openDescriptors.empty());
  }
}

TEST_F(DurableWriteTest, RetriesInterruptedAndShortWrites) {
  FaultyFileSystem files(Step::none);
  files.interrupting = true;
  const std::string data = "{\"entry\":\"a journal entry of some length\"}";
  EXPECT_TRUE(DurableWrite::write(data, target, files));
  EXPECT_EQ(contents(target), data);
  // Shows that calls really were interrupted; otherwise the test could pass without a single
  // retry.
  EXPECT_GT(files.interruptions, 10);
}

TEST_F(DurableWriteTest, CreatingMakesANewFileButNeverReplacesOne) {
  EXPECT_TRUE(DurableWrite::create("first", target));
  EXPECT_EQ(contents(target), "first");
  const Platform::Expected<void> again = DurableWrite::create("second", target);
  ASSERT_FALSE(again);
  // A code of its own lets a caller tell a name already taken from a write that failed.
  EXPECT_EQ(again.error().code, std::errc::file_exists);
  EXPECT_EQ(contents(target), "first");
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(DurableWriteTest, CreatingLeavesNoFileWhenAStepFails) {
  for (const Step step :
       {Step::open, Step::write, Step::flush, Step::close, Step::moveWithoutReplacing}) {
    SCOPED_TRACE(static_cast<int>(step));
    FaultyFileSystem files(step);
    const Platform::Expected<void> created = DurableWrite::create("new", target, files);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code, FileError::fileWriteUnknown);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(files.openDescriptors.empty());
  }
}

using DurableWriteDeathTest = DurableWriteTest;

// EXPECT_EXIT runs its block in a child process, so SIGKILL ends the child alone and the parent
// can inspect the files it left. The signal can't be caught, so no cleanup runs and the temporary
// file stays behind.
TEST_F(DurableWriteDeathTest, ACrashBeforeTheRenameLeavesTheOldFileWholeAndTheNextWriteRecovers) {
  put(target, "the old journal");
  const std::string interrupted(100'000, 'n');
  EXPECT_EXIT(
      {
        FaultyFileSystem files(Step::rename);
        files.dying = true;
        (void)DurableWrite::write(interrupted, target, files);
      },
      testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(contents(target), "the old journal");
  // The temporary file was complete and flushed when the process died.
  EXPECT_EQ(contents(temporary), interrupted);
  // The leftover of 100,000 bytes is longer than this text, so none of it may survive under the
  // new data.
  EXPECT_TRUE(DurableWrite::write("the next journal", target));
  EXPECT_EQ(contents(target), "the next journal");
  EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
