#include "QovVovividir/Layers/Browse/PartChooser.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <vector>

#include "QovVovividir/Layers/Browse/ChooserStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ChooserTests::ChooserStage;

// (0.25, 0.2, 0.5, 0.6) of 800 × 450 points: the part (200, 90, 400, 270), its handles at the
// corners (200, 90) to (600, 360).
const QRectF area(0.25, 0.2, 0.5, 0.6);

void expectArea(const QRectF& got, const QRectF& want) {
  EXPECT_NEAR(got.x(), want.x(), 1e-9);
  EXPECT_NEAR(got.y(), want.y(), 1e-9);
  EXPECT_NEAR(got.width(), want.width(), 1e-9);
  EXPECT_NEAR(got.height(), want.height(), 1e-9);
}

void expectColour(const QImage& picture, QPoint at, QColor want, int tolerance = 3) {
  const QColor got = picture.pixelColor(at);
  EXPECT_LE(std::abs(got.red() - want.red()), tolerance) << at.x() << ", " << at.y();
  EXPECT_LE(std::abs(got.green() - want.green()), tolerance) << at.x() << ", " << at.y();
  EXPECT_LE(std::abs(got.blue() - want.blue()), tolerance) << at.x() << ", " << at.y();
}

QWidget* partOf(const ChooserStage& stage) {
  return stage.chooser->findChild<QWidget*>(QStringLiteral("browse.choose.area"));
}

TEST(PartChooser, AHandleDragHandsTheAreaOverOnceAtTheRelease) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    QPointF to;
    QRectF chosen;
  };
  const std::vector<Case> cases{
      {"free", Qt::NoModifier, {680, 405}, {0.25, 0.2, 0.6, 0.7}},
      // With Shift the wider scale, 1.2 across, keeps the part's proportions.
      {"shape kept", Qt::ShiftModifier, {680, 380}, {0.25, 0.2, 0.6, 0.72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChooserStage stage(area);
    stage.press({600, 360});
    stage.drag({640, 390}, c.modifiers);
    stage.drag(c.to, c.modifiers);
    EXPECT_TRUE(stage.chosenAreas.empty());
    expectArea(stage.chooser->area(), c.chosen);
    stage.release(c.to);
    ASSERT_EQ(stage.chosenAreas.size(), 1U);
    expectArea(stage.chosenAreas.front(), c.chosen);
    const QWidget* part = partOf(stage);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->geometry(), QRectF(c.chosen.x() * 800, c.chosen.y() * 450,
                                       c.chosen.width() * 800, c.chosen.height() * 450)
                                    .toRect());
  }
}

TEST(PartChooser, ClicksReachOnlyTheChooserAndOnlyThoseOnThePartChoose) {
  ChooserStage stage(area);
  QWindow* window = stage.page.windowHandle();
  ASSERT_NE(window, nullptr);
  // Outside the part: nothing, and the page underneath never hears of it.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(790, 440));
  EXPECT_TRUE(stage.chosenAreas.empty());
  EXPECT_EQ(stage.page.presses, 0);
  // Inside without moving: the same area is handed over.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(400, 225));
  ASSERT_EQ(stage.chosenAreas.size(), 1U);
  expectArea(stage.chosenAreas.back(), area);
  EXPECT_EQ(stage.page.presses, 0);
  // Qt makes the second press of a double click an event of its own; it presses all the same.
  stage.send(QEvent::MouseButtonDblClick, {400, 225}, Qt::LeftButton);
  stage.release({400, 225});
  EXPECT_EQ(stage.chosenAreas.size(), 2U);
  // A release with no press held hands nothing over.
  stage.release({400, 225});
  EXPECT_EQ(stage.chosenAreas.size(), 2U);
}

TEST(PartChooser, TheOwnersUpdatesWaitForTheReleaseAndItsLatestChooseIsCalled) {
  ChooserStage stage(area);
  std::vector<QRectF> latest;
  stage.press({400, 225});
  stage.drag({440, 270});
  const QRectF moved(0.3, 0.3, 0.5, 0.6);
  expectArea(stage.chooser->area(), moved);
  stage.chooser->follow(QRectF(0, 0, 1, 1), [&](QRectF chosen) { latest.push_back(chosen); });
  expectArea(stage.chooser->area(), moved);
  stage.release({440, 270});
  EXPECT_TRUE(stage.chosenAreas.empty());
  ASSERT_EQ(latest.size(), 1U);
  expectArea(latest.front(), moved);

  // Idle, the owner's area shows at once.
  stage.chooser->follow(QRectF(0.1, 0.1, 0.5, 0.5), [](QRectF) {});
  expectArea(stage.chooser->area(), {0.1, 0.1, 0.5, 0.5});
  const QWidget* part = partOf(stage);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->geometry(), QRect(80, 45, 400, 225));
}

TEST(PartChooser, TheCursorSaysWhatAPressWouldDo) {
  struct Case {
    QPointF at;
    Qt::CursorShape shape;
  };
  const std::vector<Case> cases{
      {{50, 50}, Qt::ArrowCursor},       {{400, 225}, Qt::OpenHandCursor},
      {{200, 90}, Qt::SizeFDiagCursor},  {{400, 90}, Qt::SizeVerCursor},
      {{600, 90}, Qt::SizeBDiagCursor},  {{600, 225}, Qt::SizeHorCursor},
      {{600, 360}, Qt::SizeFDiagCursor}, {{400, 360}, Qt::SizeVerCursor},
      {{200, 360}, Qt::SizeBDiagCursor}, {{200, 225}, Qt::SizeHorCursor},
  };
  ChooserStage stage(area);
  for (const Case& c : cases) {
    stage.hover(c.at);
    EXPECT_EQ(stage.chooser->cursor().shape(), c.shape) << c.at.x() << ", " << c.at.y();
  }
  // Holding the part closes the hand until the release, wherever the pointer goes.
  stage.press({400, 225});
  EXPECT_EQ(stage.chooser->cursor().shape(), Qt::ClosedHandCursor);
  stage.drag({420, 240});
  EXPECT_EQ(stage.chooser->cursor().shape(), Qt::ClosedHandCursor);
  stage.release({420, 240});
  EXPECT_EQ(stage.chooser->cursor().shape(), Qt::OpenHandCursor);
}

TEST(PartChooser, TellsAssistiveTechnologyWhatViewersSee) {
  ChooserStage stage(area);
  QAccessibleInterface* wash = QAccessible::queryAccessibleInterface(stage.chooser);
  ASSERT_NE(wash, nullptr);
  EXPECT_EQ(wash->role(), QAccessible::Grouping);
  EXPECT_EQ(wash->text(QAccessible::Name),
            QStringLiteral("Washed out: viewers do not see this part of the page"));
  EXPECT_EQ(stage.chooser->objectName(), QStringLiteral("browse.choose.wash"));
  QWidget* part = partOf(stage);
  ASSERT_NE(part, nullptr);
  QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(part);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->role(), QAccessible::Grouping);
  EXPECT_EQ(seen->text(QAccessible::Name), QStringLiteral("Viewers see this part"));
  EXPECT_EQ(part->geometry(), QRect(200, 90, 400, 270));
  // The caption is painted, not an element of its own: the part is the only child.
  EXPECT_EQ(wash->childCount(), 1);
}

TEST(PartChooser, DullsAndWashesOnlyTheOutsideOfThePart) {
  ChooserStage stage(area);
  const QImage choosing = ViewTests::savedGrab(stage.page, "PartChooser", "choosing");
  // Outside: half of each colour mixed with its luma, then white at 0.55.
  expectColour(choosing, {50, 225}, {210, 152, 152});
  expectColour(choosing, {750, 225}, {145, 145, 202});
  // The part keeps the page's own colours, left half and right half in place.
  expectColour(choosing, {300, 225}, {255, 0, 0});
  expectColour(choosing, {500, 225}, {0, 0, 255});
  // The amber border, a white handle and the caption on amber 12 points above the part.
  expectColour(choosing, {300, 90}, {245, 184, 61}, 12);
  expectColour(choosing, {600, 360}, {255, 255, 255});
  expectColour(choosing, {202, 76}, {245, 184, 61});

  stage.hover({600, 360});
  const QImage hovered = ViewTests::savedGrab(stage.page, "PartChooser", "handle hovered");
  expectColour(hovered, {600, 360}, {245, 184, 61});
  // The lit edges of the corner: the bright amber along the right and bottom of the part.
  expectColour(hovered, {600, 160}, {255, 214, 102}, 12);
  expectColour(hovered, {300, 360}, {255, 214, 102}, 12);
  expectColour(hovered, {300, 90}, {245, 184, 61}, 12);

  // A part touching the top carries its caption inside; too small a part, none.
  stage.chooser->follow(QRectF(0.25, 0, 0.5, 0.6), [](QRectF) {});
  const QImage inside = ViewTests::savedGrab(stage.page, "PartChooser", "caption inside");
  expectColour(inside, {210, 12}, {245, 184, 61});
  stage.chooser->follow(QRectF(0.25, 0, 0.1, 0.06), [](QRectF) {});
  const QImage small = ViewTests::savedGrab(stage.page, "PartChooser", "small part");
  expectColour(small, {232, 14}, {255, 0, 0}, 12);
}

TEST(PartChooser, FollowsItsBoundsWhenResized) {
  ChooserStage stage(area);
  stage.page.resize(400, 225);
  stage.chooser->setGeometry(stage.page.rect());
  const QWidget* part = partOf(stage);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->geometry(), QRect(100, 45, 200, 135));
  // The dulled copy is made again for the new size: still red on the left, blue on the right.
  const QImage resized = ViewTests::savedGrab(stage.page, "PartChooser", "resized");
  expectColour(resized, {20, 112}, {210, 152, 152});
  expectColour(resized, {380, 112}, {145, 145, 202});
}

}  // namespace
