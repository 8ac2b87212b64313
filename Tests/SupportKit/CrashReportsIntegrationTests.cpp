/*
 * Follows a real crash from the dying process to the stored report. A forked child installs the
 * recorder and dies of a signal; the parent then plays the next start, collecting the record and
 * letting `CrashReports` store the payload and pass it on. The checks cover the files left in the
 * folder, the payload's metadata and the call stack, which must lead back to this program.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Crash/CrashRecorder.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Json.h"
#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/CrashReports.h"

namespace {

namespace fs = std::filesystem;
using StreamBase::Json;
using SupportKit::CrashReports;

// Kept out of line, so that the failed instruction lies in this test program.
[[gnu::noinline]] void writeThroughABadPointer() {
  // The address lies in the lowest page, which is normally not mapped, so writing there raises
  // SIGSEGV. `volatile` keeps the compiler from reasoning about the address or dropping the write.
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

// Returns for a signal other than these two; the child then leaves with code 3.
[[gnu::noinline]] void crashWith(int signal) {
  if (signal == SIGSEGV) writeThroughABadPointer();
  if (signal == SIGABRT) std::abort();
}

// Runs a child that installs the recorder and dies of the signal; gives how it ended.
int crashingChild(const fs::path& record, int signal) {
  // The crash needs a process of its own, as it would end the test run otherwise. Exit code 2
  // means the recorder could not be installed and 3 that the crash did not happen. `_exit` skips
  // exit handlers and buffers inherited from the parent, and the child does not go on to run
  // tests.
  const pid_t child = fork();
  if (child == 0) {
    if (!Platform::CrashRecorder::install(record, "1.4 (27)")) _exit(2);
    crashWith(signal);
    _exit(3);
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so only that error is tried again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The frames of a payload's crashed thread, followed as the analytics reader does: the first
// root frame, then at every level the first sub-frame.
std::vector<std::string> binariesOf(const Json& payload) {
  std::vector<std::string> names;
  const Json* frame =
      &payload["crashDiagnostics"][0]["callStackTree"]["callStacks"][0]["callStackRootFrames"][0];
  // Checks the offset of every frame on the way and stops at the frame without sub-frames, so the
  // first name belongs to the innermost call.
  while (true) {
    EXPECT_TRUE((*frame)["offsetIntoBinaryTextSegment"].is_number_unsigned());
    names.push_back((*frame)["binaryName"].get<std::string>());
    if ((*frame)["subFrames"].empty()) break;
    frame = &(*frame)["subFrames"][0];
  }
  return names;
}

TEST(CrashReports, ACrashedRunLeavesAReportForTheNextStart) {
  struct Case {
    int signal;
    int exceptionType;
    std::string reason;
  };
  for (const Case& each :
       std::vector<Case>{{SIGSEGV, 1, "Namespace SIGNAL, Code 11 Segmentation fault: 11"},
                         {SIGABRT, 10, "Namespace SIGNAL, Code 6 Abort trap: 6"}}) {
    TestSupport::TemporaryFolder folder;
    const fs::path record = folder / "crash record";
    const int status = crashingChild(record, each.signal);
    // The recorder must let the signal take its course after it has done its work. A normal exit
    // shows here as a failure with the raw status.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), each.signal);

    // The next start.
    fs::create_directories(folder / "Crashes");
    // Five older reports fill the folder to its limit, with file times from 0 to 4 seconds. The
    // new report makes six, and the one numbered 0 has to go.
    for (int i = 0; i < 5; ++i) {
      TestSupport::writeFile(folder / "Crashes" /
                                 ("20240101T00000" + std::to_string(i) + "Z-0000000" +
                                  std::to_string(i) + ".crash.json"),
                             "{}", std::chrono::seconds(i));
    }
    Platform::CrashDiagnostics source;
    // Nobody is subscribed yet, so the source keeps the payload until `reports` is constructed
    // below.
    source.collect(record);
    std::vector<std::string> received;
    CrashReports reports(
        folder / "Crashes", 5, [&](const std::string& json) { received.push_back(json); }, source);
    // The record is used up by collecting it; if it stayed, the following start would report the
    // same crash again.
    EXPECT_FALSE(fs::exists(record));

    const std::vector<std::string> names = CrashReports::names(folder / "Crashes");
    ASSERT_EQ(names.size(), 5u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(\d{8}T\d{6}Z-[0-9A-F]{8}\.crash\.json)")))
        << names[0];
    EXPECT_EQ(names[4], "20240101T000001Z-00000001.crash.json");  // the oldest one is gone
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Platform::readWholeFile(folder / "Crashes" / names[0]), received[0]);

    const Json payload = Json::parse(received[0]);
    const Json& meta = payload["crashDiagnostics"][0]["diagnosticMetaData"];
    EXPECT_EQ(meta["signal"], each.signal);
    EXPECT_EQ(meta["exceptionType"], each.exceptionType);
    EXPECT_EQ(meta["terminationReason"], each.reason);
    EXPECT_EQ(meta["appVersion"], "1.4 (27)");
    const std::vector<std::string> binaries = binariesOf(payload);
    const std::string self = program_invocation_short_name;
    ASSERT_FALSE(binaries.empty());
    // Only the bad write happens in this program's own code. `abort` raises its signal inside the
    // C library, so for SIGABRT the program need only appear somewhere further along the stack.
    if (each.signal == SIGSEGV) {
      EXPECT_EQ(binaries.front(), self);  // the failed write itself
    }
    EXPECT_NE(std::find(binaries.begin(), binaries.end(), self), binaries.end());
  }
}

}  // namespace
