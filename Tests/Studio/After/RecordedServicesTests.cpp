/*
 * Checks how file names alone become a list of recorded services. The name tests give text
 * straight to the two parsers, one for recordings, whose stamps are local time, and one for logs,
 * whose stamps are UTC. The scan tests write small files into a temporary folder and check the
 * whole path: names are parsed, parts are gathered into runs, and each run is matched with the
 * nearest log of its name. Services come newest first, with their parts in number order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AfterFiles.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/RecordedServices.h"
#include "SupportKit/ServiceLog.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using AfterFiles::newYork;
using AfterFiles::unix;
using AfterFiles::write;
using Studio::RecordedService;
using Studio::RecordedServices;

// 2024-03-10 10:30:00 in New York, which keeps summer time from 02:00 that morning.
const Platform::Date morning = unix(1'710'081'000);

// When recording is false the name must be refused, and run and part are not looked at.
struct NameCase {
  std::string name;
  bool recording;
  std::string run;
  std::int64_t part;
};

// A number after the stamp without "part" only tells copies apart: "10.30.00 2" is still part 1,
// and "part 2 3" is part 2. Twenty nines do not fit in 64 bits, and the part then falls back to 1
// while the name is still accepted. A tab may stand in a run's name, but a line break may not,
// whether "\n" or the Unicode line separator E2 80 A8, nor may bytes that are not UTF-8.
TEST(RecordingNames, ReadRunStampAndPartOrNothing) {
  const std::string longRun(1000, 'a');
  const std::vector<NameCase> cases = {
      {"Sermon 2024-03-10 10.30.00", true, "Sermon", 1},
      {"Morning Service 2024-03-10 10.30.00 part 2 3", true, "Morning Service", 2},
      {"Morning Service 2024-03-10 10.30.00 2", true, "Morning Service", 1},
      {"Good Friday 2024 2024-03-29 19.00.00", true, "Good Friday 2024", 1},
      {"Sermon 2024-03-10 10.30.00 part 0", true, "Sermon", 0},
      {"Sermon 2024-03-10 10.30.00 part 99999999999999999999", true, "Sermon", 1},
      {"Tab\there 2024-03-10 10.30.00", true, "Tab\there", 1},
      {longRun + " 2024-03-10 10.30.00", true, longRun, 1},
      {std::string(2000, 'a') + " 2024-03-10 10.30.00", false, "", 0},
      {"Sermon 2024-03-10 10.30", false, "", 0},
      {"Holiday clip", false, "", 0},
      {"Sermon 2024-03-10 10.30.00 part", false, "", 0},
      {"Sermon 2024-02-30 10.30.00", false, "", 0},
      {"Sermon 2024-03-10 25.30.00", false, "", 0},
      // The clocks go from 02:00 to 03:00 that night.
      {"Sermon 2024-03-10 02.30.00", false, "", 0},
      {"Serm\xFF 2024-03-10 10.30.00", false, "", 0},
      {"Two\nlines 2024-03-10 10.30.00", false, "", 0},
      {"Two\xE2\x80\xA8lines 2024-03-10 10.30.00", false, "", 0},
      {"Sermon 2024-03-10 10.30.00\n", false, "", 0},
  };
  for (const NameCase& c : cases) {
    // Some names run to 2,000 letters, so a failure shows only the first 60.
    SCOPED_TRACE(c.name.substr(0, 60));
    const auto name = RecordedServices::parse(c.name, newYork);
    ASSERT_EQ(name.has_value(), c.recording);
    if (!name) continue;
    EXPECT_EQ(name->run, c.run);
    EXPECT_EQ(name->part, c.part);
  }
}

TEST(RecordingNames, StampIsALocalTimeInTheGivenZoneAndARepeatedHourIsItsFirst) {
  EXPECT_EQ(RecordedServices::parse("Sermon 2024-03-10 10.30.00", newYork)->started, morning);
  EXPECT_EQ(RecordedServices::parse("Sermon 2024-03-10 10.30.00", newYork)->stamp,
            "2024-03-10 10.30.00");
  // London is still on winter time that day, so 10:30 there is 10:30 UTC, four hours before the
  // same stamp read in New York.
  EXPECT_EQ(RecordedServices::parse("Sermon 2024-03-10 10.30.00", "Europe/London")->started,
            unix(1'710'066'600));
  // 01:30 comes twice on 3 November; the first is still summer time, 05:30 UTC.
  EXPECT_EQ(RecordedServices::parse("Sermon 2024-11-03 01.30.00", newYork)->started,
            unix(1'730'611'800));
}

class RecordedServicesScan : public ::testing::Test {
 protected:
  // The content is 8 bytes long, and the size checks count on that.
  fs::path recording(const std::string& name) {
    const fs::path file = folder / "Recordings" / name;
    write(file, "recorded");
    return file;
  }
  // A log as the service runner opens it for a run of that name started at that moment.
  fs::path log(const std::string& service, Platform::Date at) {
    // Opened through the real log and the runner's own naming, so these tests follow any change in
    // how log files are named.
    auto opened = SupportKit::ServiceLog::open(logs(), StreamEngine::serviceLogRun(service, at),
                                               1 << 20, 100);
    EXPECT_TRUE(opened);
    return opened ? (*opened)->file() : fs::path();
  }
  fs::path logs() const { return folder / "Logs"; }
  std::vector<RecordedService> scan(std::set<fs::path> inProgress = {}) const {
    return RecordedServices::scan(folder / "Recordings", logs(), inProgress, newYork);
  }

  TestSupport::TemporaryFolder folder;
};

// Keeps the order of the parts, so comparing the result checks their order as well as their
// numbers.
std::vector<std::int64_t> numbers(const RecordedService& service) {
  std::vector<std::int64_t> found;
  for (const auto& part : service.parts) found.push_back(part.number);
  return found;
}

TEST_F(RecordedServicesScan, GathersPartsOfARunAndStampAndListsNewestFirst) {
  // Neither folder exists yet, and that gives an empty list rather than an error.
  EXPECT_TRUE(scan().empty());
  // Made before part 1, so the order the files were written in is the reverse of the order
  // expected.
  const fs::path part2 = recording("Morning Service 2024-03-10 10.30.00 part 2.mp4");
  const fs::path first = recording("Morning Service 2024-03-10 10.30.00.mp4");
  recording("Morning Service 2024-03-10 10.30.00 2.mp4");
  recording("Morning Service 2024-03-10 10.30.00 part 0.mp4");
  recording("SERMON 2024-03-17 10.30.00.MP4");
  // Each name breaks one or more rules: a leading dot, no stamp, a stamp without seconds, another
  // extension, or a day that does not exist.
  for (const char* ignored :
       {".Sermon 2024-03-10 10.30.00.mp4.unfinished", ".Sermon 2024-03-10 10.30.00.mp4",
        "Holiday clip.mp4", "Sermon 2024-03-10 10.30.mp4", "Sermon 2024-03-10 10.30.00.mov",
        "Sermon 2024-02-30 10.30.00.mp4"}) {
    recording(ignored);
  }

  const std::vector<RecordedService> services = scan();
  ASSERT_EQ(services.size(), 2u);
  EXPECT_EQ(services[0].id, "SERMON 2024-03-17 10.30.00");
  const RecordedService& service = services[1];
  EXPECT_EQ(service.id, "Morning Service 2024-03-10 10.30.00");
  EXPECT_EQ(service.name, "Morning Service");
  EXPECT_EQ(service.started, morning);
  // The copy marked " 2" counts as a second part 1, and part 0 sorts before both.
  EXPECT_EQ(numbers(service), (std::vector<std::int64_t>{0, 1, 1, 2}));
  EXPECT_EQ(service.parts.back().url, part2);
  EXPECT_EQ(service.parts.back().bytes, 8);
  // Four parts of 8 bytes each.
  EXPECT_EQ(service.bytes(), 32);
  EXPECT_FALSE(service.isRecordingNow());
  EXPECT_FALSE(service.log);

  // The recorder's own names of the file being written: it names itself through "./".
  const fs::path written = first.parent_path() / "." / first.filename();
  const auto now = scan({written});
  EXPECT_TRUE(now[1].isRecordingNow());
  // Two parts have the number 1, so the one being written is looked for by its path and not by its
  // number or place.
  EXPECT_TRUE(std::any_of(now[1].parts.begin(), now[1].parts.end(), [&](const auto& part) {
    return part.url == first && part.isRecordingNow;
  }));
  EXPECT_FALSE(now[0].isRecordingNow());
}

TEST_F(RecordedServicesScan, NamesMadeByTheRecorderAreReadBack) {
  const fs::path folderOfRecordings = folder / "Recordings";
  fs::create_directories(folderOfRecordings);
  const fs::path plain = OutputKit::RecordingPlan::fileURL("Children's Talk", 1, morning,
                                                           folderOfRecordings, newYork);
  // The file has to exist before the next call, which is given the same name, part and moment and
  // picks a counted name only because this one is taken.
  write(plain);
  const fs::path counted = OutputKit::RecordingPlan::fileURL("Children's Talk", 1, morning,
                                                             folderOfRecordings, newYork);
  write(counted);
  ASSERT_NE(plain, counted);
  const auto services = scan();
  ASSERT_EQ(services.size(), 1u);
  EXPECT_EQ(services[0].name, "Children's Talk");
  EXPECT_EQ(services[0].started, morning);
  EXPECT_EQ(numbers(services[0]), (std::vector<std::int64_t>{1, 1}));
}

struct LogCase {
  std::string what;
  // Negative when the log was opened before the service's start.
  double offset;  // seconds from the service's start to the log's stamp
  std::string suffix;  // replaces ".log" in the log's file name when not empty
  bool matches;
};

TEST_F(RecordedServicesScan, FindsTheLogOfTheReducedNameLessThanTwoMinutesAway) {
  const std::vector<LogCase> cases = {
      {"12 s later", 12, "", true},
      {"12 s earlier", -12, "", true},
      {"119 s later", 119, "", true},
      {"120 s later", 120, "", false},
      {"120 s earlier", -120, "", false},
      {"the rolled predecessor", 13, ".1.log", false},
      {"upper-case extension", 14, ".LOG", false},
      {"opened twice in one second", 15, "-2.log", true},
  };
  recording("Children's Talk 2024-03-10 10.30.00.mp4");
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves one log for each case, so a log from the case before cannot be the one that matches.
    fs::remove_all(logs());
    fs::path file = log("Children's Talk", morning.advanced(c.offset));
    // The log's name has "-" where the service's has an apostrophe, so the two match only once the
    // recording's name is reduced in the same way.
    ASSERT_EQ(file.filename().string().substr(0, 16), "Children-s Talk ");
    if (!c.suffix.empty()) {
      // stem() takes off just the last ".log", so a suffix of ".1.log" gives "...Z.1.log", the
      // form of a rolled log.
      const fs::path renamed = file.parent_path() / (file.stem().string() + c.suffix);
      fs::rename(file, renamed);
      file = renamed;
    }
    const auto services = scan();
    ASSERT_EQ(services.size(), 1u);
    // The limit is strict on both sides: 119 s still matches, and 120 s does not, before or after.
    EXPECT_EQ(services[0].log, c.matches ? std::optional<fs::path>(file) : std::nullopt);
  }
}

TEST_F(RecordedServicesScan, PrefersTheNearestLogThenNameOrder) {
  recording("Sermon 2024-03-10 10.30.00.mp4");
  log("Sermon", morning.advanced(100));
  const fs::path nearer = log("Sermon", morning.advanced(-12));
  // At no distance at all but of another name, so it must lose to the Sermon log 12 s away, which
  // in turn beats the one at 100 s.
  log("Sunday", morning);
  EXPECT_EQ(scan()[0].log, nearer);

  // The second run of one name in one second gets "-2", which comes first in name order.
  const fs::path again = log("Sermon", morning.advanced(-12));
  // 12 s before 14:30:00 UTC is 14:29:48. Both logs are now equally near, so the name decides, and
  // "-" sorts before the "." of ".log".
  ASSERT_EQ(again.filename().string(), "Sermon 2024-03-10T142948Z-2.log");
  EXPECT_EQ(scan()[0].log, again);

  // No log folder given, and below one that does not exist: both list the service without a log.
  EXPECT_FALSE(RecordedServices::scan(folder / "Recordings", std::nullopt, {}, newYork)[0].log);
  EXPECT_FALSE(RecordedServices::scan(folder / "Recordings", folder / "none", {}, newYork)[0].log);
}

TEST_F(RecordedServicesScan, LaterPartsJoinTheRunThatBeganLastBeforeThem) {
  // Each part is named with the moment it was opened; a later run of the name begins at noon.
  const fs::path one = recording("Sunday 2024-03-10 10.30.00.mp4");
  const fs::path two = recording("Sunday 2024-03-10 11.00.00 part 2.mp4");
  const fs::path three = recording("Sunday 2024-03-10 11.30.00 part 3.mp4");
  recording("Sunday 2024-03-10 12.00.00.mp4");
  // The runs of 10:30 and 12:00 both began before this part, and it joins the later one.
  recording("Sunday 2024-03-10 12.30.00 part 2.mp4");
  // Before any run of its name, and of another name: services of their own.
  recording("Sunday 2024-03-10 09.00.00 part 2.mp4");
  recording("Evening 2024-03-10 11.00.00 part 2.mp4");
  // Stamped 10:30:12, so it belongs to the 10:30 run alone; the noon run is far more than two
  // minutes away.
  const fs::path sundayLog = log("Sunday", morning.advanced(12));

  const auto services = scan();
  std::vector<std::string> ids;
  for (const auto& service : services) ids.push_back(service.id);
  // A joined part does not move its service: the run with a part from 11:30 still sorts by its own
  // 10:30, below Evening at 11:00.
  EXPECT_EQ(ids, (std::vector<std::string>{"Sunday 2024-03-10 12.00.00", "Evening 2024-03-10 11.00.00",
                                           "Sunday 2024-03-10 10.30.00",
                                           "Sunday 2024-03-10 09.00.00"}));
  const RecordedService& first = services[2];
  EXPECT_EQ(first.started, morning);
  EXPECT_EQ(first.log, sundayLog);
  ASSERT_EQ(first.parts.size(), 3u);
  EXPECT_EQ(first.parts[0].url, one);
  EXPECT_EQ(first.parts[1].url, two);
  EXPECT_EQ(first.parts[2].url, three);
  EXPECT_EQ(numbers(services[0]), (std::vector<std::int64_t>{1, 2}));
  EXPECT_FALSE(services[0].log);
  // A part whose run is not there keeps its number, so a service's first part need not be number
  // 1.
  EXPECT_EQ(numbers(services[3]), (std::vector<std::int64_t>{2}));
}

// The counter after "-" needs a digit. The name may be empty, but the space before the stamp may
// not be left out. Hour 24 and 30 February are refused, and so is a rolled ".1.log".
TEST(RecordedServicesLogNames, AcceptOnlyTheLogsOwnForm) {
  struct Case {
    std::string file;
    bool log;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"Morning Service 2024-03-10T093012Z.log", true, "Morning Service"},
      {"Morning Service 2024-03-10T093012Z-2.log", true, "Morning Service"},
      {"Morning Service 2024-03-10T093012Z-.log", false, ""},
      {"Morning Service 2024-03-10T093012Zx.log", false, ""},
      {"Morning Service 2024-03-10T09:30:12Z.log", false, ""},
      {"Morning Service 2024-02-30T093012Z.log", false, ""},
      {"Morning Service 2024-03-10T243012Z.log", false, ""},
      {"2024-03-10T093012Z.log", false, ""},
      {" 2024-03-10T093012Z.log", true, ""},
      {"Morning Service 2024-03-10T093012Z.1.log", false, ""},
      {"Morning Service 2024-03-10T093012Z.LOG", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // No such file is made, so the answer comes from the name alone.
    const auto log = RecordedServices::logFile(fs::path("/logs") / c.file);
    ASSERT_EQ(log.has_value(), c.log);
    if (!log) continue;
    EXPECT_EQ(log->name, c.name);
    // Every accepted case has the stamp 09:30:12, and its Z means UTC, so no zone is passed.
    EXPECT_EQ(log->started, unix(1'710'063'012));
  }
}

}  // namespace
