/*
 * Checks the band that is dragged to resize a pane, using synthetic mouse events on a Host. The
 * divider keeps no size of its own here: it reads and writes the Host's `size` through two
 * callbacks and reports a finished change through a third, which the Host counts in `done`. A drag
 * works from the size at the press and clamps into the range, while a double click sets the reset
 * value as it is. The other tests look at the readout shown during a drag and at the colours of
 * grip and line.
 */
#include "QovVovividir/Kit/Layout/PaneDivider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>
#include <vector>

#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::PaneDivider;

// A window with a divider standing in the middle of it over the size it changes.
struct Host {
  // `size` is set before the divider is built, as the divider reads it through a callback. The
  // callbacks hold `this`, so a Host must not move. The divider is a child of `window`, which
  // deletes it.
  explicit Host(bool vertical, double grows = 1, double initial = 300,
                PaneDivider::Range range = {280, 520}, double reset = 320) {
    size = initial;
    window.setPalette(QovVovividir::darkPalette());
    window.resize(600, 400);
    divider = new PaneDivider(
        vertical, QStringLiteral("Properties"),
        {[this] { return size; }, [this](double value) { size = value; }}, range, reset, grows,
        [this] { ++done; }, &window);
    // `vertical` says how the band stands, not how it is dragged: a vertical band follows x, a
    // stacked one y. There is no layout, so the band stays in place while `size` changes.
    if (vertical) {
      divider->setGeometry(300, 0, PaneDivider::thickness, 400);
    } else {
      divider->setGeometry(0, 200, 600, PaneDivider::thickness);
    }
    window.show();
    // An ASSERT returns from its function and cannot be used in a constructor, so a window that
    // fails to show is reported and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // In the divider's own coordinates, which the QTest mouse calls expect.
  QPoint middle() const { return divider->rect().center(); }

  QWidget window;
  PaneDivider* divider = nullptr;
  double size = 0;
  int done = 0;
};

TEST(PaneDivider, NamesItselfAfterTheLabelAndTakesTheWholeBand) {
  Host side(true);
  EXPECT_EQ(side.divider->objectName(), QStringLiteral("pane.Properties"));
  EXPECT_EQ(side.divider->accessibleName(), QStringLiteral("Resize Properties"));
  EXPECT_EQ(side.divider->cursor().shape(), Qt::SplitHCursor);
  EXPECT_EQ(side.divider->width(), 9);
  EXPECT_EQ(side.divider->height(), 400);

  Host stacked(false);
  EXPECT_EQ(stacked.divider->cursor().shape(), Qt::SplitVCursor);
  EXPECT_EQ(stacked.divider->height(), 9);
  EXPECT_EQ(stacked.divider->width(), 600);
  // Its edge pixels take the pointer like its middle: a press at the band's edge starts a drag.
  QTest::mousePress(stacked.divider, Qt::LeftButton, {}, QPoint(5, 0));
  QTest::mouseMove(stacked.divider, QPoint(5, 20));
  QTest::mouseRelease(stacked.divider, Qt::LeftButton, {}, QPoint(5, 20));
  // 300 at the press plus 20 of travel; the press was on the first of the band's 9 rows.
  EXPECT_EQ(stacked.size, 320);
}

TEST(PaneDivider, DragsFromTheSizeAtItsStartClampedIntoTheRange) {
  struct Case {
    const char* name;
    bool vertical;
    double grows;
    std::vector<QPoint> travel;  // the pointer's steps from the press, in points
    double expected;
    // 1 as soon as the pointer has moved, even if the size ends where it began, as with sideways
    // travel; 0 for a mere click.
    int done;
  };
  // The size is 300 + grows × travel, clamped to 280 to 520, with travel always measured from the
  // press. So 400 gives 700 and stops at 520, and steps of 10, 20 and 30 give 330, not 360. Going
  // out by 500 and back to -10 gives 290, since the clamped 520 on the way is not taken as a new
  // start.
  const Case cases[] = {
      {"a press without movement is a click", true, 1, {{0, 0}}, 300, 0},
      {"to the right enlarges", true, 1, {{30, 0}}, 330, 1},
      {"the least drag is one point", true, 1, {{1, 0}}, 301, 1},
      {"vertical travel does not move a vertical band", true, 1, {{0, 25}}, 300, 1},
      {"grows -1: 40 to the left enlarges by 40", true, -1, {{-40, 0}}, 340, 1},
      {"grows -1: to the right narrows", true, -1, {{15, 0}}, 285, 1},
      {"steps are not accumulated", true, 1, {{10, 0}, {20, 0}, {30, 0}}, 330, 1},
      {"past the upper end stays at it", true, 1, {{400, 0}}, 520, 1},
      {"past the lower end stays at it", true, 1, {{-50, 0}}, 280, 1},
      {"far outside the window", true, 1, {{-100000, 0}}, 280, 1},
      {"out and back again", true, 1, {{500, 0}, {-10, 0}}, 290, 1},
      {"a stacked band follows vertical travel", false, 1, {{0, 12}}, 312, 1},
      {"a stacked band ignores horizontal travel", false, 1, {{70, 0}}, 300, 1},
      {"a stacked band, grows -1, up enlarges", false, -1, {{0, -60}}, 360, 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Host host(each.vertical, each.grows);
    const QPoint from = host.middle();
    QTest::mousePress(host.divider, Qt::LeftButton, {}, from);
    for (const QPoint& step : each.travel) {
      // The steps count from the press point, not from the last move, and may lie far outside the
      // band: the drag keeps following the pointer there.
      QTest::mouseMove(host.divider, from + step);
      EXPECT_EQ(host.done, 0) << "done is called at the end only";
    }
    QTest::mouseRelease(host.divider, Qt::LeftButton, {}, from + each.travel.back());
    EXPECT_EQ(host.size, each.expected);
    EXPECT_EQ(host.done, each.done);
    EXPECT_FALSE(host.divider->dragging());
    // The readout goes with the release, so its pointer is null outside a drag.
    EXPECT_EQ(host.divider->readout(), nullptr);
  }
}

TEST(PaneDivider, ReadoutShowsTheWholeSizeWhileDraggingOnly) {
  struct Case {
    const char* name;
    double initial;
    int travel;
    const char* expected;
  };
  // 300.7 + 19 = 319.7 reads 319, where rounding would give 320. The other two show the clamped
  // size, not the pointer's: 500 + 300 = 800 reads 520, and 300 - 300 = 0 reads 280.
  const Case cases[] = {
      {"the fraction is dropped, not rounded", 300.7, 19, "Properties 319 px"},
      {"at the upper bound", 500, 300, "Properties 520 px"},
      {"at the lower bound", 300, -300, "Properties 280 px"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Host host(true, 1, each.initial);
    EXPECT_TRUE(host.divider->readoutText().isEmpty());
    const QPoint from = host.middle();
    QTest::mousePress(host.divider, Qt::LeftButton, {}, from);
    QTest::mouseMove(host.divider, from + QPoint(each.travel, 0));
    EXPECT_EQ(host.divider->readoutText(), QString::fromLatin1(each.expected));
    QWidget* readout = host.divider->readout();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->parentWidget(), &host.window) << "spills over the band, uncut";
    EXPECT_EQ(readout->height(), 20);
    EXPECT_GT(readout->width(), PaneDivider::thickness);
    // The readout's geometry is in the window's coordinates, so the band's centre is mapped there
    // before the two are compared.
    const QPoint band = host.divider->mapTo(&host.window, host.divider->rect().center());
    // One point of slack, because QRect's centre is a whole number and falls beside the true
    // middle when a width is even.
    EXPECT_LE(std::abs(readout->geometry().center().x() - band.x()), 1);
    QTest::mouseRelease(host.divider, Qt::LeftButton, {}, from + QPoint(each.travel, 0));
    EXPECT_TRUE(host.divider->readoutText().isEmpty());
  }
}

TEST(PaneDivider, DoubleClickSetsTheResetUnclampedAndCallsDoneOnce) {
  struct Case {
    const char* name;
    double reset;
  };
  const Case cases[] = {{"inside the range", 320}, {"above it", 900}, {"below it", 12.5}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Starts at 450, which none of the reset values equals, so a double click that did nothing
    // would show. 900 and 12.5 lie outside 280 to 520 and have to arrive unchanged.
    Host host(true, 1, 450, {280, 520}, each.reset);
    // A double click also brings ordinary presses and releases. They do not move the pointer, so
    // they must add nothing to `done`, which ends at 1.
    QTest::mouseDClick(host.divider, Qt::LeftButton, {}, host.middle());
    EXPECT_EQ(host.size, each.reset);
    EXPECT_EQ(host.done, 1);
    EXPECT_FALSE(host.divider->dragging());
  }
}

TEST(PaneDivider, LightsUpUnderThePointerAndWhileDragged) {
  Host host(true);
  const QPoint middle = host.middle();
  const auto gripColour = [&] {
    return host.divider->grab().toImage().pixelColor(middle);
  };
  const auto lineColour = [&] {
    // Ten points below the band's top, away from the grip in the middle, so the line's colour is
    // read by itself.
    return host.divider->grab().toImage().pixelColor(middle.x(), 10);
  };
  EXPECT_EQ(gripColour(), QovVovividir::Theme::tertiaryText());
  ViewTests::saveGrab(host.window, "Kit", "divider-rest");

  // Qt's offscreen platform sends no crossing events for test input; the event a real pointer
  // brings is sent here.
  QEnterEvent enter(QPointF(middle), host.divider->mapTo(&host.window, QPointF(middle)),
                    host.divider->mapToGlobal(QPointF(middle)));
  QApplication::sendEvent(host.divider, &enter);
  ASSERT_TRUE(host.divider->hovering());
  EXPECT_EQ(gripColour(), QovVovividir::Theme::text());
  EXPECT_EQ(lineColour(), QovVovividir::Theme::secondaryText());
  ViewTests::saveGrab(host.window, "Kit", "divider-hover");

  QTest::mousePress(host.divider, Qt::LeftButton, {}, middle);
  QTest::mouseMove(host.divider, middle + QPoint(0, 3));
  // Takes the pointer 200 points off the band. The drag goes on, and the line keeps its drag
  // colour although the pointer is no longer over it.
  QTest::mouseMove(host.divider, middle + QPoint(-200, 3));
  ASSERT_TRUE(host.divider->dragging());
  EXPECT_EQ(lineColour(), QovVovividir::Theme::selection());
  ViewTests::saveGrab(host.window, "Kit", "divider-mid-drag");
  QTest::mouseRelease(host.divider, Qt::LeftButton, {}, middle + QPoint(-200, 3));

  // Leaving is sent by hand as well, after the release, so that neither the drag nor the hover
  // keeps the grip lit.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(host.divider, &leave);
  EXPECT_FALSE(host.divider->hovering());
  EXPECT_EQ(gripColour(), QovVovividir::Theme::tertiaryText());
}

}  // namespace
