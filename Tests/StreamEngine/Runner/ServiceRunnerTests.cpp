/*
 * Checks how a service runner gets ready, opens a run, hands over to the next one and ends, on a
 * main queue the tests advance by hand. The first tests use the runner the fixture provides; the
 * later ones swap in one whose recorder writes scripted parts, so a test decides when a part may
 * finish. Pictures enter through the engine's bus, the recorder reports its parts in its status,
 * and the open run lists them once the queue has advanced. Tests therefore wait for the recorder
 * first, then advance, and only then read the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OutputKit/Recorder/Repair.h"
#include "OutputKit/ScriptedParts.h"
#include "Platform/Media/PixelBuffer.h"
#include "RunnerFixtures.h"

namespace {

using namespace RunnerFixtures;
using OutputKit::Recorder;

TEST_F(RunnerTest, IsReadyOnlyOnceTheRecoveryAndTheRepairOfTheRecordingsHaveRun) {
  // A part a crash left unfinished, with nothing in it: the repair sets it aside.
  std::filesystem::create_directories(place.recordings);
  const std::filesystem::path part = place.recordings / "Sunday.mp4";
  std::ofstream(part) << "not a movie";
  // The marker beside the part is what makes it count as unfinished. The file is empty; only its
  // existence is looked at here.
  std::ofstream(OutputKit::Repair::marker(part)).flush();

  std::vector<bool> told;
  bool repairedWhenReady = false;
  // Observing starts before the launch, and the single true expected below means that registering
  // does not report the current false.
  const auto observed = runner->observeReady([&](const bool& ready) {
    told.push_back(ready);
    // Looked up inside the callback, because a check after the launch would also pass if the
    // repair ran later than the announcement.
    repairedWhenReady = !std::filesystem::exists(OutputKit::Repair::marker(part));
  });
  EXPECT_FALSE(runner->isReady());
  // Until the runner is ready, a service that is otherwise fine is refused.
  EXPECT_EQ(runner->startProblem({"Sunday", true, {}, {}, false}), Refusal::gettingReady());
  launch();
  EXPECT_TRUE(runner->isReady());
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_TRUE(repairedWhenReady);
}

TEST_F(RunnerTest, RecordingsTakeTheEnginesCanvasWithTheGivenOrTheUsualSettings) {
  EXPECT_EQ(runner->recording().folder, place.recordings);
  EXPECT_EQ(runner->recording().quality, OutputKit::RecordingQuality::high);
  EXPECT_EQ(runner->recording().sound, OutputKit::SoundQuality::high);
  EXPECT_EQ(runner->recording().canvas, engine->renderer().canvas());

  Recorder::Settings given(folder / "elsewhere", OutputKit::RecordingQuality::good,
                           OutputKit::SoundQuality::best);
  // Differs from the canvas expected at the end on purpose: the engine's canvas replaces the given
  // one, while folder, qualities and fragment length are kept.
  given.canvas = StreamBase::CanvasSize(3840, 2160);
  given.fragmentSeconds = 2;
  // This runner is never launched, so the recording settings have to be settled by its constructor
  // alone.
  runner = std::make_unique<ServiceRunner>(
      *engine, typedShow(), SceneCore::SoundPage{}, place, nullptr, given,
      OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
      OutputKit::StreamKeys::memory({}), [this] { return wall(); }, main, thermal);
  EXPECT_EQ(runner->recording().folder, folder / "elsewhere");
  EXPECT_EQ(runner->recording().quality, OutputKit::RecordingQuality::good);
  EXPECT_EQ(runner->recording().sound, OutputKit::SoundQuality::best);
  EXPECT_EQ(runner->recording().fragmentSeconds, 2);
  EXPECT_EQ(runner->recording().canvas, engine->renderer().canvas());
}

TEST_F(RunnerTest, TheEngineGetsTheNextMixPlanWithEveryApplication) {
  const auto& controller = runner->controller();
  // The plan for the next mix must already match before any command is sent, not just after a
  // change.
  EXPECT_EQ(engine->plans().nextMix,
            controller.state().mixPlan(StreamBase::RenderTarget::next(), controller.sound()));
  (void)runner->controller().send(ProgramFixtures::putInNext("sermon"), std::nullopt);
  EXPECT_EQ(engine->plans().next, controller.state().renderPlan(StreamBase::RenderTarget::next()));
  EXPECT_EQ(engine->plans().nextMix,
            controller.state().mixPlan(StreamBase::RenderTarget::next(), controller.sound()));
}

// A recorder on scripted parts, whose finishes a test may hold back.
class EndingTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    RunOutputs outputs = RunOutputs::real();
    outputs.recorder = [this](const Recorder::Settings& settings, RunOutputs::Log log) {
      Recorder::Environment environment;
      environment.makePart = parts.factory();
      return std::make_shared<Recorder>(settings, std::move(log), environment);
    };
    runner = makeRunner(outputs);
    launch();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave finishes held; they are let go before the
    // base tears down the rest.
    parts.releaseFinishes();
    RunnerTest::TearDown();
  }

  // One program picture through the bus.
  void picture() {
    const auto pixels =
        Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange);
    engine->bus().video({pixels, main.now()});
    // Moves on by one frame at 30 a second, so the next picture gets a later time than this one.
    main.advance(1.0 / 30);
  }

  OutputKitTests::ScriptedParts parts;
};

TEST_F(EndingTest, WithNoRunOpenNothingChanges) {
  // No value means no refusal: with nothing open the call is accepted and does nothing.
  EXPECT_EQ(runner->nextService("Later"), std::nullopt);
  EXPECT_TRUE(runner->closed().empty());
  bool done = false;
  runner->end([&] { done = true; });
  EXPECT_TRUE(done) << "at once";
  EXPECT_TRUE(runner->closed().empty());
}

TEST_F(EndingTest, TheNextServiceClosesTheRunWithItsOwnPartsAndOpensANewOne) {
  ASSERT_EQ(runner->goLive({"First", true, {}, {}, false}), std::nullopt);
  // A copy, since the run it comes from is replaced by the next service and is compared with it
  // afterwards.
  const ServiceRun first = *runner->run();
  picture();
  ASSERT_TRUE(eventually(main, [&] { return runner->recorder()->status().parts.size() == 1; }));
  // The recorder's status knows the part already; the run lists it only after this second has
  // passed on the queue.
  main.advance(1);
  ASSERT_EQ(runner->run()->parts.size(), 1u);

  int closedTold = 0;
  const auto observed = runner->observeClosed([&](const auto&) { ++closedTold; });
  main.advance(10);
  ASSERT_EQ(runner->nextService("Second"), std::nullopt);
  EXPECT_EQ(closedTold, 1);
  ASSERT_EQ(runner->closed().size(), 1u);
  // Refers into the runner's list, which grows when the second run ends, so the last checks index
  // the list afresh.
  const ServiceRun& closed = runner->closed()[0];
  EXPECT_EQ(closed.id, first.id);
  EXPECT_EQ(closed.closed, wall());
  EXPECT_EQ(closed.parts, std::vector<std::filesystem::path>{parts.calls()[0].url});
  const ServiceRun& second = *runner->run();
  EXPECT_NE(second.id, first.id);
  EXPECT_EQ(second.name, "Second");
  // Closing and opening are held against the same clock reading: the second run starts at the
  // moment the first one ends.
  EXPECT_EQ(second.opened, wall());
  EXPECT_TRUE(second.parts.empty());
  EXPECT_NE(second.log, first.log);
  EXPECT_TRUE(runner->hasTimer()) << "the timer goes on";

  // The recorder carries on into the new run at its next picture, in a part of its own.
  picture();
  ASSERT_TRUE(eventually(main, [&] { return runner->recorder()->status().parts.size() == 2; }));
  main.advance(1);
  EXPECT_EQ(runner->run()->parts, std::vector<std::filesystem::path>{parts.calls()[1].url});
  // The run moves to the closed list within the call, with no need to wait for the outputs to
  // stop.
  runner->end();
  ASSERT_EQ(runner->closed().size(), 2u);
  EXPECT_EQ(runner->closed()[1].parts, std::vector<std::filesystem::path>{parts.calls()[1].url});
  EXPECT_EQ(runner->closed()[0].parts, std::vector<std::filesystem::path>{parts.calls()[0].url});
}

TEST_F(EndingTest, EndingLetsTheOutputsGoOnlyOnceBothHaveStopped) {
  ASSERT_EQ(runner->goLive({"Sunday", true, {unanswered()}, {}, false}), std::nullopt);
  picture();
  // A part has to exist before finishes are held, or the recorder would have nothing to wait for
  // when the run ends.
  ASSERT_TRUE(parts.waitFor([](const auto& calls) { return calls.size() == 1; }));
  parts.holdFinishes();
  // Own references, so that both outputs can still be asked for their status after the runner has
  // dropped them.
  const auto recorder = runner->recorder();
  const auto stream = runner->streamOutput();
  bool done = false;
  runner->end([&] { done = true; });
  // From here to the journal check, everything has changed before end returns; only the outputs
  // themselves linger.
  EXPECT_EQ(runner->run(), std::nullopt);
  EXPECT_EQ(runner->log(), nullptr);
  EXPECT_FALSE(runner->isAwake());
  EXPECT_FALSE(runner->hasTimer());
  EXPECT_TRUE(runner->busTokens().empty());
  EXPECT_EQ(engine->bus().count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(place.journal));
  EXPECT_EQ(runner->recorder(), recorder) << "kept until both have stopped";
  EXPECT_EQ(runner->streamOutput(), stream);

  main.advance(2);
  EXPECT_FALSE(done) << "the recorder's part is still being finished";
  parts.releaseFinishes();
  ASSERT_TRUE(eventually(main, [&] { return done; }));
  EXPECT_EQ(recorder->status().phase, Recorder::Phase::idle);
  EXPECT_FALSE(stream->status().live);
  EXPECT_EQ(runner->recorder(), nullptr);
  EXPECT_EQ(runner->streamOutput(), nullptr);
}

// The outputs of the run that ended are not the new run's, even before they have stopped: a
// new run that only records has no stream output, and streaming can be added to it.
TEST_F(EndingTest, GoingLiveAgainBeforeTheOutputsHaveStoppedKeepsOnlyTheNewOnes) {
  ASSERT_EQ(runner->goLive({"Early", true, {unanswered()}, {}, false}), std::nullopt);
  picture();
  ASSERT_TRUE(parts.waitFor([](const auto& calls) { return calls.size() == 1; }));
  parts.holdFinishes();
  const auto early = runner->recorder();
  bool done = false;
  runner->end([&] { done = true; });
  ASSERT_EQ(runner->goLive({"Late", true, {}, {}, false}), std::nullopt);
  const auto late = runner->recorder();
  ASSERT_NE(late, early);
  EXPECT_EQ(runner->streamOutput(), nullptr);
  // One sink is the new recorder; the early recorder and stream left the bus when their run ended.
  EXPECT_EQ(engine->bus().count(), 1u);
  parts.releaseFinishes();
  ASSERT_TRUE(eventually(main, [&] { return done; }));
  // The late completion of the first run clears only its own outputs and must not take the new
  // recorder with them.
  EXPECT_EQ(runner->recorder(), late);
  EXPECT_EQ(runner->streamOutput(), nullptr);
  EXPECT_EQ(runner->run()->name, "Late");
  // Would be refused if the ended run's stream still counted as this run's.
  EXPECT_EQ(runner->stream({unanswered("b")}), std::nullopt);
}

TEST_F(EndingTest, ShuttingDownWithNoRunOpenOnlyStopsTheEngine) {
  // Started here so that the check below sees a running engine being stopped.
  engine->start();
  runner->shutdown();
  EXPECT_FALSE(engine->isRunning());
  EXPECT_TRUE(runner->closed().empty());
}

}  // namespace
