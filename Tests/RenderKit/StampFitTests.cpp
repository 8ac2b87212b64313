#include "RenderKit/Frames/StampFit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using RenderKit::StampFit;

// Feeds arrivals and checks on the way that numbers only ever rise.
class Arrivals {
 public:
  std::int64_t add(double time) {
    const std::int64_t number = fit.add(time);
    if (!numbers.empty()) {
      EXPECT_GT(number, numbers.back()) << "at " << time;
    }
    numbers.push_back(number);
    return number;
  }

  // `count` arrivals at a steady rate from `start`, the k-th jittered by `jitter(k)` seconds.
  template <class Jitter>
  double steady(double start, double fps, int count, Jitter jitter) {
    double time = start;
    for (int k = 0; k < count; ++k) {
      time = start + k / fps;
      add(time + jitter(k));
    }
    return time;
  }
  double steady(double start, double fps, int count) {
    return steady(start, fps, count, [](int) { return 0.0; });
  }

  std::int64_t newest() const { return numbers.back(); }

  StampFit fit;
  std::vector<std::int64_t> numbers;
};

// A repeatable spread of jitter in −1 ... 1.
double spread(int k) {
  std::uint32_t state = static_cast<std::uint32_t>(k) * 2654435761u + 12345u;
  state ^= state >> 15;
  state *= 2246822519u;
  state ^= state >> 13;
  return static_cast<double>(state % 2001u) / 1000.0 - 1.0;
}

TEST(StampFit, TheFirstArrivalIsZeroAndTheSecondGivesALine) {
  StampFit fit;
  EXPECT_EQ(fit.add(100.0), 0);
  EXPECT_EQ(fit.count(), 1);
  EXPECT_FALSE(fit.fitted().has_value());
  EXPECT_EQ(fit.add(100.033), 1);
  ASSERT_TRUE(fit.fitted().has_value());
  EXPECT_EQ(fit.fitted()->index, 1);
  EXPECT_NEAR(fit.fitted()->time, 100.033, 1e-9);
  EXPECT_NEAR(fit.fitted()->period, 0.033, 1e-9);
  EXPECT_FALSE(fit.settled());
}

TEST(StampFit, NumbersJitteredArrivalsOneByOneAndLearnsTheirCadence) {
  struct Case {
    double fps;
    double jitter;  // seconds either way
  };
  for (const Case c : {Case{30, 0}, Case{30, 0.004}, Case{15, 0.006}, Case{120, 0.0015}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, jitter " << c.jitter);
    Arrivals arrivals;
    const double last =
        arrivals.steady(500.0, c.fps, 300, [&](int k) { return c.jitter * spread(k); });
    for (std::size_t k = 0; k < arrivals.numbers.size(); ++k) {
      ASSERT_EQ(arrivals.numbers[k], static_cast<std::int64_t>(k));
    }
    const StampFit& fit = arrivals.fit;
    EXPECT_EQ(fit.count(), StampFit::capacity);
    ASSERT_TRUE(fit.settled());
    EXPECT_NEAR(fit.fitted()->period, 1 / c.fps, 0.02 / c.fps);
    // The line's time of the newest frame is nearer its true time than its jittered stamp.
    EXPECT_NEAR(fit.fitted()->time, last, c.jitter / 2 + 1e-9);
    EXPECT_EQ(fit.fitted()->index, 299);
  }
}

TEST(StampFit, GapsSkipNumbersOnTheLineAndPausesRestartTheFit) {
  struct Case {
    double gap;
    std::int64_t step;
    bool restarts;
  };
  const Case cases[] = {
      {0.070, 2, false},  // one frame lost on the way
      {0.499, 15, false},
      {0.5, 1, true},
      {2.0, 1, true},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    Arrivals arrivals;
    const double last = arrivals.steady(10.0, 30, 20);
    arrivals.add(last + c.gap);
    EXPECT_EQ(arrivals.newest(), 19 + c.step);
    if (c.restarts) {
      EXPECT_EQ(arrivals.fit.count(), 1);
      EXPECT_FALSE(arrivals.fit.fitted().has_value());
      EXPECT_FALSE(arrivals.fit.anchor().has_value());
    } else {
      EXPECT_EQ(arrivals.fit.count(), 21);
      EXPECT_TRUE(arrivals.fit.settled());
    }
  }
}

TEST(StampFit, OffLineArrivalsAreNumberedButNotLearnedUntilTheThirdInARow) {
  Arrivals arrivals;
  const double t19 = arrivals.steady(10.0, 30, 20);
  struct Step {
    double after;  // seconds after frame 19
    std::int64_t number;
    int count;
  };
  const Step steps[] = {
      {0.015, 20, 20},                   // predicted 19, so numbered 20, 18 ms off the line: a miss
      {0.020, 21, 20},                   // second miss
      {0.100, 22, 21},                   // on the line again: learned, misses forgotten
      {0.115, 23, 21}, {0.120, 24, 21},  // two misses again, not three
      {0.125, 25, 1},                    // the third miss in a row starts the fit again
      {0.158, 26, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "+" << step.after);
    EXPECT_EQ(arrivals.add(t19 + step.after), step.number);
    EXPECT_EQ(arrivals.fit.count(), step.count);
  }
}

TEST(StampFit, ASourceThatSettlesAtHalfRateIsLearnedAfresh) {
  Arrivals arrivals;
  // Long enough for the rings to wrap, so a stale slot would spoil the new line.
  double time = arrivals.steady(10.0, 30, 100);
  for (int k = 1; k <= 7; ++k) {
    time += 2.0 / 30;
    EXPECT_EQ(arrivals.add(time), 99 + 2 * k) << "skip " << k;
  }
  time += 2.0 / 30;
  EXPECT_EQ(arrivals.add(time), 114) << "the eighth equal skip restarts";
  EXPECT_EQ(arrivals.fit.count(), 1);
  arrivals.steady(time + 1.0 / 15, 15, 10);
  EXPECT_EQ(arrivals.newest(), 124);
  ASSERT_TRUE(arrivals.fit.settled());
  EXPECT_NEAR(arrivals.fit.fitted()->period, 1.0 / 15, 1e-9);
}

TEST(StampFit, TheAnchorIsTheFirstSettledPointSinceTheLastStart) {
  Arrivals arrivals;
  arrivals.steady(10.0, 30, 7);
  EXPECT_FALSE(arrivals.fit.anchor().has_value());
  arrivals.add(10.0 + 7.0 / 30);
  ASSERT_TRUE(arrivals.fit.anchor().has_value());
  const StampFit::Sample anchor = *arrivals.fit.anchor();
  EXPECT_EQ(anchor.index, 7);
  EXPECT_NEAR(anchor.time, 10.0 + 7.0 / 30, 1e-9);

  arrivals.steady(10.0 + 8.0 / 30, 30, 40, [](int k) { return 0.003 * spread(k); });
  EXPECT_EQ(*arrivals.fit.anchor(), anchor);
  EXPECT_EQ(arrivals.fit.fitted()->index, 47);

  const double restart = 20.0;
  arrivals.steady(restart, 30, 8);
  ASSERT_TRUE(arrivals.fit.anchor().has_value());
  EXPECT_EQ(arrivals.fit.anchor()->index, 55);
  EXPECT_NEAR(arrivals.fit.anchor()->time, restart + 7.0 / 30, 1e-9);
}

TEST(StampFit, TimesThatGiveNoRisingLineLeaveThePreviousLine) {
  struct Case {
    const char* name;
    std::vector<double> times;
  };
  const Case cases[] = {
      {"all at one time", {5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0}},
      {"running backwards", {5.0, 4.99, 4.98, 4.97, 4.96, 4.95, 4.94, 4.93, 4.92}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrivals arrivals;
    for (const double time : c.times) arrivals.add(time);
    EXPECT_FALSE(arrivals.fit.fitted().has_value());
    EXPECT_EQ(arrivals.newest(), static_cast<std::int64_t>(c.times.size()) - 1);
  }

  // Once a line exists, a sample that would flatten it does not remove it.
  StampFit fit;
  fit.add(5.0);
  fit.add(5.04);
  const auto line = fit.fitted();
  fit.add(4.9);  // earlier than both: the slope of the three is below 0
  EXPECT_EQ(fit.fitted(), line);
}

}  // namespace
