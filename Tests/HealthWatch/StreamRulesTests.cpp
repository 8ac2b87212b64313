/*
 * Checks the alarms a HealthWatch derives from the stream: the state of each destination, the
 * encoder, and dropped pictures compared with encoded ones. State alarms are tested with a single
 * update on a fresh watch. Dropped pictures are running totals, so those tests need several
 * updates on the same watch, in rising time, for the differences between them to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "WatchScenario.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::AlarmLevel;
using HealthWatch::Proposal;
using HealthWatch::Readings;
using OutputKit::DestinationStatus;
using OutputKit::OutputState;
using Watch = HealthWatch::HealthWatch;
using WatchScenario::recording;
using WatchScenario::run;
using WatchScenario::unchanged;

// For alarms that offer nothing to do; those with a proposal are written out in full.
Alarm plain(AlarmID id, AlarmLevel level, std::string sentence) {
  return Alarm(std::move(id), level, std::move(sentence), std::nullopt, std::nullopt);
}

DestinationStatus destination(std::string id, std::string name, OutputState state) {
  DestinationStatus d(std::move(id), std::move(name));
  d.state = std::move(state);
  return d;
}

// There is no recorder in these readings, so the expected sentences say nothing of a recording
// unless a test adds one.
Readings live(std::vector<DestinationStatus> destinations) {
  Readings readings;
  readings.stream = OutputKit::StreamStatus{};
  readings.stream->live = true;
  readings.stream->destinations = std::move(destinations);
  return readings;
}

TEST(HealthWatchStream, DestinationStatesGiveTheirAlarms) {
  struct Case {
    std::string name;
    Readings readings;
    std::vector<Alarm> alarms;
  };
  // A starting destination that carries a sentence is reported as a lost connection, named
  // together with the reconnecting one in a single internet alarm.
  DestinationStatus slowStarting = destination("b", "Facebook", OutputState::starting());
  slowStarting.sentence = "Connecting again.";
  Readings recordingToo = live({destination("a", "YouTube", OutputState::endedByPlatform()),
                                destination("b", "Facebook", OutputState::reconnecting(1))});
  // The recorder changes the wording alone: the ended stream adds that the recording is safe, the
  // lost connection that it is running.
  recordingToo.recorder = recording();
  Readings withEncoder = live({});
  withEncoder.stream->encoderProblem = "The encoder stopped.";
  const std::vector<Case> cases = {
      {"ended without recording",
       live({destination("a", "YouTube", OutputState::endedByPlatform())}),
       {Alarm(AlarmID::platformEnded("a"), AlarmLevel::fix,
              "YouTube has stopped showing your stream. Start a new one.",
              Proposal::startNewStream("a"), std::nullopt)}},
      {"ended while recording, and one reconnecting",
       recordingToo,
       {Alarm(AlarmID::platformEnded("a"), AlarmLevel::fix,
              "YouTube has stopped showing your stream. Start a new one. Your recording is safe.",
              Proposal::startNewStream("a"), std::nullopt),
        plain(AlarmID::internet(), AlarmLevel::look,
              "Lost the connection to Facebook. Still trying. Your recording is running.")}},
      {"failed",
       live({destination("a", "YouTube", OutputState::failed("The key was refused."))}),
       {plain(AlarmID::streamFailed("a"), AlarmLevel::fix, "The key was refused.")}},
      {"reconnecting and starting with a sentence",
       live({destination("a", "YouTube", OutputState::reconnecting(2)), slowStarting}),
       {plain(AlarmID::internet(), AlarmLevel::look,
              "Lost the connection to YouTube and Facebook. Still trying.")}},
      {"an encoder problem",
       withEncoder,
       {plain(AlarmID::encoder(), AlarmLevel::look, "The encoder stopped.")}},
      {"not live", Readings{}, {}},
  };
  for (const Case& each : cases) {
    // A fresh watch and one update per case show that these alarms need no hold and that no case
    // leans on an earlier one.
    Watch watch;
    EXPECT_EQ(watch.update(each.readings), each.alarms) << each.name;
  }
}

// Two updates one second apart, the second with `encoded` more pictures and `dropped` more
// dropped at the destination.
std::vector<Alarm> afterOneSecond(std::int64_t encoded, std::int64_t dropped,
                                  OutputState other = OutputState::running()) {
  Readings readings = live({destination("a", "YouTube", OutputState::running()),
                            destination("b", "Vimeo", std::move(other))});
  // The totals start above zero so that the rule has to work on differences. The update at 1 sets
  // the baseline, and 50 drops of 1000, which is 5 percent, raise nothing by themselves.
  readings.stream->encodedPictures = 1000;
  readings.stream->destinations[0].droppedPictures = 50;
  Watch watch;
  readings.time = 1;
  watch.update(readings);
  readings.time = 2;
  readings.stream->encodedPictures += encoded;
  readings.stream->destinations[0].droppedPictures += dropped;
  return watch.update(readings);
}

TEST(HealthWatchStream, ADestinationIsSlowWhenItDropsMoreThanOnePercent) {
  const Alarm slow = plain(AlarmID::internet(), AlarmLevel::look,
                           "The internet is too slow for YouTube, so viewers may see the picture "
                           "stutter.");
  struct Case {
    std::int64_t encoded;
    std::int64_t dropped;
    bool isSlow;
  };
  // Of 300 pictures, 3 dropped is exactly one percent and passes, while 4 is above it. With
  // nothing encoded a single drop is enough. A total that falls by 500 is no excuse for a drop,
  // and zero of zero is not slow.
  for (const Case& each : std::vector<Case>{
           {300, 3, false}, {300, 4, true}, {0, 1, true}, {0, 0, false}, {-500, 1, true}}) {
    EXPECT_EQ(afterOneSecond(each.encoded, each.dropped),
              each.isSlow ? std::vector<Alarm>{slow} : std::vector<Alarm>{})
        << each.encoded << " encoded, " << each.dropped << " dropped";
  }
  // YouTube's five drops with nothing encoded would count as slow on their own, yet the lost
  // connection to Vimeo is the one internet alarm expected.
  EXPECT_EQ(afterOneSecond(0, 5, OutputState::reconnecting(1)),
            (std::vector<Alarm>{plain(AlarmID::internet(), AlarmLevel::look,
                                      "Lost the connection to Vimeo. Still trying.")}));
}

TEST(HealthWatchStream, TheWindowCoversTenSecondsAndEmptiesWhenTheStreamIsNotLive) {
  const Alarm slow = plain(AlarmID::internet(), AlarmLevel::look,
                           "The internet is too slow for YouTube, so viewers may see the picture "
                           "stutter.");
  auto drop = [](std::int64_t total) {
    return [total](Readings& r, Watch&) {
      // Sets live again as well, so the same step can bring back a stream that an earlier step
      // stopped.
      r.stream->live = true;
      r.stream->destinations[0].droppedPictures = total;
    };
  };
  const Readings base = live({destination("a", "YouTube", OutputState::running())});
  // Nothing is encoded here, so any drop inside the window counts as slow. At 10 the window still
  // reaches back to the total of 0 and sees five drops. At 11 it starts from the update at 1,
  // where the total was already 5, and the difference is 0.
  run("dropped pictures leave the window after ten seconds", base,
      {{0, drop(0), {}}, {1, drop(5), {slow}}, {10, unchanged, {slow}}, {11, unchanged, {}}});
  // The total of 5 at 2 would be five drops against the 0 seen first. Because the stop at 1
  // emptied the window, it is the new baseline instead and raises nothing.
  run("a stream that stops being live forgets its counts", base,
      {{0, drop(0), {}},
       {1, [](Readings& r, Watch&) { r.stream->live = false; }, {}},
       {2, drop(5), {}},
       {3, unchanged, {}}});
  // The first destination of an id gives the window its count, so the second is judged
  // against the first's.
  Readings shared = live({destination("a", "YouTube", OutputState::running()),
                          destination("a", "Again", OutputState::running())});
  // Measured against the 0 of the first destination, this reads as 100 drops, so the alarm is
  // there from the first update and names the second destination.
  shared.stream->destinations[1].droppedPictures = 100;
  const Alarm again = plain(AlarmID::internet(), AlarmLevel::look,
                            "The internet is too slow for Again, so viewers may see the picture "
                            "stutter.");
  run("destinations sharing an id", shared, {{0, unchanged, {again}}, {1, unchanged, {again}}});
}

}  // namespace
