#include "RenderKit/Frames/FrameStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "FrameStoreTestSupport.h"

namespace {

using FrameStoreTesting::at;
using FrameStoreTesting::frame;
using FrameStoreTesting::markOf;
using Platform::ColourTags;
using RenderKit::FrameStore;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::PixelSize;
using StreamBase::SourceID;

// Frames `first` ... `last` of a steady source, frame k at start + k / fps, marked k.
void feed(FrameStore& store, const InputKey& key, double start, double fps, int first, int last) {
  for (int k = first; k <= last; ++k) {
    store.video(frame(start + k / fps, static_cast<std::uint8_t>(k)), key);
  }
}

// A table row for state that builds up over reports: the reports in order, then what the store
// answers at some times.
template <class Report, class Answer>
struct Timeline {
  struct Probe {
    double time;
    Answer answer;
  };
  const char* name;
  std::vector<Report> reports;
  std::vector<Probe> probes;
};

class FrameStoreTest : public testing::Test {
 protected:
  void feed(double start, double fps, int first, int last) {
    ::feed(store, key, start, fps, first, last);
  }

  // The marks of the kept frames of a settled steady source, read by asking for a time before
  // them all and for every frame time of the last `span` frames (a third of a frame after each,
  // clear of the lane's reach).
  std::set<int> keptMarks(double start, double fps, int newest, int span) {
    std::set<int> marks;
    marks.insert(markOf(store.picture(key, at(start + (newest - span - 10) / fps))));
    for (int k = std::max(0, newest - span); k <= newest; ++k) {
      marks.insert(markOf(store.picture(key, at(start + (k + 0.3) / fps))));
    }
    return marks;
  }

  FrameStore store;
  InputKey key{SourceID("camera"), 1};
  InputKey other{SourceID("screen"), 4};
};

TEST_F(FrameStoreTest, ChoosesByStampUntilTheFitSettles) {
  feed(1.0, 10, 0, 2);  // frames at 1.0, 1.1 and 1.2 s
  struct Case {
    std::optional<double> time;
    int mark;
  };
  const Case cases[] = {
      {std::nullopt, 2},  // the newest
      {0.5, 0},           // earlier than every kept frame: the oldest
      {1.1, 1},          {1.15, 1}, {5.0, 2},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(c.time.value_or(-1));
    const auto time = c.time ? std::optional(at(*c.time)) : std::nullopt;
    EXPECT_EQ(markOf(store.picture(key, time)), c.mark);
  }
  EXPECT_EQ(store.picture(other, at(1.0)), nullptr);
  EXPECT_EQ(store.picture(other, std::nullopt), nullptr);
}

TEST_F(FrameStoreTest, TheLaneKeepsTheChoiceSteadyNearFrameBoundaries) {
  // A settled exact line: frame k at 3 + k / 30 s, so frame position p falls at 3 + p / 30 s.
  feed(3.0, 30, 0, 11);
  const auto position = [](double p) { return at(3.0 + p / 30); };
  struct Case {
    double position;
    int frame;
  };
  const Case cases[] = {
      {9.95, 9},    // no lane yet: the frame under the position; the lane becomes 0.95
      {10.03, 9},   // within 0.1 of the boundary the lane of 0.95 keeps frame 9; lane 1.03
      {10.09, 9},   // lane 1.09
      {9.5, 9},     // an earlier time leaves the lane as it was...
      {10.05, 9},   // ...so it is still past 1 and frame 9 stays
      {10.5, 10},   // away from a boundary: the frame under the position; lane 0.5
      {10.97, 10},  // nearer the lane of 0.5 on this side of 11
      {11.02, 10}, {11.2, 11},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(markOf(store.picture(key, position(c.position))), c.frame);
  }

  FrameStore fresh;
  ::feed(fresh, key, 3.0, 30, 0, 11);
  EXPECT_EQ(markOf(fresh.picture(key, position(10.03))), 10) << "without a lane, the nearest";
}

// Frames lost among the first ones, before the fit trusts a line, are numbered as if none were
// lost. Whatever is lost, the picture drawn for a time is one stamped less than a frame from it:
// never a frame that belongs a frame later (it would run ahead of its sound), never one that a
// frame stamped a frame or more before the time has replaced.
TEST_F(FrameStoreTest, FramesLostAtTheStartLeaveEveryPictureWithinAFrameOfItsStamp) {
  constexpr double fps = 30;
  constexpr double drawnAfter = 0.1;  // the renderer draws a time this long after it
  constexpr double arrivesAfter = 0.002;
  std::vector<std::set<int>> losses;
  for (int first = 1; first <= 12; ++first) {
    losses.push_back({first});
    for (int second = first + 1; second <= 12; ++second) losses.push_back({first, second});
    losses.push_back({first, first + 1, first + 2});
  }
  for (const std::set<int>& lost : losses) {
    for (int tenth = 0; tenth < 10; ++tenth) {
      const double phase = (tenth + 0.5) / 10 / fps;
      SCOPED_TRACE(testing::Message() << "lost " << testing::PrintToString(lost) << ", ticks "
                                      << tenth << ".5/10 of a frame after the frames");
      FrameStore fed;
      std::vector<int> kept;
      for (int k = 0; k < 75; ++k) {
        if (!lost.contains(k)) kept.push_back(k);
      }
      const auto stampOf = [](int k) { return 1.0 + k / fps; };
      std::size_t arrived = 0;
      for (int n = 0; n < 60; ++n) {
        const double time = stampOf(0) + phase + n / fps;
        while (arrived < kept.size() &&
               stampOf(kept[arrived]) + arrivesAfter <= time + drawnAfter) {
          fed.video(frame(stampOf(kept[arrived]), static_cast<std::uint8_t>(kept[arrived])), key);
          ++arrived;
        }
        const int shown = markOf(fed.picture(key, at(time)));
        if (shown < 0 || stampOf(shown) > time) {
          // Only the first frames, before any was stamped at or before the time, come early.
          ASSERT_TRUE(shown == kept[0] || stampOf(shown) - time < 1 / fps) << "time " << time;
          continue;
        }
        const auto next = std::upper_bound(kept.begin(), kept.begin() + arrived, shown);
        if (next != kept.begin() + arrived) {
          ASSERT_GT(stampOf(*next), time - 1 / fps) << "time " << time << ", shown " << shown;
        }
      }
    }
  }
}

TEST_F(FrameStoreTest, KeepsTheFramesOfTheWindowAndOneOlderAtMostTen) {
  struct Case {
    double fps;
    int newest;
    std::vector<std::set<int>> allowed;
  };
  const Case cases[] = {
      // 133 ms of frames and one older: five or six, as the stamps fall on the window's edge.
      {30, 60, {{55, 56, 57, 58, 59, 60}, {56, 57, 58, 59, 60}}},
      // 12.5 ms apart: eleven in the window and one older, of which the newest ten stay.
      {80, 100, {{91, 92, 93, 94, 95, 96, 97, 98, 99, 100}}},
      // 8.3 ms apart is closer than 12 ms to the newest kept frame: every other one is kept.
      {120,
       100,
       {{82, 84, 86, 88, 90, 92, 94, 96, 98, 100}, {84, 86, 88, 90, 92, 94, 96, 98, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps");
    store.forget(key);
    feed(20.0, c.fps, 0, c.newest);
    const auto kept = keptMarks(20.0, c.fps, c.newest, 25);
    EXPECT_TRUE(std::find(c.allowed.begin(), c.allowed.end(), kept) != c.allowed.end())
        << testing::PrintToString(kept);
  }
}

TEST_F(FrameStoreTest, AFrameTooCloseToTheNewestIsNotKept) {
  struct Case {
    int before;    // steady frames at 25 a second before the close one
    double after;  // seconds after the newest of them
    bool kept;
  };
  const Case cases[] = {
      {3, 0.010, false},
      {3, 0.0119, false},
      {3, 0.012, true},
      // Once settled the spacing is judged on the line: this frame is numbered one on.
      {20, 0.005, true},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " before, +" << c.after);
    store.forget(key);
    feed(7.0, 25, 0, c.before - 1);
    store.video(frame(7.0 + (c.before - 1) / 25.0 + c.after, 200), key);
    EXPECT_EQ(markOf(store.picture(key, std::nullopt)), c.kept ? 200 : c.before - 1);
  }
}

TEST_F(FrameStoreTest, FramesNotKeptStillCountAndEndALoss) {
  store.video(frame(9.5, 1), key);
  store.noteDrawn(at(10.0));
  store.health(InputHealth::noSignal("No pictures."), key, at(10.0));
  store.video(frame(9.4, 2, ColourTags{}), key);  // earlier than the newest kept: not kept
  store.video(frame(9.5, 3), key);                // no later than it: not kept
  store.video(frame(10.0, 4), other);             // stamped as drawn: not late
  EXPECT_EQ(markOf(store.picture(key, std::nullopt)), 1);
  EXPECT_TRUE(store.hasPicture(key, at(20.0))) << "the frames ended the loss";
  EXPECT_EQ(store.lateArrivals(), (std::unordered_map<InputKey, int>{{key, 2}}));
  EXPECT_EQ(store.offColour(), (std::unordered_map<InputKey, int>{{key, 1}}));

  // Frames tagged only in part are off-colour too: primaries and transfer function both count.
  ColourTags matrixOnly;
  matrixOnly.matrix = Platform::YCbCrMatrix::bt709;
  ColourTags noTransfer = ColourTags::bt709();
  noTransfer.transferFunction.reset();
  ColourTags noMatrix = ColourTags::bt709();
  noMatrix.matrix.reset();
  store.video(frame(11.0, 5, matrixOnly), other);
  store.video(frame(11.1, 6, noTransfer), other);
  store.video(frame(11.2, 7, noMatrix), other);
  EXPECT_EQ(store.offColour().at(other), 2);
}

TEST_F(FrameStoreTest, AStillStandsInForTheFramesUntilTheNextFrame) {
  feed(2.0, 30, 0, 9);
  EXPECT_TRUE(store.rate(key).has_value());
  EXPECT_EQ(store.pictureSize(key), (PixelSize{16, 8}));

  // Watched, not held, so that the store's own reference is the one counted.
  std::weak_ptr<Platform::PixelBuffer> still;
  {
    auto pixels = Platform::PixelBuffer::make(640, 360, Platform::PixelFormat::bgra);
    still = pixels;
    store.health(InputHealth::failed("Gone."), key, at(2.5));
    store.still(StreamBase::VideoFrame{std::move(pixels), at(0.0)}, key);
  }
  EXPECT_EQ(store.picture(key, std::nullopt), still.lock());
  EXPECT_EQ(store.picture(key, at(2.1)), still.lock());
  EXPECT_EQ(store.picture(key, at(100.0)), still.lock());
  EXPECT_TRUE(store.hasPicture(key, at(100.0))) << "the still ended the loss";
  EXPECT_EQ(store.pictureSize(key), (PixelSize{640, 360}));
  EXPECT_EQ(store.rate(key), std::nullopt);
  EXPECT_EQ(store.offColour().at(key), 1) << "the still carries no tags";
  EXPECT_EQ(still.use_count(), 1);

  // The next frame replaces the still; the fit has run on.
  store.video(frame(2.0 + 10 / 30.0, 10), key);
  EXPECT_TRUE(still.expired());
  EXPECT_EQ(markOf(store.picture(key, at(1.0))), 10);
  EXPECT_TRUE(store.rate(key).has_value());

  // A still without a frame leaves nothing to show.
  store.still(std::nullopt, key);
  EXPECT_EQ(store.picture(key, std::nullopt), nullptr);
  EXPECT_FALSE(store.hasPicture(key, at(3.0)));
  EXPECT_EQ(store.pictureSize(key), std::nullopt);
  EXPECT_EQ(store.pictureSize(other), std::nullopt);
  EXPECT_EQ(store.offColour().at(key), 1);
}

TEST_F(FrameStoreTest, ALostInputHasNoPictureAfterThreeSeconds) {
  enum Kind { noSignal, failed, starting, permission, receiving, video };
  struct Report {
    Kind kind;
    double time;
  };
  using Case = Timeline<Report, bool>;
  const Case cases[] = {
      {"the first report of a loss counts",
       {{noSignal, 10}, {failed, 11}},
       {{12.999, true}, {13.0, false}, {20.0, false}}},
      {"receiving ends it", {{noSignal, 10}, {receiving, 14}}, {{14.0, true}, {30.0, true}}},
      {"a frame ends it", {{failed, 10}, {video, 12}}, {{14.0, true}}},
      {"starting and permission leave it",
       {{noSignal, 10}, {starting, 11}, {permission, 12}},
       {{13.0, false}}},
      {"permission alone is no loss", {{permission, 10}}, {{100.0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.forget(key);
    store.video(frame(9.0, 1), key);
    for (const Report& report : c.reports) {
      switch (report.kind) {
        case noSignal:
          store.health(InputHealth::noSignal("No pictures."), key, at(report.time));
          break;
        case failed:
          store.health(InputHealth::failed("Broke."), key, at(report.time));
          break;
        case starting:
          store.health(InputHealth::starting(), key, at(report.time));
          break;
        case permission:
          store.health(InputHealth::needsPermission(StreamBase::Permission::camera), key,
                       at(report.time));
          break;
        case receiving:
          store.health(InputHealth::receiving(), key, at(report.time));
          break;
        case video:
          store.video(frame(report.time, 2), key);
          break;
      }
    }
    for (const Case::Probe& probe : c.probes) {
      EXPECT_EQ(store.hasPicture(key, at(probe.time)), probe.answer) << "at " << probe.time;
    }
  }
  EXPECT_FALSE(store.hasPicture(other, at(0.0)));
}

TEST_F(FrameStoreTest, TheBlankFadeMovesAtFourASecondAndReversesFromWhereItIs) {
  struct Report {
    bool black;
    double time;
  };
  using Case = Timeline<Report, double>;
  const Case cases[] = {
      {"fades out in 0.25 s", {{true, 0}}, {{0, 0}, {0.1, 0.4}, {0.25, 1}, {9, 1}}},
      {"turns back from 0.4",
       {{true, 0}, {false, 0.1}},
       {{0.1, 0.4}, {0.15, 0.2}, {0.2, 0}, {0.25, 0}}},
      {"a second black report does not restart", {{true, 0}, {true, 0.2}}, {{0.2, 0.8}}},
      {"shown needs no fade", {{false, 0}}, {{0.1, 0}}},
      {"turns twice", {{true, 0}, {false, 0.1}, {true, 0.15}}, {{0.15, 0.2}, {0.2, 0.4}}},
      {"fades in from fully blank", {{true, 0}, {false, 1}}, {{1, 1}, {1.125, 0.5}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.forget(key);
    const double t0 = 50;
    for (const Report& report : c.reports) store.blank(report.black, key, at(t0 + report.time));
    for (const Case::Probe& probe : c.probes) {
      EXPECT_NEAR(store.blankLevel(key, at(t0 + probe.time)), probe.answer, 1e-9)
          << "at +" << probe.time;
    }
  }
  EXPECT_EQ(store.blankLevel(other, at(1.0)), 0);
}

TEST_F(FrameStoreTest, ABlackReportForAnInputLostThreeSecondsBlanksItAtOnce) {
  store.health(InputHealth::noSignal("No pictures."), key, at(10.0));
  store.health(InputHealth::noSignal("No pictures."), other, at(10.0));
  store.blank(true, key, at(13.0));
  store.blank(true, other, at(12.9));
  EXPECT_EQ(store.blankLevel(key, at(13.0)), 1);
  EXPECT_EQ(store.blankLevel(other, at(12.9)), 0);
  EXPECT_NEAR(store.blankLevel(other, at(13.0)), 0.4, 1e-9);
}

TEST_F(FrameStoreTest, TheRateIsMeasuredOnceSettledAndOverTheLongBaseline) {
  feed(4.0, 30, 0, 6);
  EXPECT_EQ(store.rate(key), std::nullopt) << "seven arrivals";
  feed(4.0, 30, 7, 7);
  ASSERT_TRUE(store.rate(key).has_value());
  EXPECT_NEAR(*store.rate(key), 30, 1e-6);
  // Two seconds at 30 a second, then 64 frames at 29: the newest line alone says 29, the
  // whole stretch since the fit started (from its first settled point, frame 7) says more.
  FrameStore measured;
  for (int k = 0; k < 124; ++k) {
    const double time = k < 60 ? 4.0 + k / 30.0 : 6.0 + (k - 60) / 29.0;
    measured.video(frame(time, 1), key);
  }
  ASSERT_TRUE(measured.rate(key).has_value());
  EXPECT_NEAR(*measured.rate(key), 116 / (6.0 + 63 / 29.0 - 4.0 - 7 / 30.0), 1e-4);
  EXPECT_EQ(store.rate(other), std::nullopt);
}

// The render thread draws the pictures it read for a frame until it draws the next, so the
// store may let go of a picture a reader still holds. The store frees such a picture itself, at
// its next report once the reader is done, and the reader's release is never the last: whether
// a still was replaced, a frame was copied and left the window, or the input was forgotten.
TEST_F(FrameStoreTest, APictureAReaderHoldsIsFreedByTheStoreNotByTheReader) {
  const InputKey& input = key;
  const struct {
    const char* name;
    std::function<void(FrameStore&)> show;
    std::function<void(FrameStore&)> letGo;
  } cases[] = {
      {"a still replaced", [&](FrameStore& into) { into.still(frame(0.0, 1), input); },
       [&](FrameStore& into) { into.still(frame(0.0, 2), input); }},
      {"a frame copied and trimmed", [&](FrameStore& into) { ::feed(into, input, 2.0, 30, 0, 3); },
       [&](FrameStore& into) { ::feed(into, input, 2.0, 30, 4, 20); }},
      {"the input forgotten", [&](FrameStore& into) { ::feed(into, input, 2.0, 30, 0, 3); },
       [&](FrameStore& into) { into.forget(input); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    FrameStore fresh;
    each.show(fresh);
    Platform::PixelBuffer::Ref read = fresh.picture(input, std::nullopt);
    ASSERT_NE(read, nullptr);
    const std::weak_ptr<Platform::PixelBuffer> watched = read;
    each.letGo(fresh);
    EXPECT_NE(fresh.picture(input, std::nullopt), read) << "the store has let go of it";
    read.reset();
    EXPECT_FALSE(watched.expired()) << "the reader's release was the last";
    fresh.video(frame(30.0, 9), other);
    EXPECT_TRUE(watched.expired()) << "the store's next report frees it";
  }
}

TEST_F(FrameStoreTest, ForgettingAnInputStartsItAfresh) {
  feed(4.0, 30, 0, 20);
  store.noteDrawn(at(100.0));
  store.video(frame(5.0, 1, ColourTags{}), key);
  EXPECT_EQ(store.lateArrivals().at(key), 1);
  store.forget(key);
  EXPECT_EQ(store.picture(key, std::nullopt), nullptr);
  EXPECT_TRUE(store.lateArrivals().empty());
  EXPECT_TRUE(store.offColour().empty());

  store.video(frame(6.0, 2), key);
  EXPECT_EQ(store.rate(key), std::nullopt) << "the fit starts empty";
  EXPECT_EQ(store.lateArrivals().at(key), 1) << "counted from zero";
  EXPECT_EQ(markOf(store.picture(key, std::nullopt)), 2);
}

}  // namespace
