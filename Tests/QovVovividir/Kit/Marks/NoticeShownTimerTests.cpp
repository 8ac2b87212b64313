#include "QovVovividir/Kit/Marks/ShownTimer.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "Platform/Dispatch/ManualMainQueue.h"

namespace {

using QovVovividir::ShownTimer;

// The notices' and the meter's timer: a fact is re-read at once when the view is shown, then at
// every interval while it stays shown, and never while it is hidden or after it is gone.
TEST(NoticeShownTimer, ReadsWhenShownAndAtEveryIntervalUntilHidden) {
  Platform::ManualMainQueue main;
  auto view = std::make_unique<QWidget>();
  int reads = 0;
  auto* timer = new ShownTimer(*view, main, 0.3, [&] { ++reads; });
  main.advance(1);
  EXPECT_EQ(reads, 0) << "not shown yet";

  view->show();
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(timer->isRunning());
  main.advance(0.29);
  EXPECT_EQ(reads, 1);
  main.advance(0.01);
  EXPECT_EQ(reads, 2);
  main.advance(0.6);
  EXPECT_EQ(reads, 4);

  view->hide();
  EXPECT_FALSE(timer->isRunning());
  main.advance(3);
  EXPECT_EQ(reads, 4);
  view->show();
  EXPECT_EQ(reads, 5);

  view.reset();
  main.advance(3);
  EXPECT_EQ(reads, 5);
}

TEST(NoticeShownTimer, AViewAlreadyOnScreenIsReadAtOnce) {
  Platform::ManualMainQueue main;
  QWidget view;
  view.show();
  int reads = 0;
  new ShownTimer(view, main, 0.5, [&] { ++reads; });
  EXPECT_EQ(reads, 1);
  main.advance(0.5);
  EXPECT_EQ(reads, 2);
}

}  // namespace
