// The clip flow from the recorded service to the sermon's page, on the loop main queue: a
// five-minute recording made by ffmpeg with a service log that puts "Sermon" on Live from 0:40
// to 4:10, the real after board, sender, cut and uploader, and the test's TLS clip service
// behind a relay that can cut an upload short.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClipServiceRig.h"
#include "InputKit/MediaFixtures.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/SermonSender.h"
#include "SupportKit/ServiceLog.h"

namespace {

namespace fs = std::filesystem;
using Pellora::ClipService;
using Studio::ClipsScreen;
using Case = ClipsScreen::Case;
using Phase = Studio::SermonSender::Phase;

const std::string serviceID = "Sunday 2024-03-10 10.30.00";
const Platform::Date tenThirty = Platform::Date::fromUnixSeconds(1'710'066'600);

struct ClipFlowEndToEnd : ::testing::Test, ClipFlowTests::ClipServiceRig {
  ClipFlowEndToEnd() : ClipServiceRig(256 * 1024) {}

  fs::path recording = rig.folder / "Recordings" / (serviceID + ".mp4");
  int activities = 0;
  std::shared_ptr<Studio::SermonSender> sender;
  std::shared_ptr<Studio::AfterBoard> board;
  std::shared_ptr<Studio::ClipsFlow> flow;

  void SetUp() override {
    fs::create_directories(recording.parent_path());
    InputKitTests::makeMedia(recording,
                             "-f lavfi -i testsrc2=size=320x180:rate=30:duration=300 "
                             "-f lavfi -i sine=duration=300",
                             "-c:v libx264 -preset ultrafast -g 60 -c:a aac -movflags "
                             "+frag_keyframe+empty_moov+default_base_moof");
    auto log = SupportKit::ServiceLog::open(rig.folder / "Logs",
                                            StreamEngine::serviceLogRun("Sunday", tenThirty.advanced(12)),
                                            1 << 20, 20);
    ASSERT_TRUE(log);
    using Kind = SupportKit::ServiceLog::Kind;
    (*log)->record(Kind::note, StreamBase::Json{{"onLive", "Sermon"}}, tenThirty.advanced(40));
    (*log)->record(Kind::note, StreamBase::Json{{"onLive", "Worship"}}, tenThirty.advanced(250));
    (*log)->flush();

    // The clip service answers the precheck, and the look-up with what it has completed.
    rig.server.answer(std::string(ClipService::apiPath) + "precheck",
                      Pellora::HostedServices::json(
                          200, R"({"state":"ready","church_name":"Grace","is_owner":true,)"
                               R"("email_when_ready":true})"));
    rig.server.on(ClipService::path("sent"), ClipService::sentFrom(rig.pending.marks(), "c1"));

    sender = makeSender([this](std::string_view) -> std::shared_ptr<void> {
      ++activities;
      return std::make_shared<int>(0);
    });
    board = Studio::AfterBoard::make(
        main, {rig.folder / "Recordings", rig.folder / "Logs",
               [] { return std::set<fs::path>{}; }, {}, Studio::AfterBoard::Workers::serial(),
               {}, "UTC"});
    flow = Studio::ClipsFlow::make(main, sender, board);
  }

  bool finished(const std::function<void(Studio::ClipsFlow::Done)>& operation) {
    bool over = false;
    operation([&] { over = true; });
    return until([&] { return over; });
  }

};

TEST_F(ClipFlowEndToEnd, FromTheRecordingToTheSermonsPageAndAnotherPartCarriedOn) {
  ASSERT_TRUE(finished([&](auto done) { flow->open(done); }));
  ASSERT_EQ(board->services.get().size(), 1u);
  EXPECT_EQ(flow->screen(), ClipsScreen::of(Case::welcome));
  EXPECT_EQ(flow->precheck.get()->churchName, "Grace");

  ASSERT_TRUE(finished([&](auto done) { flow->start(recording, done); }));
  ASSERT_EQ(flow->screen(), ClipsScreen::of(Case::trim));
  ASSERT_EQ(flow->suggestion.get(), (Studio::SermonRange::Range{40, 250}));
  EXPECT_EQ(sender->range.get().start(), 40);
  EXPECT_EQ(sender->range.get().end(), 250);
  ASSERT_TRUE(finished([&](auto done) { flow->next(done); }));
  ASSERT_EQ(flow->screen(), ClipsScreen::of(Case::check));
  flow->send();
  ASSERT_TRUE(until([&] { return flow->screen().which == Case::done; }))
      << static_cast<int>(flow->screen().which);
  EXPECT_EQ(activities, 1);
  EXPECT_EQ(flow->emailTo(), "u1@example.org");

  ASSERT_EQ(rig.service.reservations(), 1);
  const auto first = sender->phase.get().sermonID;
  // The joined upload is the cut: 210 s, within one picture.
  std::string key;
  for (const auto& step : rig.service.steps()) {
    if (step.rfind("reserve ", 0) == 0) key = step.substr(8);
  }
  const auto session = rig.service.session(key);
  ASSERT_TRUE(session && session->joined);
  const fs::path received = rig.folder / "received.mp4";
  std::ofstream(received, std::ios::binary) << *session->joined;
  EXPECT_NEAR(InputKitTests::ffprobeSeconds(received), 210, 1.0 / 30);
  const auto marks = rig.pending.marks().sermons("c1");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks.front().sermonID, first);
  EXPECT_EQ(marks.front().start, 40);
  EXPECT_EQ(marks.front().end, 250);
  EXPECT_EQ(flow->sermonURL(first).absoluteString,
            "https://127.0.0.1:" + std::to_string(rig.relay.port()) + "/web/rozuva/pellora/" + first);

  // The recording now shows as sent.
  ASSERT_TRUE(finished([&](auto done) { flow->another(done); }));
  ASSERT_TRUE(finished([&](auto done) { flow->select(recording, done); }));
  ASSERT_EQ(flow->screen().which, Case::alreadySent);
  EXPECT_EQ(flow->screen().sermon->sermonID, first);

  // Another part, 4:10 to 5:00, whose second part the relay cuts: stopped, then carried on.
  ASSERT_TRUE(finished([&](auto done) { flow->sendAnotherPart(done); }));
  ASSERT_EQ(flow->screen(), ClipsScreen::of(Case::trim));
  auto later = sender->range.get();
  later.setStart(250);
  later.setEnd(300);
  sender->range.set(later);
  EXPECT_EQ(flow->trimProblem(), std::nullopt);
  ASSERT_TRUE(finished([&](auto done) { flow->next(done); }));
  const int putsBefore = static_cast<int>(rig.puts().size());
  rig.service.fail("part 2", ClipService::Fault{.cutAfter = rig.partSize / 2});
  flow->send();
  ASSERT_TRUE(until([&] { return flow->screen().which == Case::stopped; }))
      << static_cast<int>(flow->screen().which) << " after " << rig.puts().size() << " puts";
  EXPECT_TRUE(sender->pending.get());
  // The relay cuts every try curl makes by itself; the cuts it did not use must not meet the
  // carried-on upload.
  rig.service.clearFaults();
  flow->carryOn();
  ASSERT_TRUE(until([&] { return flow->screen().which == Case::done; }));
  EXPECT_NE(sender->phase.get().sermonID, first);
  const auto numbers = rig.puts();
  const std::vector<std::int64_t> second(numbers.begin() + putsBefore, numbers.end());
  EXPECT_EQ(std::count(second.begin(), second.end(), 1), 1);  // confirmed once, never again
  EXPECT_EQ(rig.pending.marks().sermons("c1").size(), 2u);
  EXPECT_EQ(activities, 3);
}

}  // namespace

namespace {

// A picked folder, FIFO or text file gives no length: the flow says it cannot be read, and
// dismissing that returns to choosing with nothing chosen.
TEST_F(ClipFlowEndToEnd, APickedFileThatIsNoVideoIsUnreadable) {
  const fs::path folder = rig.folder / "Picked folder";
  fs::create_directories(folder);
  const fs::path fifo = rig.folder / "picked.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path text = rig.folder / "notes.mp4";
  std::ofstream(text) << "not a video";
  ASSERT_TRUE(finished([&](auto done) { flow->open(done); }));
  for (const auto& picked : {folder, fifo, text}) {
    SCOPED_TRACE(picked.filename().string());
    ASSERT_TRUE(finished([&](auto done) { flow->start(picked, done); }));
    EXPECT_EQ(flow->screen(),
              ClipsScreen::troubled(Studio::ClipsTrouble::of(Studio::ClipsTrouble::Case::unreadable)));
    EXPECT_FALSE(flow->canContinue());
    flow->dismissTrouble();
    EXPECT_EQ(flow->screen(), ClipsScreen::of(Case::choose));
    EXPECT_EQ(flow->selected.get(), std::nullopt);
  }
}

// The recording is deleted between the check and the send: the cut fails, the operator reads
// why, and nothing is left pending.
TEST_F(ClipFlowEndToEnd, ARecordingDeletedBeforeSendingEndsInATrouble) {
  const fs::path copy = rig.folder / "Copy of the service.mp4";
  fs::copy_file(recording, copy);
  ASSERT_TRUE(finished([&](auto done) { flow->open(done); }));
  ASSERT_TRUE(finished([&](auto done) { flow->start(copy, done); }));
  ASSERT_TRUE(finished([&](auto done) { flow->next(done); }));
  ASSERT_EQ(flow->screen(), ClipsScreen::of(Case::check));
  fs::remove(copy);
  flow->send();
  ASSERT_TRUE(until([&] { return !sender->isBusy(); }));
  const auto shown = flow->screen();
  ASSERT_EQ(shown.which, Case::trouble);
  EXPECT_EQ(shown.trouble->which, Studio::ClipsTrouble::Case::failed);
  EXPECT_FALSE(shown.trouble->text.empty());
  EXPECT_EQ(flow->currentStep(), Studio::ClipsStep::sending);
  EXPECT_EQ(sender->pending.get(), std::nullopt);
  EXPECT_EQ(rig.service.reservations(), 0);
}

}  // namespace
