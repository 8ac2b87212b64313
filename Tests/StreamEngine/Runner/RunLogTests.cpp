/*
 * Checks which lines a service's log holds, in what order, and what the file is called. Tests go
 * live, send operations to the controller, move the clock, and read the file back as JSON after
 * the run has ended. The recorder, the stream output and the program's threads write to the same
 * log at moments a test cannot fix, so helpers filter their lines out before an order is compared.
 * Paths are taken from the open log, because the runner lets go of it when the run ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerFixtures.h"
#include "Platform/Time/ThreadScheduling.h"
#include "StreamEngine/Runner/ServiceLogName.h"

namespace {

using namespace RunnerFixtures;
using ProgramFixtures::putInNext;
using ProgramFixtures::take;
using SceneCore::SceneTransition;

// Whether a line is a thread's scheduling note, which says what the threads of the whole test
// program got.
bool isScheduling(const Json& line) {
  // The line about the switcher is of kind "engine" too; the "thread" key tells the two apart.
  return line["kind"] == "engine" && line["value"].contains("thread");
}

// The engine's own lines, without the recorder's and the stream output's "output" records and
// the scheduling notes.
std::vector<std::string> engineShape(std::vector<Json> lines) {
  // The vector is taken by value so that this erasing leaves the caller's lines whole. It has to
  // come before shape, which keeps the kinds and drops the key that marks a scheduling note.
  std::erase_if(lines, isScheduling);
  std::vector<std::string> shaped;
  for (const std::string& kind : shape(lines)) {
    if (kind != "output") shaped.push_back(kind);
  }
  return shaped;
}

// The scheduling notes of one thread.
std::vector<Json> schedulingOf(const std::vector<Json>& lines, const std::string& thread) {
  std::vector<Json> notes;
  for (const Json& line : lines) {
    if (isScheduling(line) && line["value"]["thread"] == thread) notes.push_back(line["value"]);
  }
  return notes;
}

// The value of the first line of that kind, or a null value if there is none, so a missing line
// fails the comparison instead of ending the test program. The result refers into lines, so do not
// pass a temporary vector and keep it.
const Json& first(const std::vector<Json>& lines, const std::string& kind) {
  for (const Json& line : lines) {
    if (line["kind"] == kind) return line["value"];
  }
  static const Json none;
  return none;
}

class RunLogTest : public RunnerTest {
 protected:
  // Builds the engine itself instead of calling the base SetUp, because the switcher's role must
  // be set in the sources before the engine is made from them.
  void SetUp() override {
    InputKit::SourceRegistry sources = churchSources();
    sources.setRole(SourceID("camB"), InputKit::InputRole::switcher);
    engine = make({}, sources);
    runner = makeRunner();
    // Supplies the "format" of the switcher line that opens a log, here "camB at 1080p30".
    runner->switcherFormat = [](const SourceID& id) -> std::optional<std::string> {
      return id.rawValue + " at 1080p30";
    };
    launch();
  }

  // The answer is dropped because the tests read refusals from the log. Seven operations at a
  // tenth of a second each take 0.7 seconds.
  void send(const SceneCore::ProgramOperation& operation) {
    (void)runner->controller().send(operation, std::nullopt);
    main.advance(0.1);
  }
};

TEST(ServiceLogName, IsTheServiceASpaceAndTheUtcTimeWithHyphensOnlyInTheDate) {
  // 2 March 2025, 09:30:00 UTC.
  EXPECT_EQ(StreamEngine::serviceLogRun("Sunday", Platform::Date::fromUnixSeconds(1'740'907'800)),
            "Sunday 2025-03-02T093000Z");
}

TEST_F(RunLogTest, ARunsLinesComeInTheirOrderAndTheLogIsNamedForTheServiceAndTheTime) {
  ASSERT_EQ(runner->goLive({"Sunday", true, {unanswered()}, {}, false}), std::nullopt);
  // The clock has not moved since going live, so wall() still gives the time used in the name.
  EXPECT_EQ(runner->log()->file().filename(),
            StreamEngine::serviceLogRun("Sunday", wall()) + ".log");
  send(putInNext("sermon"));
  send(take(SceneTransition::cut()));
  send(putInNext("missing"));  // refused
  send(putInNext("notices"));
  send(take(SceneTransition::cut()));
  send(putInNext("worship"));
  send(take(SceneTransition::cut()));  // the same type again: no live note
  const std::filesystem::path file = runner->log()->file();
  runner->end();
  const std::vector<Json> lines = logLines(file);

  // The unfiltered shape is needed here, since engineShape would remove the two output lines being
  // checked.
  const std::vector<std::string> shaped = shape(lines);
  ASSERT_GE(shaped.size(), 2u);
  EXPECT_EQ(shaped[0], "output");
  EXPECT_EQ(shaped[1], "output") << "the recorder's and the stream output's start come first";
  // After the three opening lines come sermon and its take, with a live note; then the refused
  // operation, notices and its take, with a live note; then worship and its take, which bring none
  // because both scenes have the type "Worship". A live note follows the take that caused it.
  EXPECT_EQ(
      engineShape(lines),
      (std::vector<std::string>{"note opened", "engine", "note onLive", "operation", "operation",
                                "note onLive", "operation", "operation", "operation", "note onLive",
                                "operation", "operation", "note closed"}));
  EXPECT_EQ(first(lines, "note"), (Json{{"service", "opened"},
                                        {"name", "Sunday"},
                                        {"recording", true},
                                        {"destinations", Json::array({"Stream a"})}}));
  EXPECT_EQ(first(lines, "engine"), (Json{{"switcher", "camB"}, {"format", "camB at 1080p30"}}));
  std::vector<std::string> onLive;
  std::vector<std::string> refused;
  for (const Json& line : lines) {
    if (line["kind"] == "note" && line["value"].contains("onLive")) {
      onLive.push_back(line["value"]["onLive"]);
    }
    if (line["kind"] == "operation" && line["value"].contains("refused")) {
      refused.push_back(line["value"]["refused"]);
    }
  }
  // The empty text comes from the note at opening, when nothing had been taken to Live yet.
  EXPECT_EQ(onLive, (std::vector<std::string>{"", "Sermon", "Worship"}));
  // A refused operation is still logged, with its reason beside it.
  EXPECT_EQ(refused, std::vector<std::string>{"notFound"});
  // The outputs stop after the run is closed, so their own stop records may follow its last note.
  const auto lastNote = std::find_if(lines.rbegin(), lines.rend(),
                                     [](const Json& line) { return line["kind"] == "note"; });
  ASSERT_NE(lastNote, lines.rend());
  EXPECT_EQ((*lastNote)["value"], (Json{{"service", "closed"}, {"name", "Sunday"}}));
}

TEST_F(RunLogTest, TheNextServiceOpensANewLogWithItsOperationBeforeItsOpenedNote) {
  ASSERT_EQ(runner->goLive({"Early", true, {}, {}, false}), std::nullopt);
  send(putInNext("sermon"));
  send(take(SceneTransition::cut()));
  const std::filesystem::path early = runner->log()->file();
  ASSERT_EQ(runner->nextService("Late"), std::nullopt);
  const std::filesystem::path late = runner->log()->file();
  EXPECT_NE(late, early);
  runner->end();

  // The first log gets its closing note from nextService, before the new log takes over.
  EXPECT_EQ(engineShape(logLines(early)).back(), "note closed");
  const std::vector<Json> lines = logLines(late);
  EXPECT_EQ(engineShape(lines), (std::vector<std::string>{"operation", "note opened", "engine",
                                                          "note onLive", "note closed"}));
  // Searches the operation's whole text, so the test does not depend on how the name is nested
  // inside it.
  EXPECT_EQ(first(lines, "operation")["operation"].dump().find("nextService") != std::string::npos,
            true)
      << first(lines, "operation");
  // Unlike the note written on going live, this one has no recording or destinations: the outputs
  // carry on from the earlier service.
  EXPECT_EQ(first(lines, "note"), (Json{{"service", "opened"}, {"name", "Late"}}));
  // The live note of the new log says what Live shows, although it did not change.
  std::vector<Json> notes;
  for (const Json& line : lines) {
    if (line["kind"] == "note" && line["value"].contains("onLive")) notes.push_back(line["value"]);
  }
  const std::vector<Json> expected{Json{{"onLive", "Sermon"}}};
  EXPECT_EQ(notes, expected);
}

TEST_F(RunLogTest, EachLogSaysOnceWhatSchedulingEachThreadGotAndAgainWhenItChanges) {
  using Platform::ThreadScheduling;
  // The scheduling book is shared by the whole test program, so a name of its own keeps other
  // threads' notes out of the result.
  const std::string thread = "Tessary log test";
  Platform::SchedulingBook::note({thread, ThreadScheduling::Granted::ordinary, 0,
                                  ThreadScheduling::By::nobody,
                                  {"The system refused (Operation not permitted).",
                                   "There is no system bus."}});
  ASSERT_EQ(runner->goLive({"Early", true, {}, {}, false}), std::nullopt);
  // Three ticks with an unchanged entry must not repeat its line.
  main.advance(3);
  Platform::SchedulingBook::note(
      {thread, ThreadScheduling::Granted::realTime, 15, ThreadScheduling::By::realtimeKit});
  // Lets ticks pass so that the early log picks up the changed entry before the next service
  // starts.
  main.advance(2);
  const std::filesystem::path early = runner->log()->file();
  ASSERT_EQ(runner->nextService("Late"), std::nullopt);
  const std::filesystem::path late = runner->log()->file();
  runner->end();

  // Details that say nothing are left out of the line: level 0 and "by nobody" are missing here,
  // and the empty list of refusals is missing from the granted one.
  const Json refused{{"thread", thread},
                     {"granted", "ordinary"},
                     {"refusals", Json::array({"The system refused (Operation not permitted).",
                                               "There is no system bus."})}};
  const Json granted{
      {"thread", thread}, {"granted", "real-time"}, {"level", 15}, {"by", "RealtimeKit"}};
  EXPECT_EQ(schedulingOf(logLines(early), thread), (std::vector<Json>{refused, granted}));
  // The new log starts from the entry as it stands now, so the earlier refusal does not appear in
  // it.
  EXPECT_EQ(schedulingOf(logLines(late), thread), std::vector<Json>{granted});
}

TEST_F(RunLogTest, OperationsWhileNoRunIsOpenAreWrittenNowhere) {
  send(putInNext("sermon"));
  send(take(SceneTransition::cut()));
  // Even the folder is missing, so launching the runner and sending operations does not create it.
  EXPECT_FALSE(std::filesystem::exists(place.logs));
}

}  // namespace
