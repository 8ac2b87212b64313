/*
 * Puts the sign-in button under a notice and changes the action it is offered, checking when it
 * shows, how much room it takes and what a press runs. The action lives in an observable that the
 * stage owns; offer() sets it and then runs the queue and Qt's events, so the checks after it see
 * the finished layout.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::SignInAction;
using QovVovividir::SignInAgain;

// A notice with the button under it, as a refused download shows them.
struct Stage : ViewTests::CanvasStage {
  Platform::ManualMainQueue main;
  Platform::Observable<SignInAction> action{SignInAction()};
  QLabel* notice = new QLabel("Your sign-in expired. Sign in again.");
  SignInAgain* again;

  Stage() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(notice);
    again = new SignInAgain(main, action);
    column->addWidget(again);
  }

  QAbstractButton* button() const { return findChild<QAbstractButton*>("signin.again"); }
  // The order matters: the queue delivers the change to the button first, and Qt then handles the
  // layout events that come of it.
  void offer(SignInAction with) {
    action.set(std::move(with));
    main.runUntilIdle();
    QApplication::processEvents();
  }
};

TEST(SignInAgain, TakesNoRoomWithoutAnActionAndStartsOneSignInAPress) {
  Stage stage;
  stage.present();
  // Taken before any action is offered, as the measure for the checks below.
  const QSize alone = stage.sizeHint();
  ASSERT_NE(stage.button(), nullptr);
  EXPECT_FALSE(stage.again->isVisible());
  EXPECT_FALSE(stage.button()->isVisible());
  // The column's spacing must not show either: a gap kept for the hidden button would add 8 to the
  // height.
  EXPECT_EQ(stage.layout()->sizeHint(), alone);
  ViewTests::saveGrab(stage, "Library", "signin-again-none");

  int started = 0;
  stage.offer(SignInAction([&] { ++started; }));
  QAbstractButton* button = stage.button();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), "Sign in again");
  EXPECT_EQ(button->height(), 28);
  EXPECT_LT(button->width(), stage.notice->width()) << "not stretched";
  EXPECT_GT(stage.layout()->sizeHint().height(), alone.height());
  ViewTests::saveGrab(stage, "Library", "signin-again");
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
  // The action stays in place after a press, so the second press starts another sign-in.
  EXPECT_EQ(started, 2);

  // An empty action takes the offer back, and the column returns to its first size.
  stage.offer(SignInAction());
  EXPECT_FALSE(stage.again->isVisible());
  EXPECT_EQ(stage.layout()->sizeHint(), alone);
  EXPECT_EQ(started, 2);
}

// The press runs the action held at that moment, not the one the button was shown with.
TEST(SignInAgain, StartsTheSignInOfferedLast) {
  Stage stage;
  stage.present();
  int first = 0;
  int second = 0;
  stage.offer(SignInAction([&] { ++first; }));
  // The button is already showing when this replaces the first action, so a button that kept its
  // own copy would still run the old one.
  stage.offer(SignInAction([&] { ++second; }));
  QAbstractButton* button = stage.button();
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
