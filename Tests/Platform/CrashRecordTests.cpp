/*
 * Turns the text of a crash record into resolved stack frames, a signal description and a JSON
 * payload, and checks each result. The head constant carries the header and the raw frame
 * addresses, while maps carries the memory map that gives those addresses a binary name and an
 * offset. Tests join the two for a complete record or cut head short for a partial one. The last
 * test leaves parsing aside and checks how installing the recorder fails.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Crash/CrashRecord.h"
#include "Platform/Crash/CrashRecorder.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::CrashRecord;
using Frame = CrashRecord::Frame;

// Each binary has a read-only range at file offset 0 followed by an executable one, and the gap in
// memory equals the gap in the file. Offsets can therefore be worked out by hand: 0x7f0000029d90
// is 0x1d90 past the start of the second libc range, and adding that range's file offset 0x28000
// gives 0x29d90.
const std::string maps =
    "maps\n"
    "55d000000000-55d000001000 r--p 00000000 08:01 100 /opt/tessary/bin/QovVovividir\n"
    "55d000001000-55d000009000 r-xp 00001000 08:01 100 /opt/tessary/bin/QovVovividir\n"
    "7f0000000000-7f0000028000 r--p 00000000 08:01 200 /usr/lib/x86_64-linux-gnu/libc.so.6\n"
    "7f0000028000-7f00001bd000 r-xp 00028000 08:01 200 /usr/lib/x86_64-linux-gnu/libc.so.6\n"
    "7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0 [stack]\n"
    "7ffd00100000-7ffd00102000 r-xp 00000000 00:00 0 [vdso]\n";

// The pc line repeats the address of the third frame, which marks where the failed code's own
// stack begins. The text ends in a newline so that maps can be appended directly.
const std::string head =
    "tessary crash record 1\nversion 1.4 (27)\nsignal 11\ncode 1\naddress 0x10\n"
    "seconds 1704622500\nnanoseconds 250000000\npc 0x55d000001a2b\n"
    // the recorder's own frame, the signal trampoline, then the failed frame and its callers
    "frame 0x55d000002000\nframe 0x7f0000042520\nframe 0x55d000001a2b\nframe 0x55d000003100\n"
    "frame 0x7f0000029d90\nframe 0x12345\n";

TEST(CrashRecord, ResolvesTheCrashedStackAgainstTheMemoryMap) {
  const auto record = CrashRecord::parse(head + maps);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->appVersion, "1.4 (27)");
  EXPECT_EQ(record->signal, SIGSEGV);
  EXPECT_EQ(record->code, 1);
  // The nanoseconds are added to the seconds as a fraction: 250000000 ns is the .25 here.
  EXPECT_EQ(record->time, Platform::Date::fromUnixSeconds(1704622500.25));
  // The two frames ahead of the pc are dropped, so four of the six remain. Address 0x12345 lies in
  // no mapped range, so it is kept under the name "?" with the address itself as its offset.
  EXPECT_EQ(record->frames, (std::vector<Frame>{{"QovVovividir", 0x1a2b, 0x55d000001a2b},
                                                {"QovVovividir", 0x3100, 0x55d000003100},
                                                {"libc.so.6", 0x29d90, 0x7f0000029d90},
                                                {"?", 0x12345, 0x12345}}));
}

TEST(CrashRecord, ARecordCutShortKeepsWhatItHolds) {
  // The cut falls just after the pc's frame, and the added last line is an address broken off
  // without its newline. That half address must not turn up as a frame. With no memory map either,
  // the one whole frame stays unresolved.
  const std::string cut = head.substr(0, head.find("frame 0x55d000003100")) + "frame 0x7f00";
  const auto record = CrashRecord::parse(cut);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->frames, (std::vector<Frame>{{"?", 0x55d000001a2b, 0x55d000001a2b}}));

  // A record needs both its first line and a signal: the second text breaks off inside the signal
  // line, and the third has a signal under the wrong first line.
  EXPECT_FALSE(CrashRecord::parse("").has_value());
  EXPECT_FALSE(CrashRecord::parse("tessary crash record 1\nversion 1.0\nsig").has_value());
  EXPECT_FALSE(CrashRecord::parse("something else\nsignal 11\n").has_value());
}

TEST(CrashRecord, NamesTheSignalAndItsExceptionKind) {
  struct Case {
    int signal;
    std::optional<int> exceptionType;
    std::string reason;
  };
  // The exception types follow Mach's numbering, while the codes in the text are Linux signal
  // numbers. The two are unrelated: 10 is the type given for SIGABRT but the signal number of
  // SIGUSR1, which has no type.
  const std::vector<Case> cases = {
      {SIGSEGV, 1, "Namespace SIGNAL, Code 11 Segmentation fault: 11"},
      {SIGBUS, 1, "Namespace SIGNAL, Code 7 Bus error: 7"},
      {SIGILL, 2, "Namespace SIGNAL, Code 4 Illegal instruction: 4"},
      {SIGFPE, 3, "Namespace SIGNAL, Code 8 Floating point exception: 8"},
      {SIGTRAP, 6, "Namespace SIGNAL, Code 5 Trace/BPT trap: 5"},
      {SIGABRT, 10, "Namespace SIGNAL, Code 6 Abort trap: 6"},
      {SIGUSR1, std::nullopt, "Namespace SIGNAL, Code 10 Signal: 10"},
  };
  for (const Case& each : cases) {
    CrashRecord record;
    record.signal = each.signal;
    EXPECT_EQ(record.exceptionType(), each.exceptionType) << each.signal;
    EXPECT_EQ(record.terminationReason(), each.reason);
  }
}

TEST(CrashRecord, BecomesAPayloadWithOneCrashDiagnostic) {
  const auto payload = CrashRecord::parse(head + maps)->payload();
  EXPECT_EQ(payload.timeStampEnd, Platform::Date::fromUnixSeconds(1704622500.25));
  const nlohmann::json json = nlohmann::json::parse(payload.json);
  // The text is in UTC and whole seconds, so the quarter second is dropped here although
  // timeStampEnd keeps it.
  EXPECT_EQ(json["timeStampEnd"], "2024-01-07 10:15:00");
  ASSERT_EQ(json["crashDiagnostics"].size(), 1u);
  const nlohmann::json& crash = json["crashDiagnostics"][0];
  EXPECT_EQ(crash["diagnosticMetaData"],
            nlohmann::json::parse(R"j({"appVersion":"1.4 (27)","platformArchitecture":"x86_64",
              "exceptionType":1,"exceptionCode":1,"signal":11,
              "terminationReason":"Namespace SIGNAL, Code 11 Segmentation fault: 11"})j"));
  const nlohmann::json& stack = crash["callStackTree"]["callStacks"][0];
  EXPECT_EQ(stack["threadAttributed"], true);
  // Each frame's caller is its first sub-frame.
  std::vector<std::string> walked;
  const nlohmann::json* frame = &stack["callStackRootFrames"][0];
  // The walk ends at an empty subFrames, so the outermost caller must carry that key too:
  // operator[] on a const json object requires the key to exist.
  while (true) {
    walked.push_back((*frame)["binaryName"].get<std::string>() + "+" +
                     std::to_string((*frame)["offsetIntoBinaryTextSegment"].get<std::uint64_t>()));
    if ((*frame)["subFrames"].empty()) break;
    frame = &(*frame)["subFrames"][0];
  }
  // Offsets are decimal in the payload: 0x1a2b is 6699, 0x3100 is 12544, 0x29d90 is 171408 and
  // 0x12345 is 74565.
  EXPECT_EQ(walked, (std::vector<std::string>{"QovVovividir+6699", "QovVovividir+12544",
                                              "libc.so.6+171408", "?+74565"}));
}

TEST(CrashRecord, ADamagedTimeOrCodeIsReadAsUnreadable) {
  // Numbers the recorder cannot have written, in a record damaged on disk.
  const auto record = CrashRecord::parse(
      "tessary crash record 1\nversion 2.0 (3)\nsignal 6\ncode -9223372036854775808\n"
      "seconds 17046225000042520520\nnanoseconds 0\nframe 0x12345\n");
  ASSERT_TRUE(record.has_value());
  // The code is the lowest 64-bit integer, far outside an int, and is read as 0 rather than
  // truncated.
  EXPECT_EQ(record->code, 0);
  // The seconds exceed the largest signed 64-bit integer, about 9.22e18, so the time falls back to
  // the Unix epoch. The rest of the record is still used.
  EXPECT_EQ(record->time, Platform::Date::fromUnixSeconds(0));
  EXPECT_NE(record->payload().json.find("1970-01-01 00:00:00"), std::string::npos);
}

TEST(CrashRecorder, InstallsNothingWhenItsFileCannotBeOpened) {
  TestSupport::TemporaryFolder folder;
  // The folder "missing" is never created, so opening a file inside it fails with ENOENT even if
  // the file itself could be created.
  const auto installed = Platform::CrashRecorder::install(folder / "missing" / "record", "1.4");
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().code, std::errc::no_such_file_or_directory);
  EXPECT_EQ(installed.error().sentence, "The crash record file could not be opened.");
}

}  // namespace
