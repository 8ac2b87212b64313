/*
 * Checks that Logger passes messages through its filter and that the sinks write the expected text
 * to standard error. Logger output is read back as records from a LogCapture. The sinks are called
 * directly inside standardErrorOf(), which points the process's standard error at a temporary file
 * while a callback runs and then puts it back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Log/JournalSink.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/StandardErrorSink.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::LogLevel;
using Platform::LogRecord;

// A filter whose effect is easy to see: "started" becomes "STARTED", so a message that went round
// it would differ in the comparison.
std::string shouted(std::string_view text) {
  std::string copy(text);
  // toupper() is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the step through unsigned char.
  for (char& c : copy) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return copy;
}

// What the code under test writes to standard error while `write` runs.
template <class Write>
std::string standardErrorOf(Write write) {
  TestSupport::TemporaryFolder folder;
  const std::string path = (folder / "stderr").string();
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Keeps the real standard error open under a second descriptor; dup2() closes the old target, so
  // nothing could be restored without this copy.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(file, STDERR_FILENO);
  write();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(file);
  // Opened afresh, because reading has to start at the beginning while the descriptor used for
  // writing stands at the end.
  std::ifstream in(path);
  std::stringstream text;
  // When nothing was written this only sets the stream's fail bit, and str() still gives an empty
  // string.
  text << in.rdbuf();
  return text.str();
}

TEST(Logger, EveryMessagePassesItsFilter) {
  TestSupport::LogCapture capture;
  const Platform::Logger logger("com.example.app", "RenderKit", &shouted);
  logger.notice("started");
  logger.error("lost frame");
  logger.log(LogLevel::fault, "gone");
  EXPECT_EQ(capture.records(),
            (std::vector<LogRecord>{{"com.example.app", "RenderKit", LogLevel::notice, "STARTED"},
                                    {"com.example.app", "RenderKit", LogLevel::error, "LOST FRAME"},
                                    {"com.example.app", "RenderKit", LogLevel::fault, "GONE"}}));
}

TEST(LoggerDeathTest, NeedsAFilter) {
  // The constructor runs in a child process, and the text is matched against what that child
  // writes to standard error before it dies.
  EXPECT_DEATH(Platform::Logger("s", "c", nullptr), "a logger filters every message");
}

TEST(StandardErrorSink, WritesOneLinePerRecord) {
  Platform::StandardErrorSink sink;
  const std::string written = standardErrorOf([&] {
    sink.write({"com.example.app", "SoundKit", LogLevel::info, "levels set"});
    // An empty message still gives a full line, with the blank after the colon kept.
    sink.write({"com.example.app", "Studio", LogLevel::debug, ""});
  });
  EXPECT_EQ(written,
            "[com.example.app:SoundKit] info: levels set\n[com.example.app:Studio] debug: \n");
}

TEST(JournalSink, FallsBackToStandardErrorWithoutAJournal) {
  // The fallback only shows where no journal runs, so the test is skipped elsewhere.
  if (Platform::JournalSink::isRunning()) GTEST_SKIP() << "a journal runs on this machine";
  Platform::JournalSink sink;
  const std::string written = standardErrorOf([&] {
    sink.write({"com.example.app", "InputKit", LogLevel::error, "x"});
  });
  EXPECT_EQ(written, "[com.example.app:InputKit] error: x\n");
}

}  // namespace
