/*
 * Drives a ticker that needs neither clock nor thread: `advance` calls the handler before it
 * returns, so each case can compare what was delivered straight afterwards. The cases cover frame
 * times, the effect of start, stop and skip on numbering, and a handler that calls back into its
 * own ticker.
 */
#include "StreamBase/ManualTicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::MediaTime;
using StreamBase::FrameCadence;
using StreamBase::ManualTicker;

// Five seconds rather than zero, so a frame time computed without adding the epoch would fail the
// comparison.
const MediaTime epoch = MediaTime::make(5'000'000'000, MediaTime::nanosecondTimescale);

TEST(ManualTicker, DeliversFramesFromItsEpochAtTheCadence) {
  ManualTicker ticker(epoch);
  std::vector<std::pair<std::int64_t, MediaTime>> delivered;
  ticker.start(FrameCadence::fps30, [&](std::int64_t frame, const MediaTime& time) {
    delivered.emplace_back(frame, time);
  });
  ticker.advance(3);
  const auto at = [](std::int64_t ticks) {
    return MediaTime::make(5'000'000'000 + ticks, MediaTime::nanosecondTimescale);
  };
  // At 30 frames a second frame 1 begins 33,333,333.3 ns after the epoch and frame 2 at
  // 66,666,666.7 ns. Both are expected rounded up to the next whole nanosecond, so a time does not
  // lie before its frame begins.
  EXPECT_EQ(delivered, (std::vector<std::pair<std::int64_t, MediaTime>>{
                           {0, at(0)}, {1, at(33'333'334)}, {2, at(66'666'667)}}));
  EXPECT_EQ(ticker.epoch(), epoch);
}

TEST(ManualTicker, FollowsItsScriptOfStartsStopsSkipsAndAdvances) {
  enum class Do { start, stop, advance, skip };
  struct Step {
    Do what;
    std::int64_t count;
    std::vector<std::int64_t> delivered;
  };
  // After frames 0 to 2 the next is 3; skipping to 10 makes 10 the next one delivered. The skip to
  // 5 then lies behind 11 and changes nothing.
  const Step script[] = {
      {Do::advance, 2, {}},  // not started: nothing
      {Do::skip, 7, {}},     // skip works in every state, but start numbers from 0 again
      {Do::start, 0, {}},     {Do::advance, 0, {}},   {Do::advance, 3, {0, 1, 2}},
      {Do::skip, 10, {}},     {Do::advance, 1, {10}}, {Do::skip, 5, {}},  // never back
      {Do::advance, 1, {11}}, {Do::stop, 0, {}},      {Do::advance, 2, {}},
      {Do::skip, 20, {}},     {Do::start, 0, {}},     {Do::advance, 2, {0, 1}},
  };
  ManualTicker ticker(epoch);
  std::vector<std::int64_t> delivered;
  int line = 0;
  for (const Step& step : script) {
    ++line;
    // The handler keeps a reference to this vector across steps, so clearing it leaves just what
    // the current step delivers.
    delivered.clear();
    switch (step.what) {
      case Do::start:
        ticker.start(FrameCadence(100, 1),
                     [&](std::int64_t frame, const MediaTime&) { delivered.push_back(frame); });
        break;
      case Do::stop:
        ticker.stop();
        break;
      case Do::advance:
        ticker.advance(step.count);
        break;
      case Do::skip:
        ticker.skip(step.count);
        break;
    }
    EXPECT_EQ(delivered, step.delivered) << "step " << line;
  }
}

TEST(ManualTicker, LetsItsHandlerAdvanceStopAndRestartItsOwnTicker) {
  ManualTicker ticker(epoch);
  std::vector<std::string> calls;
  ticker.start(FrameCadence::fps30, [&](std::int64_t frame, const MediaTime&) {
    calls.push_back("first " + std::to_string(frame));
    // Each `advance` counts its own calls. Frame 0 uses one of the outer three, the nested call
    // delivers 1 and 2, and the outer one goes on with its remaining two, frames 3 and 4.
    if (frame == 0) ticker.advance(2);  // delivered before the outer call goes on
    if (frame == 4) {
      // Replacing the running handler from inside it must not destroy it mid-call.
      ticker.start(FrameCadence::fps30, [&](std::int64_t next, const MediaTime&) {
        calls.push_back("second " + std::to_string(next));
        if (next == 1) ticker.stop();
      });
      // Uses the captured `calls` after the restart, which works only while the replaced handler's
      // captures are still alive. Frame 4 was the outer call's last, so the new handler is not
      // called until the next `advance`.
      calls.push_back("first still running");
    }
  });
  ticker.advance(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1", "first 2", "first 3", "first 4",
                                             "first still running"}));
  calls.clear();
  ticker.advance(5);  // the stop inside frame 1 ends the delivery
  EXPECT_EQ(calls, (std::vector<std::string>{"second 0", "second 1"}));
}

TEST(ManualTickerDeathTest, RefusesANegativeCount) {
  ManualTicker ticker(epoch);
  EXPECT_DEATH(ticker.advance(-1), "a ticker advances by 0 frames or more");
}

}  // namespace
