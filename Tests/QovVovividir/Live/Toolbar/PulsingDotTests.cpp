#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "QovVovividir/Live/Toolbar/PulsingDot.h"

namespace {

using QovVovividir::PulsingDot;

// The pulse at points of its cycle, set by hand: down to 0.3 in 0.8 s, back up in the next 0.8,
// and again, eased at both ends.
TEST(PulsingDot, FadesToAThirdAndBackEachSecondAndAHalfForAsLongAsItIsShown) {
  QWidget pill;
  auto* dot = new PulsingDot(&pill);
  EXPECT_EQ(dot->opacity(), 1.0);
  pill.show();
  QApplication::processEvents();
  ASSERT_EQ(dot->pulse().state(), QAbstractAnimation::Running);
  EXPECT_EQ(dot->pulse().loopCount(), -1);

  struct Case {
    int milliseconds;
    double opacity;
  };
  for (const Case& each : {Case{0, 1.0}, Case{800, 0.3}, Case{1600, 1.0}, Case{2400, 0.3},
                           Case{200, 1.0 - 0.7 * 0.125}, Case{400, 0.65}, Case{1200, 0.65}}) {
    SCOPED_TRACE(each.milliseconds);
    dot->pulse().setCurrentTime(each.milliseconds);
    EXPECT_NEAR(dot->opacity(), each.opacity, 1e-6);
  }

  // Hidden with its pill (the service ended) it rests at full strength; shown again (a new
  // service) it starts from there.
  dot->pulse().setCurrentTime(800);
  pill.hide();
  EXPECT_EQ(dot->pulse().state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(dot->opacity(), 1.0);
  pill.show();
  QApplication::processEvents();
  EXPECT_EQ(dot->pulse().state(), QAbstractAnimation::Running);
  EXPECT_EQ(dot->pulse().currentTime(), 0);
  EXPECT_EQ(dot->opacity(), 1.0);
}

}  // namespace
