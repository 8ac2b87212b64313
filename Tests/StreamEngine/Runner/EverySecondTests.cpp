/*
 * Checks what the runner does on the ticks of an open run: it logs counters, follows the heat and
 * picks up new part files. The clock moves when a test calls main.advance, so a minute of ticks
 * passes at once and the counts are exact. Results are read back from the run's log as JSON, or
 * asked of the runner and its outputs. The fixture launches its runner in SetUp; a test that swaps
 * in another has to launch that one too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OutputKit/ScriptedParts.h"
#include "Platform/Media/PixelBuffer.h"
#include "RunnerFixtures.h"

namespace {

using namespace RunnerFixtures;
using Platform::ThermalState;

int countOf(const std::vector<Json>& lines, const std::string& kind) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const Json& line) { return line["kind"] == kind; }));
}

std::vector<std::string> heatWords(const std::vector<Json>& lines) {
  std::vector<std::string> words;
  for (const Json& line : lines) {
    if (line["kind"] == "heat") words.push_back(line["value"]["heat"]);
  }
  return words;
}

class EverySecondTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    launch();
  }
};

TEST_F(EverySecondTest, CountersComeWithEverySixtiethTickAndTheNextServiceKeepsTheCount) {
  ASSERT_EQ(runner->goLive({"First", true, {}, {}, false}), std::nullopt);
  main.advance(59);
  EXPECT_EQ(countOf(openLog(), "counters"), 0);
  main.advance(1);
  const std::vector<Json> first = openLog();
  ASSERT_EQ(countOf(first, "counters"), 1);
  // The reference points into first, which must outlive it. The count asserted above rules out
  // find_if returning end().
  const Json& counters = std::find_if(first.begin(), first.end(), [](const Json& line) {
                           return line["kind"] == "counters";
                         })->at("value");
  EXPECT_TRUE(counters.contains("recordingDropped"));
  EXPECT_FALSE(counters.contains("streamReconnects")) << "the run does not stream";

  // The count runs on across logs: 60 ticks and these 30 make 90 when the second log opens, 29
  // more make 119, and the last is the 120th.
  main.advance(30);
  ASSERT_EQ(runner->nextService("Second"), std::nullopt);
  main.advance(29);
  EXPECT_EQ(countOf(openLog(), "counters"), 0);
  main.advance(1);
  EXPECT_EQ(countOf(openLog(), "counters"), 1) << "the 30th tick of the new log is the 120th";
}

TEST_F(EverySecondTest, ATickWithNoRunOpenDoesNothing) {
  ASSERT_EQ(runner->goLive({"First", true, {}, {}, false}), std::nullopt);
  main.advance(10);
  runner->end();
  // Only what the timer writes is counted: the recorder may still add its own stop records.
  const auto timed = [&] {
    const std::vector<Json> lines = logLines(runner->closed().back().log.value());
    return countOf(lines, "counters") + countOf(lines, "heat");
  };
  const int timedLines = timed();
  // A timer still running would add two counters lines and a heat line in these 120 ticks, so an
  // equal total shows that it stopped.
  thermal.state = ThermalState::critical;
  main.advance(120);
  EXPECT_EQ(runner->heat(), ThermalState::nominal) << "no timer reads the heat";
  EXPECT_EQ(timed(), timedLines);
}

TEST_F(EverySecondTest, EachChangeOfHeatIsRecordedAndTheStreamIsHotFromSeriousOn) {
  ASSERT_EQ(runner->goLive({"Sunday", false, {unanswered()}, {}, false}), std::nullopt);
  const auto& stream = runner->streamOutput();
  ASSERT_NE(stream, nullptr);
  struct Step {
    ThermalState state;
    bool hot;
  };
  // The heat starts nominal, so the first step is already a change, and the return to nominal is
  // logged like the others.
  for (const Step step : {Step{ThermalState::fair, false}, Step{ThermalState::serious, true},
                          Step{ThermalState::critical, true}, Step{ThermalState::nominal, false}}) {
    thermal.state = step.state;
    main.advance(3);  // the same state at every tick is recorded once
    EXPECT_EQ(runner->heat(), step.state);
    EXPECT_EQ(stream->isHot(), step.hot);
  }
  EXPECT_EQ(heatWords(openLog()),
            (std::vector<std::string>{"fair", "serious", "critical", "nominal"}));

  // Passing false pins the heat: it reaches the stream without a tick, and the ticks below leave
  // it alone although the thermal source still reads nominal. Passing true follows the source
  // again; the nominal given with it is logged before the next tick reads fair.
  runner->setHeat(ThermalState::serious, false);
  EXPECT_TRUE(stream->isHot());
  main.advance(5);
  EXPECT_EQ(runner->heat(), ThermalState::serious) << "a pinned heat stays";
  EXPECT_FALSE(runner->heatFollowsMac());
  runner->setHeat(ThermalState::nominal, true);
  thermal.state = ThermalState::fair;
  main.advance(1);
  EXPECT_EQ(runner->heat(), ThermalState::fair);
  EXPECT_EQ(heatWords(openLog()),
            (std::vector<std::string>{"fair", "serious", "critical", "nominal", "serious",
                                      "nominal", "fair"}));
}

TEST_F(EverySecondTest, AStreamStartedLaterTakesTheHeatItIsGoingLiveIn) {
  runner->setHeat(ThermalState::critical, false);
  ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt);
  ASSERT_EQ(runner->stream({unanswered()}), std::nullopt);
  EXPECT_TRUE(runner->streamOutput()->isHot());
}

TEST_F(EverySecondTest, ANewPartFileUpdatesTheRunsPartsOnce) {
  OutputKitTests::ScriptedParts parts;
  RunOutputs outputs = RunOutputs::real();
  outputs.recorder = [&](const OutputKit::Recorder::Settings& settings, RunOutputs::Log log) {
    OutputKit::Recorder::Environment environment;
    environment.makePart = parts.factory();
    return std::make_shared<OutputKit::Recorder>(settings, std::move(log), environment);
  };
  runner = makeRunner(outputs);
  launch();
  ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt);
  int told = 0;
  // Registered after going live, so the opening of the run is not counted.
  const auto observed = runner->observeRun([&](const auto&) { ++told; });
  main.advance(2);
  EXPECT_EQ(told, 0) << "no part yet";

  auto pixels = Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange);
  engine->bus().video({pixels, main.now()});
  // Waiting runs due work without moving the clock. The three ticks after it see the same single
  // part and report it once.
  ASSERT_TRUE(eventually(main, [&] { return runner->recorder()->status().parts.size() == 1; }));
  main.advance(3);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(runner->run()->parts, runner->recorder()->status().parts);
  runner.reset();  // its recorder ends on the parts, which go with this test
}

}  // namespace
