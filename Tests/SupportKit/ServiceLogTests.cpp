#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "RedactionCases.h"
#include "StreamBase/Coding/DateCodec.h"
#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace {

namespace fs = std::filesystem;
using Platform::Date;
using StreamBase::Json;
using SupportKit::ServiceLog;
using Kind = ServiceLog::Kind;

std::shared_ptr<ServiceLog> openLog(const fs::path& folder, const std::string& run,
                                    std::int64_t maxBytes = 8388608, std::int64_t keepRuns = 20) {
  auto log = ServiceLog::open(folder, run, maxBytes, keepRuns);
  EXPECT_TRUE(log) << log.error().sentence;
  return log.value_or(nullptr);
}

std::string contents(const fs::path& file) { return Platform::readWholeFile(file).value_or(""); }

// The file's lines, each of which must end with a line feed.
std::vector<std::string> lines(const fs::path& file) {
  const std::string text = contents(file);
  EXPECT_TRUE(text.empty() || text.back() == '\n') << file;
  std::vector<std::string> result;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// A note whose whole line, line feed included, is `size` bytes long.
Json noteOfLineSize(std::size_t size, char fill) {
  const std::size_t bare = ServiceLog::line(Kind::note, Date{0}, Json("")).value().size();
  return Json(std::string(size - bare, fill));
}

TEST(ServiceLog, WritesOneSortedCompactJsonLinePerRecord) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Sunday 2025-01-05T103015Z");
  log->record(Kind::operation, Json::parse(R"({"take":{"scene":"A/B"},"at":1})"), Date{0.25});
  log->record(Kind::note, Json::parse(R"({"service":"Grüße","list":[{"z":1,"a":2}]})"),
              Date{757'765'230});
  log->record(Kind::counters, 12, Date{-0.0004});
  log->record(Kind::heat, Json::object({{"heat", "serious"}}), Date{59.9996});
  log->flush();
  EXPECT_EQ(log->file(), folder / "Sunday 2025-01-05T103015Z.log");
  EXPECT_EQ(
      lines(log->file()),
      (std::vector<std::string>{
          R"({"kind":"operation","t":"2001-01-01T00:00:00.250Z","value":{"at":1,"take":{"scene":"A/B"}}})",
          R"({"kind":"note","t":"2025-01-05T10:20:30.000Z","value":{"list":[{"a":2,"z":1}],"service":"Grüße"}})",
          R"({"kind":"counters","t":"2001-01-01T00:00:00.000Z","value":12})",
          R"({"kind":"heat","t":"2001-01-01T00:01:00.000Z","value":{"heat":"serious"}})",
      }));
  EXPECT_EQ(log->droppedLines(), 0);

  const std::vector<std::pair<Kind, std::string>> names = {{Kind::operation, "operation"},
                                                           {Kind::engine, "engine"},
                                                           {Kind::output, "output"},
                                                           {Kind::counters, "counters"},
                                                           {Kind::heat, "heat"},
                                                           {Kind::power, "power"},
                                                           {Kind::note, "note"}};
  for (const auto& [kind, name] : names) EXPECT_EQ(ServiceLog::name(kind), name);
}

// A value of the kind the recorder and the stream write: one of its members is a date.
struct Recording {
  std::string file;
  Date started;
  StreamBase::Json encode() const {
    StreamBase::Json object = StreamBase::Json::object();
    object["file"] = file;
    object["started"] = StreamBase::encodeJson(started);
    return object;
  }
};

TEST(ServiceLog, DatesInsideAValueAreIsoTextInUtcWithoutFractions) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Dates");
  log->record(Kind::output, Recording{"part 1.mp4", Date{757'765'230.75}}, Date{757'765'231});
  log->flush();
  EXPECT_EQ(lines(log->file()),
            (std::vector<std::string>{
                R"({"kind":"output","t":"2025-01-05T10:20:31.000Z","value":{"file":"part 1.mp4",)"
                R"("started":"2025-01-05T10:20:30Z"}})"}));
}

TEST(ServiceLog, EveryRedactedLineStillParses) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Redaction");
  const std::vector<RedactionCases::Case> cases = RedactionCases::all();
  for (const auto& each : cases) log->record(Kind::output, std::string(each.input), Date{0});
  // Values that the text rules would cut into broken JSON when run over the written line.
  log->record(Kind::engine, Json::parse(R"({"streamId":1,"x":{"token":2}})"), Date{0});
  log->record(Kind::engine, Json::parse(R"({"password":"two words","rtmp://h/k":[true]})"),
              Date{0});
  log->flush();

  const std::vector<std::string> written = lines(log->file());
  ASSERT_EQ(written.size(), cases.size() + 2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(Json::accept(written[i])) << written[i];
    EXPECT_EQ(Json::parse(written[i])["value"], cases[i].redacted) << cases[i].input;
  }
  EXPECT_EQ(Json::parse(written[cases.size()])["value"],
            Json::parse(R"j({"streamId":"(hidden)","x":{"token":"(hidden)"}})j"));
  EXPECT_EQ(Json::parse(written[cases.size() + 1])["value"],
            Json::parse(R"j({"password":"(hidden)","rtmp://h/(hidden)":[true]})j"));
}

TEST(ServiceLog, RollsIntoOnePredecessorAtMaxBytes) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Roll", 100);
  EXPECT_EQ(log->rolled(), folder / "Roll.1.log");
  const Json first = noteOfLineSize(60, 'a');
  const Json second = noteOfLineSize(60, 'b');
  const Json third = noteOfLineSize(60, 'c');
  log->record(Kind::note, first, Date{0});
  log->record(Kind::note, second, Date{0});
  log->flush();
  ASSERT_EQ(lines(log->rolled()).size(), 1u);
  EXPECT_EQ(Json::parse(lines(log->rolled())[0])["value"], first);
  ASSERT_EQ(lines(log->file()).size(), 1u);
  log->record(Kind::note, third, Date{0});
  log->flush();
  ASSERT_EQ(lines(log->rolled()).size(), 1u);
  EXPECT_EQ(Json::parse(lines(log->rolled())[0])["value"], second);  // the first line is gone
  EXPECT_EQ(Json::parse(lines(log->file())[0])["value"], third);
}

TEST(ServiceLog, ALineThatFitsExactlyDoesNotRoll) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Exact", 120);
  log->record(Kind::note, noteOfLineSize(60, 'a'), Date{0});
  log->record(Kind::note, noteOfLineSize(60, 'b'), Date{0});
  log->flush();
  EXPECT_EQ(contents(log->file()).size(), 120u);
  EXPECT_FALSE(fs::exists(log->rolled()));
  log->record(Kind::note, noteOfLineSize(60, 'c'), Date{0});
  log->flush();
  EXPECT_EQ(lines(log->rolled()).size(), 2u);
  EXPECT_EQ(lines(log->file()).size(), 1u);
}

TEST(ServiceLog, AnOversizedFirstLineIsWrittenWholeAndTheNextRolls) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Big", 100);
  log->record(Kind::note, noteOfLineSize(150, 'x'), Date{0});
  log->flush();
  EXPECT_EQ(contents(log->file()).size(), 150u);
  EXPECT_FALSE(fs::exists(log->rolled()));
  log->record(Kind::note, noteOfLineSize(60, 'y'), Date{0});
  log->flush();
  EXPECT_EQ(contents(log->rolled()).size(), 150u);
  EXPECT_EQ(contents(log->file()).size(), 60u);
}

TEST(ServiceLog, AppendsToTheFileOfAnEarlierStartAndCountsItsSize) {
  TestSupport::TemporaryFolder folder;
  const std::string earlier = R"({"kind":"note","t":"2025-01-05T10:30:15.000Z","value":1})"
                              "\n";
  TestSupport::writeFile(folder / "Sunday.log", earlier);
  auto log = openLog(folder.path(), "Sunday", 130);
  log->record(Kind::note, noteOfLineSize(60, 'a'), Date{0});  // 57 + 60 fits
  log->flush();
  EXPECT_EQ(contents(log->file()).substr(0, earlier.size()), earlier);
  EXPECT_EQ(lines(log->file()).size(), 2u);
  log->record(Kind::note, noteOfLineSize(60, 'b'), Date{0});
  log->flush();
  EXPECT_EQ(lines(log->rolled()).size(), 2u);
  EXPECT_EQ(lines(log->file()).size(), 1u);
}

TEST(ServiceLog, RunsOpenedInTheSameSecondKeepFilesOfTheirOwn) {
  TestSupport::TemporaryFolder folder;
  auto first = openLog(folder.path(), "Sunday 2025-01-05T103015Z");
  auto second = openLog(folder.path(), "Sunday 2025-01-05T103015Z");
  auto third = openLog(folder.path(), "Sunday 2025-01-05T103015Z");
  EXPECT_EQ(first->file(), folder / "Sunday 2025-01-05T103015Z.log");
  EXPECT_EQ(second->file(), folder / "Sunday 2025-01-05T103015Z-2.log");
  EXPECT_EQ(third->file(), folder / "Sunday 2025-01-05T103015Z-3.log");
  EXPECT_EQ(second->rolled(), folder / "Sunday 2025-01-05T103015Z-2.1.log");
  first->record(Kind::note, std::string("first run"), Date{0});
  second->record(Kind::note, std::string("second run"), Date{0});
  first->flush();
  second->flush();
  EXPECT_EQ(lines(first->file()).size(), 1u);
  EXPECT_EQ(lines(second->file()).size(), 1u);
}

TEST(ServiceLog, FileNamesKeepLettersNumbersAndAFewMarks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Sunday 2025-01-05T10:30:15Z", "Sunday 2025-01-05T10-30-15Z"},
      {"Children's Talk, part_2", "Children-s Talk, part_2"},
      {"../../etc/passwd", "------etc-passwd"},
      {"Gottesdienst für Kinder 早上 ٣", "Gottesdienst für Kinder 早上 ٣"},
      {"Cafe\u0301 🎉!", "Cafe\u0301 --"},
      {"a\tb.c", "a-b-c"},
  };
  for (const auto& [run, name] : cases) EXPECT_EQ(ServiceLog::fileName(run), name) << run;
  EXPECT_EQ(ServiceLog::fileName("Service 10:30"), ServiceLog::fileName("Service 10/30"));
}

TEST(ServiceLog, OpeningKeepsTheNewestRuns) {
  TestSupport::TemporaryFolder folder;
  for (int run = 0; run < 21; ++run) {
    const std::string name = "Run " + std::to_string(run);
    TestSupport::writeFile(folder / (name + ".log"), "", std::chrono::seconds(100 * run + 50));
    if (run % 2 == 0) {
      TestSupport::writeFile(folder / (name + ".1.log"), "", std::chrono::seconds(100 * run));
    }
  }
  TestSupport::writeFile(folder / "notes.txt", "");
  auto log = openLog(folder.path(), "Run 21", 8388608, 20);
  for (const char* gone : {"Run 0.log", "Run 0.1.log", "Run 1.log"}) {
    EXPECT_FALSE(fs::exists(folder / gone)) << gone;
  }
  for (const char* kept :
       {"Run 2.log", "Run 2.1.log", "Run 3.log", "Run 20.1.log", "Run 21.log", "notes.txt"}) {
    EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
            20 + 10 + 1);
}

TEST(ServiceLog, TailQuotesWholeLinesAcrossThePredecessor) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeFile(folder / "Run.1.log", "old 1\nold 2\n");
  TestSupport::writeFile(folder / "Run.log", "new 1\nnew 2\n");
  const fs::path file = folder / "Run.log";
  struct Case {
    std::int64_t bytes;
    std::string tail;
  };
  for (const Case& each : std::vector<Case>{{100, "old 1\nold 2\nnew 1\nnew 2\n"},
                                            {24, "old 1\nold 2\nnew 1\nnew 2\n"},
                                            {12, "new 1\nnew 2\n"},
                                            {10, "new 2\n"},
                                            {15, "new 1\nnew 2\n"},
                                            {4, ""},
                                            {0, ""}}) {
    EXPECT_EQ(ServiceLog::tail(file, each.bytes), each.tail) << each.bytes;
  }
  TestSupport::writeFile(folder / "Solo.log", "caf\xc3\xa9");
  EXPECT_EQ(ServiceLog::tail(folder / "Solo.log", 1), "\xef\xbf\xbd");
  EXPECT_EQ(ServiceLog::tail(folder / "Solo.log", 10), "caf\xc3\xa9");
  EXPECT_EQ(ServiceLog::tail(folder / "Solo.log", 4), "af\xc3\xa9");  // no line feed: kept whole
  const auto missing = ServiceLog::tail(folder / "Missing.log", 10);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
}

TEST(ServiceLog, NewestFindsTheCurrentFileOfTheLatestRun) {
  TestSupport::TemporaryFolder folder;
  EXPECT_FALSE(ServiceLog::newest(folder.path()).has_value());
  EXPECT_FALSE(ServiceLog::newest(folder / "missing").has_value());
  TestSupport::writeFile(folder / "A.log", "", std::chrono::seconds(10));
  TestSupport::writeFile(folder / "B.log", "", std::chrono::seconds(20));
  TestSupport::writeFile(folder / "A.1.log", "", std::chrono::seconds(30));
  EXPECT_EQ(ServiceLog::newest(folder.path()), folder / "A.log");
  TestSupport::writeFile(folder / "B.log", "", std::chrono::seconds(40));
  EXPECT_EQ(ServiceLog::newest(folder.path()), folder / "B.log");
}

TEST(ServiceLog, CountsTheLinesItCouldNotEncode) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Drops");
  log->record(Kind::counters, Json::object({{"fps", std::numeric_limits<double>::infinity()}}),
              Date{0});
  log->record(Kind::counters, std::numeric_limits<double>::quiet_NaN(), Date{0});
  log->record(Kind::counters, 29.97, Date{0});
  log->flush();
  EXPECT_EQ(log->droppedLines(), 2);
  EXPECT_EQ(lines(log->file()).size(), 1u);
}

// The process may write no file beyond `bytes` while it lives: writes that cross it stop part
// of the way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(ServiceLog, AWriteThatFailsPartWayLeavesNoPartialLine) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Full disk");
  log->record(Kind::note, noteOfLineSize(60, 'a'), Date{0});
  log->flush();
  {
    const FileSizeLimit limit(90);
    log->record(Kind::note, noteOfLineSize(60, 'b'), Date{0});
    log->flush();
  }
  EXPECT_EQ(log->droppedLines(), 1);
  EXPECT_EQ(contents(log->file()).size(), 60u);
  log->record(Kind::note, noteOfLineSize(60, 'c'), Date{0});
  log->flush();
  const std::vector<std::string> written = lines(log->file());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(Json::parse(written[0])["value"], noteOfLineSize(60, 'a'));
  EXPECT_EQ(Json::parse(written[1])["value"], noteOfLineSize(60, 'c'));
}

TEST(ServiceLog, LinesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
  TestSupport::TemporaryFolder folder;
  auto log = openLog(folder.path(), "Busy");
  std::vector<std::thread> writers;
  for (int writer = 0; writer < 4; ++writer) {
    writers.emplace_back([&log, writer] {
      for (int n = 0; n < 100; ++n) {
        log->record(Kind::output, Json::object({{"w", writer}, {"n", n}}), Date{0});
      }
    });
  }
  for (auto& writer : writers) writer.join();
  log->flush();
  std::vector<int> next(4, 0);
  const std::vector<std::string> written = lines(log->file());
  EXPECT_EQ(written.size(), 400u);
  for (const std::string& line : written) {
    const Json value = Json::parse(line)["value"];
    EXPECT_EQ(value["n"].get<int>(), next[value["w"].get<std::size_t>()]++);
  }
  EXPECT_EQ(log->droppedLines(), 0);
}

TEST(ServiceLog, CreationFailsWhenTheFolderCannotBeMade) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeFile(folder / "occupied", "");
  const auto log = ServiceLog::open(folder / "occupied" / "logs", "Run", 100, 20);
  ASSERT_FALSE(log);
  EXPECT_EQ(log.error().code, std::errc::not_a_directory);
  EXPECT_EQ(log.error().sentence, "The log folder could not be made.");
}

}  // namespace
