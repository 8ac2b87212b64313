/*
 * Checks a bounded history of heat and low-power changes, fed by a fake source whose state the
 * tests set and whose notifications they post. The history records once on construction and then
 * at each notification, calls its handler and drops the oldest changes beyond its limit. The
 * shared clock `ticks` moves on at every reading, so the dates show the order of the records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "FakeThermalSource.h"
#include "Support/Decoding.h"
#include "SupportKit/HeatHistory.h"

namespace {

using Platform::Date;
using Platform::ThermalState;
using SupportKit::HeatHistory;
using SupportKitTests::FakeThermalSource;
using Change = HeatHistory::Change;

// A clock that moves one second at every reading.
std::atomic<double> ticks{0};
// `fetch_add` returns the value before the addition, so the first reading after a reset to 0 gives
// 1. The counter is atomic because several threads post at once in one of the tests.
Date ticking() { return Date{ticks.fetch_add(1) + 1}; }

// Collects what the handler is told. The handler keeps a pointer to this object, so it must
// outlive the history; the tests declare it first for that reason.
struct Seen {
  std::mutex lock;
  std::vector<Change> changes;
  HeatHistory::OnChange handler() {
    return [this](const Change& change) {
      const std::lock_guard guard(lock);
      changes.push_back(change);
    };
  }
};

TEST(HeatHistory, RecordsThePresentStateAtOnceAndEveryNotification) {
  // The clock is shared by the tests in this program, and this one compares exact dates, so it has
  // to start from a known value.
  ticks = 0;
  FakeThermalSource source;
  source.state = ThermalState::fair;
  Seen seen;
  HeatHistory history(3, seen.handler(), source, ticking);
  EXPECT_EQ(history.changes(), (std::vector<Change>{{Date{1}, "fair", false}}));
  EXPECT_EQ(seen.changes, history.changes());

  source.state = ThermalState::serious;
  source.postHeat();
  source.lowPower = true;
  source.postPower();  // a power notification records the thermal state too
  source.postPower();  // nothing changed: still a record
  // A value outside the named states must be recorded as "unknown" instead of being left out.
  source.state = static_cast<ThermalState>(7);
  source.postHeat();
  // Five changes were recorded and the limit is three, so those at seconds 1 and 2 have dropped
  // out. The handler was still told of all five.
  EXPECT_EQ(history.changes(), (std::vector<Change>{{Date{3}, "serious", true},
                                                    {Date{4}, "serious", true},
                                                    {Date{5}, "unknown", true}}));
  EXPECT_EQ(seen.changes.size(), 5u);
  EXPECT_EQ(seen.changes[1], (Change{Date{2}, "serious", false}));
}

TEST(HeatHistory, ALimitOfZeroKeepsNothingButStillReports) {
  FakeThermalSource source;
  Seen seen;
  HeatHistory history(0, seen.handler(), source, ticking);
  source.postHeat();
  source.postPower();
  EXPECT_TRUE(history.changes().empty());
  // One report from the construction and one from each of the two notifications.
  EXPECT_EQ(seen.changes.size(), 3u);
}

TEST(HeatHistory, AReleasedHistoryRecordsNothing) {
  FakeThermalSource source;
  Seen seen;
  { HeatHistory history(5, seen.handler(), source, ticking); }
  source.postHeat();
  source.postPower();
  // The single change comes from the construction; nothing after the inner scope is recorded.
  EXPECT_EQ(seen.changes.size(), 1u);
}

TEST(HeatHistory, RecordsFromSeveralThreadsWhileBeingRead) {
  FakeThermalSource source;
  std::atomic<int> reported{0};
  HeatHistory history(
      50, [&](const Change&) { ++reported; }, source, ticking);
  auto post = [&](bool heat) {
    for (int i = 0; i < 200; ++i) heat ? source.postHeat() : source.postPower();
  };
  std::thread heat(post, true);
  std::thread power(post, false);
  // Reads on the main thread while two others post, and at no point may more changes show than the
  // limit allows.
  for (int i = 0; i < 100; ++i) EXPECT_LE(history.changes().size(), 50u);
  heat.join();
  power.join();
  EXPECT_EQ(history.changes().size(), 50u);
  // One change from the construction and 200 from each of the two threads: none is lost, though
  // only 50 are kept.
  EXPECT_EQ(reported.load(), 401);
}

TEST(HeatHistoryDeathTest, NeedsALimitOfZeroOrMore) {
  FakeThermalSource source;
  // A negative limit ends the program, so the check runs in a child process and looks for the
  // message in its error output.
  EXPECT_DEATH(HeatHistory(-1, {}, source, ticking), "a heat history keeps zero or more changes");
}

TEST(HeatHistoryChange, JsonHoldsTimeHeatAndFlag) {
  EXPECT_EQ(StreamBase::encodeJsonText(Change{Date{86400.5}, "serious", true}),
            R"({"time":86400.5,"heat":"serious","lowPower":true})");
  // The order of the keys is free and the unknown key x is skipped, but all three known fields are
  // given; the next check shows that a missing flag is refused.
  EXPECT_EQ(StreamBase::decodeJson<Change>(R"({"lowPower":false,"heat":"fair","time":0,"x":1})"),
            (Change{Date{0}, "fair", false}));
  EXPECT_TRUE(TestSupport::refusesToDecode<Change>(R"({"time":0,"heat":"fair"})",
                                                   StreamBase::DecodingError::Kind::keyNotFound));
  EXPECT_TRUE(TestSupport::refusesToDecode<Change>(R"({"time":"0","heat":"fair","lowPower":true})",
                                                   StreamBase::DecodingError::Kind::typeMismatch));
}

}  // namespace
