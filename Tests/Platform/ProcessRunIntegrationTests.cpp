/*
 * Runs real programs, mostly small shell scripts, through Platform::runProcess and compares what
 * they wrote, how they ended or why they could not start. Most tests go through their cases twice,
 * without an address-space limit and with one, because the limit changes how the program is
 * started. A program that started gives a result even when it was killed; one that could not start
 * gives an error.
 */
#include "Platform/Process/ProcessRun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "Support/ProcessGroups.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::ProcessEnd;
using Platform::ProcessLaunch;
using Reason = ProcessEnd::Reason;
using Stop = ProcessEnd::Stop;

// 1 GiB is meant to be roomy for these scripts, so that both rounds expect the same results.
const std::optional<std::uint64_t> noneAndOneGiB[] = {std::nullopt, std::uint64_t{1} << 30};

// printf repeats its format for each argument, so the brackets show where each one begins and
// ends. A shell in between would have turned `$(echo x)` into `x` and expanded the `*`.
TEST(ProcessRun, ArgumentsReachTheProgramAsTheyAre) {
  const auto run = Platform::runProcess(
      {.executable = "/usr/bin/printf", .arguments = {"[%s]", "a b", "$(echo x)", "*", "'"}});
  ASSERT_TRUE(run) << run.error().sentence;
  EXPECT_EQ(run->output, "[a b][$(echo x)][*][']");
  EXPECT_EQ(run->end, (ProcessEnd{Reason::exited, 0, Stop::none}));
  EXPECT_TRUE(run->end.succeeded());
}

TEST(ProcessRun, TellsHowTheProgramEnded) {
  struct Row {
    const char* script;
    double timeout;
    std::size_t limit;
    const char* output;
    ProcessEnd end;
  };
  // The number in `end` is the exit status after `exited` and the signal after `signalled`. The
  // limit of 10 is inclusive: exactly 10 bytes end normally, while the endless writer is killed
  // and its first 10 bytes are kept.
  const Row rows[] = {
      // Standard error goes nowhere, standard input is empty.
      {"echo hidden >&2; cat; echo shown", 30, 1024, "shown\n", {Reason::exited, 0, Stop::none}},
      {"echo some; exit 7", 30, 1024, "some\n", {Reason::exited, 7, Stop::none}},
      {"echo some; kill -TERM $$", 30, 1024, "some\n", {Reason::signalled, SIGTERM, Stop::none}},
      {"while :; do printf 0123456789abcdef; done",
       30,
       10,
       "0123456789",
       {Reason::signalled, SIGKILL, Stop::outputTooLong}},
      {"printf 0123456789", 30, 10, "0123456789", {Reason::exited, 0, Stop::none}},
      {"sleep 30", 0.2, 1024, "", {Reason::signalled, SIGKILL, Stop::timedOut}},
      // Closing its output does not let a program outrun its time-out.
      {"exec >&-; sleep 30", 0.2, 1024, "", {Reason::signalled, SIGKILL, Stop::timedOut}},
  };
  // A program with a limited address space is started another way, which must keep the rest.
  for (const auto limit : noneAndOneGiB) {
    for (const Row& row : rows) {
      const auto run = Platform::runProcess({.executable = "/bin/sh",
                                             .arguments = {"-c", row.script},
                                             .timeoutSeconds = row.timeout,
                                             .outputLimit = row.limit,
                                             .addressSpaceBytes = limit});
      ASSERT_TRUE(run) << row.script;
      EXPECT_EQ(run->output, row.output) << row.script;
      EXPECT_EQ(run->end, row.end) << row.script;
      // Only exit status 0 with no stop counts as success, so the row that exits with 7 must give
      // false.
      EXPECT_EQ(run->end.succeeded(), (row.end == ProcessEnd{Reason::exited, 0, Stop::none}))
          << row.script;
    }
  }
}

// A stop cancelled while the program runs kills it and what it started, however long its
// time-out; one cancelled before the start lets the program do nothing.
TEST(ProcessRun, ACancelledStopKillsTheProgramWithEveryProcessItStarted) {
  for (const auto limit : noneAndOneGiB) {
    const TestSupport::TemporaryFolder folder;
    const std::filesystem::path group = folder / "group";
    const Platform::Cancellation stop;
    // Cancels once the script has written its process id, so that the background sleep is already
    // running. After about 10 s without the file it cancels anyway, which keeps the run from
    // lasting until the sleeps end.
    std::thread canceller([&] {
      for (int tries = 0; tries < 1000 && !std::filesystem::exists(group); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      stop.cancel();
    });
    // The argument after the script becomes its `$0`, here the path of the group file. The id is
    // written under another name and then renamed, so the canceller never sees the file before it
    // is complete.
    const auto run = Platform::runProcess(
        {.executable = "/bin/sh",
         .arguments = {"-c", "sleep 300 & echo $$ > \"$0.part\"; mv \"$0.part\" \"$0\"; sleep 300",
                       group.string()},
         .timeoutSeconds = 600,
         .addressSpaceBytes = limit,
         .stop = stop});
    // Joined before any assertion that can leave the test, since destroying a thread that is still
    // joinable ends the whole test program.
    canceller.join();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->end, (ProcessEnd{Reason::signalled, SIGKILL, Stop::cancelled}));
    EXPECT_FALSE(run->end.succeeded());
    // The shell's own process id serves as the id of its process group, which must empty out
    // although the shell never waited for the background sleep.
    pid_t leader = 0;
    std::ifstream(group) >> leader;
    ASSERT_GT(leader, 0);
    EXPECT_TRUE(TestSupport::groupEnds(leader)) << "the background sleep went with it";

    // `stop` stays cancelled from the run above, so this run begins with it already cancelled. It
    // still counts as started and reports a kill; the script's one-second sleep comes before the
    // marker is made.
    const std::filesystem::path marker = folder / "marker";
    const auto early =
        Platform::runProcess({.executable = "/bin/sh",
                              .arguments = {"-c", "sleep 1; : > \"$0\"", marker.string()},
                              .addressSpaceBytes = limit,
                              .stop = stop});
    ASSERT_TRUE(early);
    EXPECT_EQ(early->end, (ProcessEnd{Reason::signalled, SIGKILL, Stop::cancelled}));
    EXPECT_FALSE(std::filesystem::exists(marker));
  }
}

// 256 MiB is 262,144 KiB. The soft and the hard limit must both read so, since a program may raise
// its soft limit up to the hard one.
TEST(ProcessRun, TheAddressSpaceLimitHoldsFromTheProgramsStart) {
  const auto run = Platform::runProcess({.executable = "/bin/sh",
                                         .arguments = {"-c", "ulimit -S -v; ulimit -H -v"},
                                         .addressSpaceBytes = std::uint64_t{256} << 20});
  ASSERT_TRUE(run) << run.error().sentence;
  EXPECT_EQ(run->output, "262144\n262144\n");  // in KiB
  EXPECT_TRUE(run->end.succeeded());
  // Past it the program's allocations fail.
  const auto starved = Platform::runProcess(
      {.executable = "/bin/sh",
       .arguments = {"-c", "x=$(head -c 100000000 /dev/zero | tr '\\0' a); echo ${#x}"},
       .addressSpaceBytes = std::uint64_t{64} << 20});
  ASSERT_TRUE(starved) << starved.error().sentence;
  // The shell may fail in more than one way when 64 MiB cannot hold 100,000,000 characters, so
  // only a clean exit with the full count is ruled out.
  EXPECT_FALSE(starved->end.succeeded() && starved->output == "100000000\n") << starved->output;
}

TEST(ProcessRun, GivenVariablesReplaceInheritedOnesAndTheRestPassOn) {
  ::setenv("TESSARY_INHERITED", "kept", 1);
  ::setenv("TESSARY_REPLACED", "before", 1);
  for (const auto& limit : noneAndOneGiB) {
    const auto run = Platform::runProcess(
        {.executable = "/bin/sh",
         .arguments = {"-c", "printf '%s|%s|%s' \"$TESSARY_INHERITED\" \"$TESSARY_REPLACED\" "
                             "\"$TESSARY_ADDED\"; env | grep -c '^TESSARY_REPLACED='"},
         .addressSpaceBytes = limit,
         .environment = {{"TESSARY_REPLACED", "after"}, {"TESSARY_ADDED", "a b=c"}}});
    ASSERT_TRUE(run) << run.error().sentence;
    // printf ends without a newline, so grep's count follows the last value directly: `a b=c` and
    // then `1`. An inherited entry left beside the given one would make the count 2.
    EXPECT_EQ(run->output, "kept|after|a b=c1\n") << "once, with the given value";
  }
  ::unsetenv("TESSARY_INHERITED");
  ::unsetenv("TESSARY_REPLACED");
}

TEST(ProcessRun, ProgramThatCannotStartFails) {
  const TestSupport::TemporaryFolder folder;
  // The contents would make a valid script; only the mode 0644, which lacks execute permission,
  // keeps it from starting.
  const std::string notExecutable = folder / "plain";
  std::ofstream(notExecutable) << "#!/bin/sh\necho hello\n";
  ::chmod(notExecutable.c_str(), 0644);
  const std::pair<std::string, std::errc> rows[] = {
      {folder / "absent", std::errc::no_such_file_or_directory},
      {notExecutable, std::errc::permission_denied},
      // A bare name is not looked up on the path.
      {"sh", std::errc::no_such_file_or_directory},
  };
  for (const auto limit : noneAndOneGiB) {
    for (const auto& [path, error] : rows) {
      const auto run =
          Platform::runProcess({.executable = path, .arguments = {}, .addressSpaceBytes = limit});
      ASSERT_FALSE(run) << path;
      EXPECT_EQ(run.error().code, error) << path;
      EXPECT_NE(run.error().sentence.find(path), std::string::npos) << run.error().sentence;
    }
  }
}

}  // namespace
