/*
 * Checks how ServiceHealth turns a service log into findings, a headline and a time span. Small
 * builders make log lines at offsets in seconds from tenThirty, and the tables hand them straight
 * to summarise; the fixture's tests go through ServiceHealth::lines and real files. A closing note
 * decides whether a run ended: without it summarise puts a finding about the stop first, unless it
 * is told that the service is still open. Tests about other findings therefore append that note or
 * pass an open service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfterFiles.h"
#include "Studio/After/ServiceHealth.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using AfterFiles::line;
using AfterFiles::tenThirty;
using Kind = SupportKit::ServiceLog::Kind;
using Studio::ServiceHealth;
using Level = ServiceHealth::Level;
using Json = StreamBase::Json;

// With a null `recorder` the key is left out altogether, which gives a problem that names no
// source.
std::string output(double at, const std::string& problem, const char* recorder = nullptr) {
  Json value = {{"problem", problem}};
  if (recorder != nullptr) value["recorder"] = recorder;
  return line(Kind::output, at, value);
}
// Takes the value whole, so that a case can leave out a count or give it the wrong type.
std::string counters(double at, Json value) { return line(Kind::counters, at, value); }
std::string heat(double at, const std::string& state) {
  return line(Kind::heat, at, {{"heat", state}});
}
std::string engine(double at) { return line(Kind::engine, at, {{"event", "started"}}); }
// The note the runner ends every run's log with.
std::string closing(double at) {
  return line(Kind::note, at, {{"service", "closed"}, {"name", "Sunday"}});
}
// Names the file a run began. summarise holds these names against the recorded parts to tell
// whether a later part came from another run.
std::string partStarted(double at, const std::string& file) {
  return line(Kind::output, at, {{"recorder", "part started"}, {"run", "Sunday"}, {"file", file}});
}

// Expected as the only finding, since it appears just where nothing else was found.
const char* const good = "The log has no problems, reconnects or dropped pictures.";

// The headline counts findings whatever their level; only a lone good one reads "Nothing went
// wrong".
struct SummaryCase {
  std::string what;
  std::vector<std::string> lines;
  std::vector<ServiceHealth::Finding> findings;
  std::string headline;
};

// Repeated trouble is told once: four heat lines of which three are serious or critical give one
// finding, and a later "nominal" does not take it back. A problem is to look at unless its
// recorder value reports the fault, which makes it one to fix.
TEST(ServiceHealthSummary, FindingsInTheirOrderAndTheHeadline) {
  // Twelve lines, with "Problem 1." after each numbered one. Repeats must be dropped before the
  // limit of four applies: the first four lines alone hold "Problem 1." three times and "Problem
  // 2." once.
  std::vector<std::string> sixProblems;
  for (int i = 1; i <= 6; ++i) {
    sixProblems.push_back(output(i, "Problem " + std::to_string(i) + "."));
    sixProblems.push_back(output(i, "Problem 1."));
  }
  const std::string stopped = "Recording stopped: the disk is full.";
  // Reconnects take the highest count, 5 out of 2, 5 and 3, neither the sum nor the last. The late
  // share is compared before it is rounded: 5 / 100 is not over the limit, 504 / 10000 = 5.04 %
  // is, though both would read 5%. Frames and late pictures each come from the last line that has
  // them, so 60 / 2000 = 3 % replaces the earlier 50 %. The string with a zero byte needs its
  // length of 7, or it would end at that byte.
  const std::vector<SummaryCase> cases = {
      {"nothing to report", {engine(0), engine(60)}, {{Level::good, good}}, "Nothing went wrong"},
      {"the first four distinct problems",
       sixProblems,
       {{Level::look, "Problem 1."},
        {Level::look, "Problem 2."},
        {Level::look, "Problem 3."},
        {Level::look, "Problem 4."}},
       "4 things to look at"},
      {"a recorder's fault is to fix, a stream's problem to look at",
       {output(0, stopped, "recording stopped by a fault"),
        output(1, "The stream was refused.", "stream"), output(2, "Dropped.", "started")},
       {{Level::fix, stopped}, {Level::look, "The stream was refused."}, {Level::look, "Dropped."}},
       "3 things to look at"},
      {"the most reconnects",
       {counters(60, {{"streamReconnects", 2}}), counters(120, {{"streamReconnects", 5}}),
        counters(180, {{"streamReconnects", 3}})},
       {{Level::look, "The stream reconnected 5 times."}},
       "1 thing to look at"},
      {"one reconnect and one dropped picture",
       {counters(60, {{"streamReconnects", 1}, {"recordingDropped", 1}})},
       {{Level::look, "The stream reconnected 1 time."},
        {Level::look, "1 picture was left out of the recording."}},
       "2 things to look at"},
      {"counters that are no whole numbers count nothing",
       {counters(60, {{"streamReconnects", 1e308}, {"recordingDropped", "12"}}),
        counters(120, {{"streamReconnects", -4}, {"recordingDropped", 12.0}})},
       {{Level::good, good}},
       "Nothing went wrong"},
      {"a count beyond 64 bits is the largest",
       {counters(60, {{"recordingDropped", 18'446'744'073'709'551'615u}})},
       {{Level::look, "9223372036854775807 pictures were left out of the recording."}},
       "1 thing to look at"},
      {"exactly 5 % late", {counters(60, {{"frames", 100}, {"lateOrRepeated", 5}})},
       {{Level::good, good}}, "Nothing went wrong"},
      {"5.04 % late", {counters(60, {{"frames", 10000}, {"lateOrRepeated", 504}})},
       {{Level::look, "This computer was struggling to keep up: 5% of the pictures were late."}},
       "1 thing to look at"},
      {"7.5 % late rounds up", {counters(60, {{"frames", 200}, {"lateOrRepeated", 15}})},
       {{Level::look, "This computer was struggling to keep up: 8% of the pictures were late."}},
       "1 thing to look at"},
      {"the last counters' pictures count",
       {counters(60, {{"frames", 100}, {"lateOrRepeated", 50}}),
        counters(120, {{"frames", 2000}}), counters(180, {{"lateOrRepeated", 60}})},
       {{Level::good, good}},
       "Nothing went wrong"},
      {"more late pictures than pictures", {counters(60, {{"frames", 200}, {"lateOrRepeated", 1e308}})},
       {{Level::look, "This computer was struggling to keep up: 100% of the pictures were late."}},
       "1 thing to look at"},
      {"no pictures", {counters(60, {{"frames", 0}, {"lateOrRepeated", 50}})},
       {{Level::good, good}}, "Nothing went wrong"},
      {"heat once however often",
       {heat(0, "fair"), heat(1, "serious"), heat(2, "critical"), heat(3, "serious"),
        heat(4, "nominal")},
       {{Level::fix, "This computer got very hot. Give it more air next time."}},
       "1 thing to look at"},
      {"fair and nominal", {heat(0, "fair"), heat(1, "nominal")}, {{Level::good, good}},
       "Nothing went wrong"},
      {"lines that are no objects, hostile, or problems without words are passed over",
       {"not json", "[1,2]", R"({"kind":"output","t":"2024-03-10T10:30:00.000Z")",
        R"({"kind":"output","t":"2024-03-10T10:30:00.000Z","value":{"problem":)" +
            std::string("\"A\0B\"}}", 7),
        std::string(100'000, '[') + std::string(100'000, ']'),
        R"({"kind":"output","t":"2024-03-10T10:30:00.000Z","value":[{"problem":"In a list."}]})",
        R"({"kind":7,"t":"2024-03-10T10:30:00.000Z","value":{"problem":"No kind."}})",
        output(0, ""), output(0, " \t\n"), output(0, "Kept.")},
       {{Level::look, "Kept."}},
       "1 thing to look at"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> ended = c.lines;
    // Without this note each case would gain the finding that the program stopped. Its readable
    // time also means that `opened` is set in the cases whose other lines are garbage.
    ended.push_back(closing(3600));
    const ServiceHealth health = ServiceHealth::summarise(ended);
    EXPECT_EQ(health.findings, c.findings);
    EXPECT_EQ(health.headline(), c.headline);
    // Ties the two answers together: a summary is clean exactly when its headline says so.
    EXPECT_EQ(health.isClean(), c.headline == "Nothing went wrong");
    EXPECT_TRUE(health.opened);
  }
}

// A run's log ends with its closing note; without it, and when the run is not open any more,
// the program stopped during the service.
TEST(ServiceHealthSummary, ALogCutShortSaysTheProgramStoppedAndWhetherTheServiceCarriedOn) {
  const std::string first = "Sunday 2024-03-10 10.30.00.mp4";
  const std::string second = "Sunday 2024-03-10 11.00.00 part 2.mp4";
  const std::string third = "Sunday 2024-03-10 11.20.00 part 3.mp4";
  // The parts carry a whole path while the log names only the file, so a match has to go by file
  // name.
  const auto part = [](const std::string& file, std::int64_t number) {
    return Studio::RecordedPart{fs::path("/Recordings") / file, number, 100, false};
  };
  const std::vector<Studio::RecordedPart> twoParts = {part(first, 1), part(second, 2)};
  const std::vector<Studio::RecordedPart> carriedOn = {part(first, 1), part(second, 2),
                                                       part(third, 3)};
  const std::string stopped = "Tessary stopped during the service. The recording may end early.";
  const std::string stoppedAndCarriedOn =
      "Tessary stopped during the service and it was carried on. The recording may miss the "
      "time in between.";
  const std::string hot = "This computer got very hot. Give it more air next time.";
  // `began` and `split` cover the first two parts, which leaves the third as the one this run did
  // not begin.
  const std::string began = partStarted(1, first);
  const std::string split = partStarted(1800, second);
  // The same lines mean different things with different parts: `began` and `split` against two
  // parts is a plain stop, against three it was carried on. A run that began none of the listed
  // parts cannot claim the later ones, so it stays a plain stop. While the service is open, a
  // missing end and a part the log does not name are both no finding. The default service counts
  // as not open.
  const struct {
    std::string what;
    std::vector<std::string> lines;
    ServiceHealth::Service service;
    std::vector<ServiceHealth::Finding> findings;
  } cases[] = {
      {"ended", {engine(0), began, closing(3600)}, {false, twoParts}, {{Level::good, good}}},
      {"the closing note anywhere in the log",
       {closing(10), engine(3600)},
       {},
       {{Level::good, good}}},
      {"cut short", {engine(0), began, split}, {false, twoParts}, {{Level::fix, stopped}}},
      {"cut short, before anything else",
       {began, heat(60, "serious"), split},
       {false, twoParts},
       {{Level::fix, stopped}, {Level::fix, hot}}},
      {"still being written", {engine(0), began}, {true, twoParts}, {{Level::good, good}}},
      {"carried on: a later part that the run did not begin",
       {engine(0), began, split},
       {false, carriedOn},
       {{Level::fix, stoppedAndCarriedOn}}},
      {"carried on and ended there: this log still lacks its end",
       {engine(0), began},
       {false, {part(first, 1), part(third, 3)}},
       {{Level::fix, stoppedAndCarriedOn}}},
      {"a run that began none of the parts tells nothing of carrying on",
       {engine(0), partStarted(1, "Other 2024-03-10 10.30.00.mp4")},
       {false, carriedOn},
       {{Level::fix, stopped}}},
      {"other notes are no end",
       {line(Kind::note, 0, {{"service", "opened"}, {"name", "Sunday"}}),
        line(Kind::note, 1, {{"service", "Closed"}}),
        line(Kind::engine, 2, {{"service", "closed"}}),
        line(Kind::note, 3, {{"onLive", "closed"}})},
       {},
       {{Level::fix, stopped}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ServiceHealth health = ServiceHealth::summarise(c.lines, c.service);
    EXPECT_EQ(health.findings, c.findings);
    // Looking at the first finding is enough, because a good one is never joined by others here.
    EXPECT_EQ(health.isClean(), c.findings.front().level == Level::good);
  }
  // The call without a service behaves like one with a service that is no longer open.
  EXPECT_EQ(ServiceHealth::summarise({engine(0)}).headline(), "1 thing to look at");
}

// The span runs from the first readable stamp to the last in the order of the lines, not from the
// earliest to the latest. The 10:29:00Z line is passed over because its stamp has no fraction of a
// second; a line without a kind still counts for the time.
TEST(ServiceHealthSummary, TimesComeFromEveryLineWithAReadableStamp) {
  const std::string noKind = R"({"t":"2024-03-10T11:00:00.5Z"})";
  const ServiceHealth health = ServiceHealth::summarise(
      {R"({"kind":"engine","t":"2024-03-10T10:29:00Z"})", engine(0), noKind, engine(-60)});
  EXPECT_EQ(health.opened, tenThirty);
  EXPECT_EQ(health.closed, tenThirty.advanced(-60));
  // The last line is 60 s before the first readable one, and the span is given as 0 instead of
  // -60.
  EXPECT_EQ(health.duration(), 0.0);
  // From 10:30:00 to 11:00:00.5 is 1800.5 s, so the fraction is kept.
  EXPECT_EQ(ServiceHealth::summarise({engine(0), noKind}).duration(), 1800.5);

  // No lines, a line without a time, and a date that does not exist (30 February). With no
  // readable time the result equals an empty summary: no problem is reported, not even the missing
  // closing note, and the duration is absent, not 0.
  for (const std::vector<std::string>& unusable :
       {std::vector<std::string>{}, {R"({"kind":"output","value":{"problem":"No time."}})"},
        {R"({"kind":"engine","t":"2024-02-30T10:30:00.000Z"})", "garbage"}}) {
    const ServiceHealth none = ServiceHealth::summarise(unusable);
    EXPECT_EQ(none, ServiceHealth{});
    EXPECT_EQ(none.headline(), "No log for this service");
    EXPECT_FALSE(none.isClean());
    EXPECT_FALSE(none.duration());
  }
}

// GoogleTest makes a new fixture object for each test, so each starts with a folder of its own.
class ServiceHealthLines : public ::testing::Test {
 protected:
  TestSupport::TemporaryFolder folder;
};

TEST_F(ServiceHealthLines, ThePredecessorComesFirst) {
  // A log rolled by its own writer: a small roll size puts the first lines in "….1.log".
  auto log = SupportKit::ServiceLog::open(folder / "Logs", "Sunday 2024-03-10T103000Z", 200, 20);
  ASSERT_TRUE(log);
  for (int i = 0; i < 4; ++i) {
    (*log)->record(Kind::output, Json{{"problem", "Problem " + std::to_string(i) + "."}},
                   tenThirty.advanced(i));
  }
  (*log)->flush();
  // If nothing had been rolled, the order checked below would prove nothing about the predecessor.
  ASSERT_TRUE(fs::exists((*log)->rolled()));
  // The log of a run still open: it has no closing note yet.
  const ServiceHealth health =
      ServiceHealth::summarise(ServiceHealth::lines((*log)->file()), {true, {}});
  // Has to stop the test on a mismatch, since the loop below indexes the findings.
  ASSERT_EQ(health.findings.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(health.findings[i].text, "Problem " + std::to_string(i) + ".");
  EXPECT_EQ(health.opened, tenThirty);
  EXPECT_EQ(health.duration(), 3.0);
}

// The steps build on one another: the two files keep their content from step to step until they
// are rewritten, resized or removed.
TEST_F(ServiceHealthLines, UnreadableOversizedOrForeignFilesGiveNoLines) {
  const fs::path log = folder / "Sunday.log";
  const fs::path rolled = folder / "Sunday.1.log";
  EXPECT_TRUE(ServiceHealth::lines(std::nullopt).empty());
  EXPECT_TRUE(ServiceHealth::lines(log).empty());
  // Blank lines are dropped, and the last line counts although no newline ends it.
  AfterFiles::write(log, "\n" + engine(0) + "\n\n" + engine(1));
  EXPECT_EQ(ServiceHealth::lines(log), (std::vector<std::string>{engine(0), engine(1)}));

  // The byte FF never occurs in UTF-8. It costs the predecessor its lines but leaves the log's
  // two.
  AfterFiles::write(rolled, "not \xFF UTF-8\n");
  EXPECT_EQ(ServiceHealth::lines(log).size(), 2u);
  // A predecessor far larger than the writer ever leaves counts as empty; such a log reads as
  // none. Both sparse, so the test writes almost nothing.
  AfterFiles::write(rolled, engine(-1) + "\n");
  // The file still begins with a good line, so it is the size alone, one byte over the limit, that
  // rules it out.
  fs::resize_file(rolled, ServiceHealth::largestLogBytes + 1);
  EXPECT_EQ(ServiceHealth::lines(log).size(), 2u);
  fs::remove(rolled);
  fs::resize_file(log, ServiceHealth::largestLogBytes + 1);
  EXPECT_TRUE(ServiceHealth::lines(log).empty());

  // C3 opens a two-byte sequence that "(" cannot complete. One such spot rejects the whole file,
  // the good first line included.
  AfterFiles::write(log, engine(0) + "\n\xC3(\n");
  EXPECT_TRUE(ServiceHealth::lines(log).empty());
  fs::remove(log);
  // The path now exists but cannot be read as a file, which must give no lines and no error.
  fs::create_directory(log);
  EXPECT_TRUE(ServiceHealth::lines(log).empty());
}

}  // namespace
