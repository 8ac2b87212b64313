/*
 * Runs the file helpers and PosixFileSystem against real files in a temporary folder and checks
 * both results and failures. The faults are real ones, such as a path through an ordinary file, a
 * descriptor open only for reading or the full device of Linux. A failure carries the system's
 * code and a sentence for the step that failed, and the two told functions put both into one pair
 * to compare. Within a test the steps build on each other, so their order matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Files/WriteFully.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::Expected;
using Platform::Failure;

// The failure's code and sentence, for one assertion on both.
std::pair<std::error_condition, std::string> told(const Failure& failure) {
  // A system code is turned into its portable condition here, so that it compares equal to one
  // built from std::errc in the other overload.
  return {failure.code.default_error_condition(), failure.sentence};
}

std::pair<std::error_condition, std::string> told(std::errc code, std::string sentence) {
  return {std::make_error_condition(code), std::move(sentence)};
}

TEST(ReadWholeFile, GivesTheBytesOrTheSystemsReason) {
  TestSupport::TemporaryFolder folder;
  // The length 3 is needed because the literal starts with a null byte, at which a plain C string
  // would end. The 200,003 bytes also take several reads for a reader with a buffer of 64 KiB.
  const std::string bytes = std::string("\0\xff\n", 3) + std::string(200'000, 'x');
  std::ofstream(folder / "file", std::ios::binary) << bytes;
  EXPECT_EQ(Platform::readWholeFile(folder / "file"), bytes);

  const Expected<std::string> missing = Platform::readWholeFile(folder / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(told(missing.error()),
            told(std::errc::no_such_file_or_directory, "The file could not be opened."));

  // A folder opens, but cannot be read.
  const Expected<std::string> folderItself = Platform::readWholeFile(folder.path());
  ASSERT_FALSE(folderItself);
  EXPECT_EQ(told(folderItself.error()),
            told(std::errc::is_a_directory, "The file could not be read."));
}

TEST(WriteFully, WritesEveryByteOrSaysHowFarItGot) {
  TestSupport::TemporaryFolder folder;
  const int file = ::open((folder / "file").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(file, 0);
  std::size_t written = 0;
  EXPECT_TRUE(Platform::writeFully(file, "every byte", &written));
  EXPECT_EQ(written, 10u);
  ::close(file);
  EXPECT_EQ(Platform::readWholeFile(folder / "file"), "every byte");

  // A full device takes nothing.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const Expected<void> noRoom = Platform::writeFully(full, "more", &written);
  ::close(full);
  ASSERT_FALSE(noRoom);
  EXPECT_EQ(told(noRoom.error()),
            told(std::errc::no_space_on_device, "The file could not be written."));
  // The count was 10 after the first write, so 0 shows that it is set on failure too and not left
  // as it was.
  EXPECT_EQ(written, 0u);

  const int reading = ::open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reading, 0);
  // The descriptor is valid but open only for reading, for which write gives EBADF. The call also
  // shows that the count may be left out.
  const Expected<void> readOnly = Platform::writeFully(reading, "more");
  ::close(reading);
  ASSERT_FALSE(readOnly);
  EXPECT_EQ(readOnly.error().code, std::errc::bad_file_descriptor);
  // This variant returns the number of bytes written and leaves the reason in errno, which has to
  // be read before another call can change it.
  EXPECT_EQ(Platform::writeFullySignalSafe(-1, "more"), 0u);
  EXPECT_EQ(errno, EBADF);
}

TEST(PosixFileSystem, EachStepGivesTheSystemsReason) {
  TestSupport::TemporaryFolder folder;
  Platform::PosixFileSystem& files = Platform::PosixFileSystem::shared();
  std::ofstream(folder / "ordinary") << "a file, not a folder";

  // A folder cannot be made below an ordinary file, so the system answers ENOTDIR.
  const Expected<void> folderInFile = files.createFolders(folder / "ordinary" / "inside");
  ASSERT_FALSE(folderInFile);
  EXPECT_EQ(told(folderInFile.error()),
            told(std::errc::not_a_directory, "The folder could not be made."));
  EXPECT_TRUE(files.createFolders(folder / "a" / "b"));
  EXPECT_TRUE(files.createFolders(folder / "a" / "b"));  // there already: fine

  const Expected<int> missing = files.open(folder / "missing", O_RDONLY | O_CLOEXEC, 0);
  ASSERT_FALSE(missing);
  EXPECT_EQ(told(missing.error()),
            told(std::errc::no_such_file_or_directory, "The file could not be opened."));

  // Being open only for reading makes the write below fail, while flushing and closing the same
  // descriptor still work.
  const Expected<int> opened = files.open(folder / "ordinary", O_RDONLY | O_CLOEXEC, 0);
  ASSERT_TRUE(opened);
  const Expected<std::size_t> readOnly = files.write(*opened, "x", 1);
  ASSERT_FALSE(readOnly);
  EXPECT_EQ(told(readOnly.error()),
            told(std::errc::bad_file_descriptor, "The file could not be written."));
  EXPECT_TRUE(files.flush(*opened));
  EXPECT_TRUE(files.close(*opened));
  // No open returns -1, so this must fail. The number just closed would be a poor choice, because
  // the system may already have given it to another file.
  const Expected<void> closedTwice = files.close(-1);
  ASSERT_FALSE(closedTwice);
  EXPECT_EQ(told(closedTwice.error()),
            told(std::errc::bad_file_descriptor, "The file could not be closed."));
  const Expected<void> flushClosed = files.flush(-1);
  ASSERT_FALSE(flushClosed);
  EXPECT_EQ(told(flushClosed.error()),
            told(std::errc::bad_file_descriptor, "The file could not be flushed to storage."));

  const Expected<void> renamed = files.rename(folder / "missing", folder / "elsewhere");
  ASSERT_FALSE(renamed);
  EXPECT_EQ(told(renamed.error()),
            told(std::errc::no_such_file_or_directory, "The file could not be renamed."));
  const Expected<void> removed = files.remove(folder / "missing");
  ASSERT_FALSE(removed);
  EXPECT_EQ(told(removed.error()),
            told(std::errc::no_such_file_or_directory, "The file could not be removed."));
  // Removing the new name succeeds only if the rename before it really moved the file.
  EXPECT_TRUE(files.rename(folder / "ordinary", folder / "renamed"));
  EXPECT_TRUE(files.remove(folder / "renamed"));
  EXPECT_FALSE(fs::exists(folder / "renamed"));
}

TEST(PosixFileSystem, ReadsAWholeFileOnlyUpToItsCap) {
  TestSupport::TemporaryFolder folder;
  Platform::PosixFileSystem& files = Platform::PosixFileSystem::shared();
  const std::string bytes = std::string("\0\xff\n", 3) + std::string(200'000, 'x');
  std::ofstream(folder / "file", std::ios::binary) << bytes;
  std::ofstream(folder / "empty", std::ios::binary);

  // The cap is inclusive: a file of exactly that many bytes is still read.
  EXPECT_EQ(files.readWholeFile(folder / "file", bytes.size()), bytes);
  // With the largest cap, a reader that asks for one byte more to notice an overlong file would
  // wrap round to 0. The whole file must come back all the same.
  EXPECT_EQ(files.readWholeFile(folder / "file", SIZE_MAX), bytes);
  EXPECT_EQ(files.readWholeFile(folder / "empty", 0), "");
  // The caps are nothing at all, one byte short (200,002) and a round size well inside the file.
  // In each case the answer is a failure and not the first part of the contents.
  for (const std::size_t cap : {std::size_t{0}, bytes.size() - 1, std::size_t{65536}}) {
    const Expected<std::string> tooLarge = files.readWholeFile(folder / "file", cap);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(told(tooLarge.error()),
              told(std::errc::file_too_large, "The file is too large to read."));
  }
  const Expected<std::string> missing = files.readWholeFile(folder / "missing", 10);
  ASSERT_FALSE(missing);
  EXPECT_EQ(told(missing.error()),
            told(std::errc::no_such_file_or_directory, "The file could not be opened."));
}

TEST(PosixFileSystem, ListsAFolderAndTellsWhatExists) {
  TestSupport::TemporaryFolder folder;
  Platform::PosixFileSystem& files = Platform::PosixFileSystem::shared();
  std::ofstream(folder / "a.json") << "a";
  fs::create_directory(folder / "inner");
  // The target is never made, so the link exists while what it points to does not.
  fs::create_symlink(folder / "nowhere", folder / "dangling");

  Expected<std::vector<std::string>> names = files.listFolder(folder.path());
  ASSERT_TRUE(names);
  // The system lists a folder in no fixed order, so the names are sorted before they are compared.
  // The entries for the folder itself and its parent must not be among them.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"a.json", "dangling", "inner"}));
  // An empty folder gives an empty list, which is not a failure.
  EXPECT_EQ(files.listFolder(folder / "inner"), std::vector<std::string>{});
  const Expected<std::vector<std::string>> missing = files.listFolder(folder / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(told(missing.error()),
            told(std::errc::no_such_file_or_directory, "The folder could not be listed."));
  EXPECT_FALSE(files.listFolder(folder / "a.json"));

  EXPECT_TRUE(files.exists(folder / "a.json"));
  EXPECT_TRUE(files.exists(folder / "inner"));
  // The link itself takes up the name, even though following it leads nowhere;
  // std::filesystem::exists would say false here.
  EXPECT_TRUE(files.exists(folder / "dangling"));
  EXPECT_FALSE(files.exists(folder / "missing"));
  // A name that cannot be looked up is never taken for free: it may well be someone's.
  fs::create_symlink("loop", folder / "loop");
  // The lookup fails here with ELOOP and below with ENAMETOOLONG. Neither says that the name is
  // free, so both count as existing, unlike the plain missing name above.
  EXPECT_TRUE(files.exists(folder / "loop" / "name"));           // too many links
  EXPECT_TRUE(files.exists(folder / std::string(300, 'n')));     // longer than a name may be
}

TEST(PosixFileSystem, MovesWithoutEverReplacing) {
  TestSupport::TemporaryFolder folder;
  Platform::PosixFileSystem& files = Platform::PosixFileSystem::shared();
  std::ofstream(folder / "first") << "first";
  std::ofstream(folder / "second") << "second";

  // An ordinary rename would silently replace the second file, so the contents of both are checked
  // after the refusal.
  const Expected<void> taken = files.moveWithoutReplacing(folder / "first", folder / "second");
  ASSERT_FALSE(taken);
  EXPECT_EQ(told(taken.error()), told(std::errc::file_exists, "The file could not be moved."));
  EXPECT_EQ(Platform::readWholeFile(folder / "first"), "first");
  EXPECT_EQ(Platform::readWholeFile(folder / "second"), "second");

  EXPECT_TRUE(files.moveWithoutReplacing(folder / "first", folder / "third"));
  EXPECT_FALSE(fs::exists(folder / "first"));
  EXPECT_EQ(Platform::readWholeFile(folder / "third"), "first");
  // The move above took the first file away, so now the source is missing while the target name is
  // free.
  const Expected<void> missing = files.moveWithoutReplacing(folder / "first", folder / "fourth");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
}

}  // namespace
