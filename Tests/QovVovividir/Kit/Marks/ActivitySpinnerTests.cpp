#include "QovVovividir/Kit/Marks/ActivitySpinner.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace {

using QovVovividir::ActivitySpinner;

// The arc turns on the queue's clock while it is on screen and rests while it is hidden, so a
// spinner left in a closed window costs nothing.
TEST(ActivitySpinner, TurnsOnlyWhileShown) {
  Platform::ManualMainQueue main;
  QWidget window;
  auto* spinner = new ActivitySpinner(main, QovVovividir::Theme::secondaryText(), &window);
  main.advance(1);
  EXPECT_EQ(spinner->angle(), 0) << "never shown";

  window.show();
  const int shown = spinner->angle();
  main.advance(ActivitySpinner::stepSeconds * 3);
  EXPECT_EQ(spinner->angle(), (shown + 3 * ActivitySpinner::stepDegrees) % 360);

  spinner->hide();
  const int hidden = spinner->angle();
  main.advance(5);
  EXPECT_EQ(spinner->angle(), hidden);
  window.hide();
  spinner->show();
  main.advance(5);
  EXPECT_EQ(spinner->angle(), hidden) << "inside a hidden window";
}

}  // namespace
