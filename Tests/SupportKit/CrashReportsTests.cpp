/*
 * Checks how crash payloads become files in a folder and are passed on to a callback. Payloads
 * arrive either directly through `didReceive` or from a `CrashDiagnostics` source that collects a
 * record file. `names` then lists the stored reports newest first, which the tests use to see what
 * was written and what was pruned. File times are set by hand where the order counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/CrashReports.h"

namespace {

namespace fs = std::filesystem;
using Platform::Date;
using Platform::DiagnosticPayload;
using SupportKit::CrashReports;

// 2024-01-07 10:15:00 UTC.
const Date january7{726'315'300};

std::vector<fs::path> reportsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const std::string& name : CrashReports::names(folder)) files.push_back(folder / name);
  return files;
}

TEST(CrashReports, StoresEachPayloadUnderItsEndTimeInUtc) {
  // Los Angeles is eight hours behind UTC in January, so a name made from local time would read
  // 021500 instead of 101500. `tzset` makes the C library take up the changed variable.
  setenv("TZ", "America/Los_Angeles", 1);
  tzset();
  TestSupport::TemporaryFolder folder;
  Platform::CrashDiagnostics source;
  CrashReports reports(folder / "Crashes", 5, {}, source);
  // The fraction of 0.75 seconds is dropped, so both payloads get the same date and time in their
  // names. Only the eight hexadecimal digits keep one file from replacing the other.
  reports.didReceive(
      {{R"({"crashDiagnostics":[]})", january7.advanced(0.75)}, {"{\"second\":true}", january7}});
  const std::vector<fs::path> files = reportsIn(folder / "Crashes");
  ASSERT_EQ(files.size(), 2u);
  const std::regex name(R"(20240107T101500Z-[0-9A-F]{8}\.crash\.json)");
  // A set, because the order of two files written in the same second is not what is tested.
  std::set<std::string> contents;
  for (const fs::path& file : files) {
    EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;
    contents.insert(Platform::readWholeFile(file).value());
  }
  EXPECT_EQ(contents, (std::set<std::string>{R"({"crashDiagnostics":[]})", "{\"second\":true}"}));
  // The time zone belongs to the whole process and would otherwise carry over into later tests.
  unsetenv("TZ");
  tzset();
}

TEST(CrashReports, KeepsTheNewestFiles) {
  TestSupport::TemporaryFolder folder;
  // The old files carry times from 0 to 4 seconds, far older than the report about to be written.
  // With a limit of five, the new report pushes out "old 0" alone.
  for (int i = 0; i < 5; ++i) {
    TestSupport::writeFile(folder / ("old " + std::to_string(i) + ".crash.json"), "{}",
                           std::chrono::seconds(i));
  }
  // A file with another ending neither counts towards the limit nor gets deleted.
  TestSupport::writeFile(folder / "keep.txt", "");
  Platform::CrashDiagnostics source;
  CrashReports reports(folder.path(), 5, {}, source);
  reports.didReceive({{"{}", january7}});
  std::vector<std::string> names = CrashReports::names(folder.path());
  ASSERT_EQ(names.size(), 5u);
  // The new report comes first by its file time; sorted by name in descending order, the "old"
  // files would stand before it.
  EXPECT_TRUE(names[0].starts_with("20240107T101500Z-"));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
            (std::vector<std::string>{"old 4.crash.json", "old 3.crash.json", "old 2.crash.json",
                                      "old 1.crash.json"}));
  EXPECT_TRUE(fs::exists(folder / "keep.txt"));
  // A missing folder gives an empty list, not an error.
  EXPECT_TRUE(CrashReports::names(folder / "missing").empty());
}

TEST(CrashReports, PassesEachPayloadOnAfterItsFileIsWritten) {
  TestSupport::TemporaryFolder folder;
  std::vector<std::string> received;
  Platform::CrashDiagnostics source;
  // Neither of the two folders exists yet, so storing the first report has to create both.
  CrashReports reports(
      folder / "new" / "Crashes", 5,
      [&](const std::string& json) {
        // At the first call one file must exist, at the second two, at the third three. This shows
        // that a payload's file is written just before its own callback, not after it and not all
        // files in advance.
        EXPECT_EQ(CrashReports::names(folder / "new" / "Crashes").size(), received.size() + 1);
        received.push_back(json);
      },
      source);
  reports.didReceive({{"{\"n\":1}", january7}, {"{\"n\":2}", january7}, {"{\"n\":3}", january7}});
  EXPECT_EQ(received, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
}

TEST(CrashReports, AFolderThatCannotBeWrittenStillPassesThePayloadOn) {
  TestSupport::TemporaryFolder folder;
  // A plain file stands where a parent folder is needed, so the reports folder cannot be created
  // whatever the user's rights are. The callback must get the payload all the same.
  TestSupport::writeFile(folder / "occupied", "");
  std::vector<std::string> received;
  Platform::CrashDiagnostics source;
  CrashReports reports(
      folder / "occupied" / "Crashes", 5,
      [&](const std::string& json) { received.push_back(json); }, source);
  reports.didReceive({{"{}", january7}});
  EXPECT_EQ(received, std::vector<std::string>{"{}"});
}

// A record as the crash recorder leaves it, cut to what the payload needs.
void leaveRecord(const fs::path& file, int signal) {
  // The time is `january7` in Unix seconds: 726,315,300 plus the 978,307,200 seconds between 1970
  // and 2001.
  TestSupport::writeFile(file, "tessary crash record 1\nversion 2.0\nsignal " +
                                   std::to_string(signal) +
                                   "\ncode 0\nseconds 1704622500\nnanoseconds 0\n");
}

TEST(CrashReports, ReceivesWhatTheSourceCollectsBeforeAndAfterSubscribing) {
  TestSupport::TemporaryFolder folder;
  Platform::CrashDiagnostics source;
  leaveRecord(folder / "record", 11);
  // Collected before there is a subscriber: the record file goes at once, while its payload waits
  // in the source.
  source.collect(folder / "record");
  EXPECT_FALSE(fs::exists(folder / "record"));

  std::vector<std::string> received;
  {
    CrashReports reports(
        folder / "Crashes", 5, [&](const std::string& json) { received.push_back(json); }, source);
    // The waiting payload was delivered during construction, without a further call.
    EXPECT_EQ(received.size(), 1u);
    leaveRecord(folder / "record", 6);
    // With a subscriber in place, the payload has arrived by the time `collect` returns.
    source.collect(folder / "record");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NE(received[1].find("Abort trap"), std::string::npos) << received[1];
  }
  // The reports object is gone, and its subscription with it. Another crash must reach neither the
  // callback nor the folder, so both counts stay at two.
  leaveRecord(folder / "record", 4);
  source.collect(folder / "record");
  EXPECT_EQ(received.size(), 2u);
  EXPECT_EQ(CrashReports::names(folder / "Crashes").size(), 2u);

  TestSupport::writeFile(folder / "record", "");  // the recorder's empty file: no crash
  source.collect(folder / "record");
  EXPECT_FALSE(fs::exists(folder / "record"));
}

}  // namespace
