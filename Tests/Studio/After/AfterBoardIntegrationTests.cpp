// The after board over recordings made by ffmpeg (one cut short, one still being written) and
// the real playing-length reader, its queues run one job at a time by the test.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "InputKit/MediaFixtures.h"
#include "Pellora/PlayingLength.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/AfterBoard.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace {

namespace fs = std::filesystem;
using Studio::AfterBoard;

// A service's id is the name and stamp of its first recording, which is that file's name without
// ".mp4". Sunday's part 2, stamped 11.00.00, therefore has no id of its own.
const std::string sundayId = "Sunday 2024-03-10 10.30.00";
const std::string eveningId = "Evening 2024-03-10 18.00.00";

class AfterBoardOnFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string picture = "-f lavfi -i testsrc=size=64x36:rate=5:duration=";
    const std::string codecs = "-c:v libx264 -preset ultrafast";
    // The folder has to be there before ffmpeg and the stream below write into it, as neither
    // makes it.
    fs::create_directories(recordings());
    InputKitTests::makeMedia(first, picture + "3", codecs);
    InputKitTests::makeMedia(second, picture + "2", codecs);
    // A recording cut short: its index, at the end, never came.
    const std::string whole = InputKitTests::fileBytes(second);
    std::ofstream(cutShort, std::ios::binary) << whole.substr(0, whole.size() / 2);
    // 12 s after the first part's name: Sunday's log, as the runner names it.
    auto log = SupportKit::ServiceLog::open(
        folder / "Logs",
        StreamEngine::serviceLogRun("Sunday", Platform::Date::fromUnixSeconds(1'710'066'612)),
        1 << 20, 20);
    ASSERT_TRUE(log);
    (*log)->record(SupportKit::ServiceLog::Kind::heat, StreamBase::Json{{"heat", "serious"}},
                   Platform::Date::fromUnixSeconds(1'710'066'612));
    (*log)->flush();

    // The two callbacks are asked for their values as the board works, so a test changes what is
    // "being written" just by assigning to the fixture's fields between refreshes.
    board = AfterBoard::make(
        main, {recordings(), folder / "Logs", [this] { return writing; },
               [this] { return writingLog; }, {scan, summaries, lengths},
               [this](const fs::path& file) {
                 // Counted before the reading, so a file that gives no length, such as the
                 // cut-short one, still counts as opened.
                 ++opened[file.filename().string()];
                 return Pellora::playingLength(file);
               },
               "UTC"});
    // Observing does not itself add an event: the first test finds nothing but "scanning" once a
    // refresh has begun.
    watches.push_back(board->isScanning.observe(
        [this](bool on) { events.push_back(on ? "scanning" : "idle"); }));
    watches.push_back(board->services.observe([this](const auto&) { events.push_back("services"); }));
    watches.push_back(board->selected.observe([this](const auto& id) {
      events.push_back("selected " + id.value_or("none"));
    }));
    watches.push_back(board->health.observe([this](const auto&) { events.push_back("health"); }));
    // The board publishes the whole map each time. Comparing it with the map before turns that
    // into one event for each file newly measured; a changed length of a known file would add
    // none.
    watches.push_back(board->lengths.observe([this](const std::map<fs::path, double>& now) {
      for (const auto& [file, seconds] : now) {
        if (!known.contains(file)) events.push_back("length " + file.filename().string());
      }
      known = now;
    }));
  }

  fs::path recordings() const { return folder / "Recordings"; }

  // Runs every queue's work until none is left, and gives the events published meanwhile.
  std::vector<std::string> drive() {
    // A job on one queue may hand work to another, and a queue already passed gets its turn in the
    // next round. The 40 rounds are a fixed bound well above what one refresh needs, so nothing
    // here asks whether the queues are empty.
    for (int round = 0; round < 40; ++round) {
      main.runUntilIdle();
      scan->runUntilIdle();
      summaries->runUntilIdle();
      lengths->runUntilIdle();
    }
    // Takes the events and leaves the list empty, so each call gives what came since the last one,
    // including events published before the queues were run.
    return std::exchange(events, {});
  }

  // Only begins a refresh. Nothing more happens until the test runs the queues, and done goes up
  // when the refresh answers.
  void refreshed() {
    board->refresh([this] { ++done; });
  }

  TestSupport::TemporaryFolder folder;
  // Members are initialised in the order they are declared, so folder has to stay above these
  // paths, which are built from it.
  const fs::path first = recordings() / "Sunday 2024-03-10 10.30.00.mp4";
  const fs::path second = recordings() / "Sunday 2024-03-10 11.00.00 part 2.mp4";
  const fs::path cutShort = recordings() / "Evening 2024-03-10 18.00.00.mp4";
  Platform::ManualMainQueue main;
  std::shared_ptr<Platform::ManualMainQueue> scan = std::make_shared<Platform::ManualMainQueue>();
  std::shared_ptr<Platform::ManualMainQueue> summaries = std::make_shared<Platform::ManualMainQueue>();
  std::shared_ptr<Platform::ManualMainQueue> lengths = std::make_shared<Platform::ManualMainQueue>();
  std::set<fs::path> writing;
  std::optional<fs::path> writingLog;
  std::map<std::string, int> opened;
  std::shared_ptr<AfterBoard> board;
  std::vector<Platform::Observation> watches;
  std::vector<std::string> events;
  // The lengths as last published, kept so that the observer can tell which files are new.
  std::map<fs::path, double> known;
  int done = 0;
};

TEST_F(AfterBoardOnFiles, PublishesInOrderAndMeasuresEachFinishedFileOnce) {
  writing = {second};
  refreshed();
  // The scanning flag goes up inside the call to refresh, before any queue has run.
  EXPECT_EQ(events, std::vector<std::string>{"scanning"});
  // The list comes before the selection, so an observer of the selection can already find the
  // service it names. The cut-short file is opened but gives no length event, and "idle" comes
  // last.
  EXPECT_EQ(drive(), (std::vector<std::string>{"scanning", "services", "selected " + eveningId,
                                               "health",
                                               "length " + first.filename().string(), "idle"}));
  EXPECT_EQ(done, 1);
  ASSERT_EQ(board->services->size(), 2u);
  // At 5 pictures a second one picture lasts 0.2 s, so 0.25 allows the length to be out by one
  // picture but not by two.
  EXPECT_NEAR(board->lengths->at(first), 3, 0.25);
  EXPECT_FALSE(board->lengths->contains(second));
  EXPECT_FALSE(board->lengths->contains(cutShort));
  EXPECT_EQ(opened, (std::map<std::string, int>{{cutShort.filename().string(), 1},
                                                 {first.filename().string(), 1}}));
  // Evening, at 18:00, is newer and stands at 0, so Sunday is at 1. This is a copy, which lets the
  // test ask about the service again after the list has emptied.
  const auto sunday = board->services.get()[1];
  EXPECT_EQ(sunday.parts.size(), 2u);
  // Sunday's log has no closing note: the program stopped during it, and it got very hot.
  EXPECT_EQ(board->summary(sunday)->headline(), "2 things to look at");
  EXPECT_EQ(board->summary(board->services.get()[0])->headline(), "No log for this service");

  // The recording has ended: its part is measured now, the cut-short file tried again, and
  // the first part not opened again.
  writing.clear();
  refreshed();
  // The selection and the summaries are as they were, so neither "selected" nor "health" is
  // published again.
  EXPECT_EQ(drive(), (std::vector<std::string>{"scanning", "services",
                                               "length " + second.filename().string(), "idle"}));
  EXPECT_NEAR(board->lengths->at(second), 2, 0.25);
  // A length once read is kept for its file, while a failed reading is not remembered and is tried
  // at each refresh: the cut-short file goes from 1 to 2.
  EXPECT_EQ(opened, (std::map<std::string, int>{{cutShort.filename().string(), 2},
                                                 {first.filename().string(), 1},
                                                 {second.filename().string(), 1}}));

  // Files gone: nothing listed or chosen, no summaries, but the lengths are kept.
  fs::remove_all(recordings());
  refreshed();
  EXPECT_EQ(drive(), (std::vector<std::string>{"scanning", "services", "selected none", "health",
                                               "idle"}));
  EXPECT_EQ(board->service(), std::nullopt);
  EXPECT_EQ(board->lengths->size(), 2u);
  EXPECT_EQ(board->summary(sunday), std::nullopt);
  EXPECT_EQ(done, 3);
}

TEST_F(AfterBoardOnFiles, TheLogOfTheOpenRunIsNotTakenForOneCutShort) {
  refreshed();
  drive();
  const auto sunday = board->services.get()[1];
  ASSERT_TRUE(sunday.log);
  // The stop is listed before the heat, so the first finding is enough to show it.
  EXPECT_EQ(board->summary(sunday)->findings.front().text,
            "Tessary stopped during the service. The recording may end early.");
  // The same file, as the runner may name it.
  writingLog = folder / "Logs" / "." / sunday.log->filename();
  refreshed();
  drive();
  // The log's bytes have not changed. Only the finding about the stop goes, because a log still
  // open cannot have its closing note yet.
  EXPECT_EQ(board->summary(sunday)->findings,
            (std::vector<Studio::ServiceHealth::Finding>{
                {Studio::ServiceHealth::Level::fix,
                 "This computer got very hot. Give it more air next time."}}));
}

TEST_F(AfterBoardOnFiles, ARefreshDuringOneReturnsAtOnce) {
  refreshed();
  // Running just these two queues stops the refresh half way: the list is out, the summaries and
  // lengths are still waiting.
  scan->runUntilIdle();
  main.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"scanning", "services", "selected " + eveningId}));
  events.clear();
  int answeredAtOnce = 0;
  board->refresh([&] { ++answeredAtOnce; });
  EXPECT_EQ(answeredAtOnce, 1);
  EXPECT_TRUE(events.empty());
  // The first refresh carries on where it stood. The second added no work, so there is no second
  // "scanning" and each length comes once.
  EXPECT_EQ(drive(), (std::vector<std::string>{"health", "length " + first.filename().string(),
                                               "length " + second.filename().string(),
                                               "idle"}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(opened[first.filename().string()], 1);
}

TEST_F(AfterBoardOnFiles, TheSelectionFollowsTheList) {
  EXPECT_EQ(board->service(), std::nullopt);
  refreshed();
  drive();
  EXPECT_EQ(board->selected.get(), eveningId);
  // Chosen by the operator while a refresh runs, and still listed: kept.
  refreshed();
  board->selected.set(sundayId);
  drive();
  EXPECT_EQ(board->selected.get(), sundayId);
  EXPECT_EQ(board->service()->id, sundayId);
  // Naming a service that is not listed: the first listed is shown, and the next refresh
  // chooses it.
  board->selected.set("Gone 2024-03-03 10.30.00");
  // The selection still holds the unlisted name here; service() falls back without writing to it.
  EXPECT_EQ(board->service()->id, eveningId);
  board->selected.set(std::nullopt);
  EXPECT_EQ(board->service()->id, eveningId);
  board->selected.set("Gone 2024-03-03 10.30.00");
  refreshed();
  drive();
  EXPECT_EQ(board->selected.get(), eveningId);
}

TEST_F(AfterBoardOnFiles, ARunningRefreshKeepsTheBoardAlive) {
  const std::weak_ptr<AfterBoard> weak = board;
  refreshed();
  watches.clear();
  // The fixture lets go of its own pointer, so what keeps the board now is the refresh under way.
  // It has to let go too when it ends, or the last check fails.
  board.reset();
  EXPECT_FALSE(weak.expired());
  drive();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AfterBoardOnFiles, OnItsOwnQueuesWithTheRecordingReaders) {
  // Without callbacks no file counts as being written, and without a length reader the board uses
  // its own, so both whole Sunday parts are measured.
  const auto own = AfterBoard::make(
      main, {recordings(), folder / "Logs", {}, {}, AfterBoard::Workers::serial(), {}, "UTC"});
  own->refresh([this] { ++done; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The main queue is still run by hand, so the loop has to keep running it while the workers go
  // on by themselves. After 60 s it gives up and the check of done fails.
  while (done == 0 && std::chrono::steady_clock::now() < deadline) {
    main.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(done, 1);
  EXPECT_FALSE(own->isScanning.get());
  EXPECT_EQ(own->services->size(), 2u);
  EXPECT_EQ(own->lengths->size(), 2u);
  EXPECT_NEAR(own->lengths->at(second), 2, 0.25);
}

}  // namespace
