/*
 * Plays pointer, key, accessibility and window events at a press-and-hold button and checks how
 * often its action has run. Two clocks are at work: the hold is timed by a ManualMainQueue that a
 * test moves with advance, while the ring is a QVariantAnimation on Qt's clock, paused and set by
 * hand where an exact value matters. Held has the button standing alone as a window; HeldInAWindow
 * puts it beside a field and returns from its constructor with the button already pressed. Both
 * count into acted, which tests read after moving the queue well past the second.
 */
#include "QovVovividir/Kit/Controls/HoldToEndButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QTest>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::HoldToEndButton;

// Presses start here and drag measures from here, so drag({6, 8}) ends at (46, 36).
const QPoint inside(40, 28);

// A button on a manual clock, counting its action, on screen offscreen.
struct Held {
  // Declared before the button, which is constructed with it, and therefore destroyed after it.
  Platform::ManualMainQueue main;
  int acted = 0;
  // The action captures this and counts in this very object. The unique_ptr lets a test destroy
  // the button while the queue lives on.
  std::unique_ptr<HoldToEndButton> button =
      std::make_unique<HoldToEndButton>(main, [this] { ++acted; });

  Held() {
    button->resize(button->sizeHint());
    button->show();
    button->activateWindow();
    // EXPECT, because gtest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(button.get()));
  }

  // Found among the button's children, so the button needs no accessor for it. Not to be called
  // once the button has been reset.
  QVariantAnimation& ring() const { return *button->findChild<QVariantAnimation*>(); }
  void press() { QTest::mousePress(button.get(), Qt::LeftButton, {}, inside); }
  void release() { QTest::mouseRelease(button.get(), Qt::LeftButton, {}, inside); }
  // The pointer moved by `by` with the left button still down (QTest's moves carry no button).
  void drag(QPoint by) {
    // The offset counts from the press and not from the last move, so drag({0, 0}) brings the
    // pointer back to where it started.
    const QPoint at = inside + by;
    QMouseEvent moved(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the button has dealt with the move when the next
    // step runs.
    QApplication::sendEvent(button.get(), &moved);
  }
};

// What the button draws, over nothing.
QImage picture(QWidget& widget) {
  QImage drawn(widget.size(), QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  // Leaving out DrawWindowBackground keeps unpainted pixels transparent, which lets a test read
  // alpha 0 as "not drawn here".
  widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  return drawn;
}

// Distance is measured in a straight line and 10 itself is allowed: (8, -8) stays under 10 on both
// axes yet is refused, while (6, 8), exactly 10 away, still acts.
TEST(HoldToEndButton, OnlyAFullSecondsHoldWithinTenPointsActs) {
  const struct {
    const char* name;
    std::function<void(Held&)> steps;
    int acted;
  } cases[] = {
      {"a click", [](Held& h) { h.press(), h.release(), h.main.advance(5); }, 0},
      {"released after 0.9 s",
       [](Held& h) { h.press(), h.main.advance(0.9), h.release(), h.main.advance(5); }, 0},
      {"moved 11 pt",
       [](Held& h) {
         h.press(), h.drag({11, 0}), h.main.advance(5);
       },
       0},
      {"moved 8 pt each way (11.3 pt)",
       [](Held& h) {
         h.press(), h.drag({8, -8}), h.main.advance(5);
       },
       0},
      {"moved away and back",
       [](Held& h) {
         // Coming back does not revive the hold: once the pointer has gone too far, it takes a new
         // press.
         h.press(), h.drag({0, 30}), h.drag({0, 0}), h.main.advance(5);
       },
       0},
      {"held 1 s moving exactly 10 pt",
       [](Held& h) {
         h.press(), h.drag({6, 8}), h.main.advance(1);
       },
       1},
      {"held 1 s, then held on and let go",
       [](Held& h) {
         h.press(), h.main.advance(1), h.main.advance(5), h.release(), h.main.advance(5);
       },
       1},
      {"a second hold after a short one",
       [](Held& h) { h.press(), h.main.advance(0.5), h.release(), h.press(), h.main.advance(0.9); },
       0},
  };
  // Each row gets a fresh button. The last one holds for 0.5 s and then 0.9 s: a timer left over
  // from the first press would fire halfway through the second.
  for (const auto& each : cases) {
    Held held;
    each.steps(held);
    EXPECT_EQ(held.acted, each.acted) << each.name;
  }
}

TEST(HoldToEndButton, AFullSecondActsOnceAndLeavesTheButtonIdle) {
  Held held;
  EXPECT_EQ(held.button->title(), "Hold to end");
  const int restingWidth = held.button->sizeHint().width();
  held.press();
  EXPECT_EQ(held.button->title(), QString::fromUtf8("Keep holding\u2026"));
  EXPECT_GT(held.button->sizeHint().width(), restingWidth);
  EXPECT_EQ(held.ring().state(), QAbstractAnimation::Running);
  EXPECT_EQ(held.ring().endValue().toDouble(), 1.0);
  EXPECT_EQ(held.ring().duration(), 1000);
  EXPECT_EQ(held.ring().easingCurve().type(), QEasingCurve::Linear);

  held.main.advance(0.999);
  EXPECT_EQ(held.acted, 0);
  held.main.advance(0.001);
  EXPECT_EQ(held.acted, 1);
  // The mouse button is still down here, so it is the finished hold that resets the title and the
  // ring, not a release.
  EXPECT_EQ(held.button->title(), "Hold to end");
  EXPECT_EQ(held.ring().state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(held.button->sizeHint().width(), restingWidth);

  // Idle means a new hold starts from nothing and needs its own full second.
  held.release();
  held.press();
  held.main.advance(0.9);
  EXPECT_EQ(held.acted, 1);
  held.main.advance(0.1);
  EXPECT_EQ(held.acted, 2);
}

TEST(HoldToEndButton, LettingGoEarlyDrainsTheRingWithAnEaseOut) {
  Held held;
  held.press();
  // Paused, so that real time cannot move the ring while its position is set: 900 of 1000 ms on a
  // linear curve is 0.9.
  held.ring().pause();
  held.ring().setCurrentTime(900);
  held.release();
  EXPECT_EQ(held.button->title(), "Hold to end");
  EXPECT_EQ(held.ring().state(), QAbstractAnimation::Running);
  // The drain sets out from where the ring stood, not from full, and takes its 150 ms whatever is
  // left to drain.
  EXPECT_NEAR(held.ring().startValue().toDouble(), 0.9, 0.01);
  EXPECT_EQ(held.ring().endValue().toDouble(), 0.0);
  EXPECT_EQ(held.ring().duration(), 150);
  // Ease-out: ahead of a steady drain (0.6 left after a third of the time).
  held.ring().pause();
  held.ring().setCurrentTime(50);
  EXPECT_LT(held.ring().currentValue().toDouble(), 0.55);
  held.ring().setCurrentTime(150);
  EXPECT_EQ(held.ring().currentValue().toDouble(), 0.0);
}

TEST(HoldToEndButton, NeitherClicksNorTheKeysThatPressButtonsAct) {
  Held held;
  held.button->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(held.button.get()));
  held.button->setFocus();
  ASSERT_TRUE(held.button->hasFocus());
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    // Each key is tried as a tap and then held down for two seconds, longer than a hold needs.
    QTest::keyClick(held.button.get(), key);
    QTest::keyPress(held.button.get(), key);
    held.main.advance(2);
    QTest::keyRelease(held.button.get(), key);
  }
  held.button->click();
  // This puts the button in its pressed state without a pointer, which must not start a hold
  // either; the two seconds that follow would let one finish.
  held.button->animateClick();
  held.main.advance(2);
  QTest::qWait(0);
  EXPECT_EQ(held.acted, 0);
  EXPECT_EQ(held.button->title(), "Hold to end");
}

TEST(HoldToEndButton, TheAccessibilityPressActsAtOnce) {
  Held held;
  QAccessibleInterface* element = QAccessible::queryAccessibleInterface(held.button.get());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->role(), QAccessible::Button);
  EXPECT_EQ(element->text(QAccessible::Name), "End the stream: press and hold for one second");
  EXPECT_EQ(held.button->objectName(), "volunteer.end");
  QAccessibleActionInterface* actions = element->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  // The queue has not been moved, so the accessible press runs the action directly instead of
  // starting a hold.
  EXPECT_EQ(held.acted, 1);
  EXPECT_EQ(held.ring().state(), QAbstractAnimation::Stopped);
  // Even in the middle of a hold, and the hold then never acts a second time.
  held.press();
  actions->doAction(QAccessibleActionInterface::pressAction());
  // The press in mid-hold brings the count from 1 to 2; a hold still pending would make it 3 here.
  held.main.advance(5);
  EXPECT_EQ(held.acted, 2);
}

TEST(HoldToEndButton, AHoldCutShortByTheScreenNeverActsLater) {
  Held hidden;
  hidden.press();
  hidden.button->hide();
  hidden.main.advance(5);
  EXPECT_EQ(hidden.acted, 0);

  Held gone;
  gone.press();
  // The button goes while its hold is under way and the queue stays, so the advance must not reach
  // the destroyed button.
  gone.button.reset();
  gone.main.advance(5);
  EXPECT_EQ(gone.acted, 0);

  // The action ends the service and the screen drops the button while it runs.
  Platform::ManualMainQueue main;
  int acted = 0;
  HoldToEndButton* button = nullptr;
  button = new HoldToEndButton(main, [&] {
    ++acted;
    // The button is deleted inside its own callback, so it must not touch its members after the
    // action returns. The action writes to button after the delete, so the callable has to stay
    // alive until it has finished.
    delete button;
    button = nullptr;
  });
  button->show();
  button->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(button));
  QTest::mousePress(button, Qt::LeftButton, {}, inside);
  main.advance(1);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(button, nullptr);
  main.advance(5);
  EXPECT_EQ(acted, 1);
}

// The button in a window of the studio's, beside a field, the window active and the button held.
struct HeldInAWindow {
  Platform::ManualMainQueue main;
  int acted = 0;
  // Parent of the field and the button and the one that deletes them, hence declared before both
  // and after the queue.
  QWidget window;
  QLineEdit* field = new QLineEdit(&window);
  HoldToEndButton* button = new HoldToEndButton(main, [this] { ++acted; }, &window);

  HeldInAWindow() {
    auto* column = new QVBoxLayout(&window);
    column->addWidget(field);
    column->addWidget(button);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus is on the button before the press, so moving it to the field later is a real change.
    button->setFocus();
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
  }
};

// The first row, with nothing in between, shows that the same steps do act when undisturbed.
TEST(HoldToEndButton, AnythingThatComesBetweenTheVolunteerAndTheButtonStopsTheHold) {
  const struct {
    const char* name;
    std::function<void(HeldInAWindow&)> between;
    int acted;
  } cases[] = {
      {"nothing", [](HeldInAWindow&) {}, 1},
      {"the on-air alert opens over the window",
       [](HeldInAWindow& h) {
         auto* alert = new QMessageBox(QMessageBox::Warning, "The service is on air.",
                                       "The service is on air.", QMessageBox::Cancel, &h.window);
         alert->setAttribute(Qt::WA_DeleteOnClose);
         alert->open();
       },
       0},
      {"an alert of the whole application opens",
       [](HeldInAWindow& h) {
         auto* alert = new QMessageBox(QMessageBox::Warning, "Quit", "Quit?", QMessageBox::Cancel,
                                       &h.window);
         alert->setWindowModality(Qt::ApplicationModal);
         // show and popup return at once, where exec would block the test inside the alert or the
         // menu.
         alert->show();
       },
       0},
      {"a sheet opens",
       [](HeldInAWindow& h) {
         auto* sheet = new QDialog(&h.window);
         sheet->resize(200, 100);
         sheet->show();
       },
       0},
      {"a menu opens",
       [](HeldInAWindow& h) {
         auto* menu = new QMenu(&h.window);
         menu->addAction("Settings\u2026");
         menu->popup(h.window.mapToGlobal(QPoint(4, 4)));
       },
       0},
      {"the keyboard moves to another control", [](HeldInAWindow& h) { h.field->setFocus(); }, 0},
      {"another control takes the pointer", [](HeldInAWindow& h) { h.field->grabMouse(); }, 0},
      {"another window becomes active",
       [](HeldInAWindow& h) {
         auto* other = new QWidget(&h.window, Qt::Window);
         other->resize(200, 100);
         other->show();
         other->activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(other));
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeldInAWindow held;
    // Proves that a hold is running, so a count of zero later means it was stopped and not that it
    // never began.
    ASSERT_EQ(held.button->title(), QString::fromUtf8("Keep holding\u2026"));
    held.main.advance(0.5);
    c.between(held);
    // Lets pending activation and focus events arrive before the clock moves past the full second.
    QApplication::processEvents();
    held.main.advance(5);
    EXPECT_EQ(held.acted, c.acted);
    if (c.acted == 0) {
      EXPECT_EQ(held.button->title(), "Hold to end");
    }
    // Ends the grab that one of the rows takes on the field.
    held.field->releaseMouse();
  }
}

TEST(HoldToEndButton, HeldItDrawsSmallerWithTheRingFilledClockwiseFromTheTop) {
  Held held;
  const QImage rest = picture(*held.button);
  EXPECT_EQ(rest.pixelColor(1, 28).rgb(), QovVovividir::Theme::red().rgb());
  ViewTests::saveGrab(*held.button, "Kit", "hold-to-end-rest");

  held.press();
  held.button->resize(held.button->sizeHint());  // what its row's layout does for the new title
  held.ring().pause();
  held.ring().setCurrentTime(500);
  const QImage half = picture(*held.button);
  // The picture is drawn over nothing, so alpha 0 means the shrunken button no longer reaches this
  // point, which was red at rest.
  EXPECT_EQ(half.pixelColor(1, 28).alpha(), 0);  // 4 % smaller
  const auto lightness = [&](int x, int y) { return half.pixelColor(x, y).lightnessF(); };
  // Right of the ring (filled, white) against its left (only the faint track over red).
  EXPECT_GT(lightness(40, 28), 0.95);
  // Both points are at the same height, 12 either side of x = 28. Half a turn clockwise from the
  // top covers the right side and leaves the left one empty.
  EXPECT_LT(lightness(16, 28), 0.85);
  ViewTests::saveGrab(*held.button, "Kit", "hold-to-end-half-held");
}

}  // namespace
