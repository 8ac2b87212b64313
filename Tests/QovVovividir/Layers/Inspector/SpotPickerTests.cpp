/*
 * Checks a three by three grid of buttons that stand for the nine places on a screen: their
 * geometry, the ways to press them, their accessible state and the colours they paint. A press
 * only reports its spot through the callback given at construction. The highlight changes through
 * setActive alone, which the tests call in the owner's place. Painting is judged by sampling
 * single pixels of a rendered picture, at rest, under the pointer and with no active cell.
 */
#include "QovVovividir/Layers/Inspector/SpotPicker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include <optional>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::SpotPicker;
using SceneCore::Spot;
namespace Theme = QovVovividir::Theme;

// A picker as the layer inspector shows it, recording what it asks to place.
struct Picker {
  // Declared before the picker, whose callback appends to it, so it exists before the picker does
  // and outlives it.
  std::vector<Spot> placed;
  SpotPicker picker;

  explicit Picker(std::optional<Spot> active)
      : picker(active, "layers.selected.spot", [this](Spot spot) { placed.push_back(spot); }) {
    QCursor::setPos(5000, 5000);  // so that no cell starts under the pointer
    picker.show();
  }

  // Finds a cell by its object name, the picker's identifier followed by the spot's raw value.
  QAbstractButton& cell(Spot spot) const {
    const std::string_view raw = SceneCore::rawValue(spot);
    // A string_view need not end in a NUL, so its length is passed along with its data.
    auto* found = picker.findChild<QAbstractButton*>(
        "layers.selected.spot." +
        QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
    EXPECT_NE(found, nullptr) << raw;
    return *found;
  }

  QImage picture() {
    QImage drawn(picker.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    // Draws the children only, without the window background, so whatever the cells leave
    // unpainted stays transparent.
    picker.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn;
  }

  // Sends the enter and leave events straight to the cell, so the outcome does not depend on where
  // the real pointer is.
  void hover(Spot spot, bool in) {
    QAbstractButton& target = cell(spot);
    if (in) {
      QEnterEvent entered(QPointF(10, 10), QPointF(10, 10), target.mapToGlobal(QPointF(10, 10)));
      QApplication::sendEvent(&target, &entered);
    } else {
      QEvent left(QEvent::Leave);
      QApplication::sendEvent(&target, &left);
    }
  }

  // Reads the state that assistive technology is given, not a property of the picker.
  bool selected(Spot spot) const {
    return QAccessible::queryAccessibleInterface(&cell(spot))->state().selected;
  }
};

TEST(SpotPicker, TheNineCellsReadRowByRowWithTheirNames) {
  // A cell is 52 wide and 29.25 high with gaps of 4, so columns start 56 apart and rows 33.25.
  // Three of each come to 164 by 95.75.
  const struct {
    Spot spot;
    const char* name;
    QRectF frame;
  } cases[] = {
      {Spot::topLeft, "Top left", {0, 0, 52, 29.25}},
      {Spot::top, "Top middle", {56, 0, 52, 29.25}},
      {Spot::topRight, "Top right", {112, 0, 52, 29.25}},
      {Spot::left, "Middle left", {0, 33.25, 52, 29.25}},
      {Spot::centre, "Middle", {56, 33.25, 52, 29.25}},
      {Spot::right, "Middle right", {112, 33.25, 52, 29.25}},
      {Spot::bottomLeft, "Bottom left", {0, 66.5, 52, 29.25}},
      {Spot::bottom, "Bottom middle", {56, 66.5, 52, 29.25}},
      {Spot::bottomRight, "Bottom right", {112, 66.5, 52, 29.25}},
  };
  Picker picker(std::nullopt);
  EXPECT_EQ(picker.picker.size(), QSize(164, 96));  // 164 × 95.75 on whole pixels
  EXPECT_EQ(SpotPicker::cellFrame(8).bottomRight(), QPointF(164, 95.75));
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const auto& each = cases[index];
    const QAbstractButton& cell = picker.cell(each.spot);
    // The frames are looked up by index and the buttons by spot, so the order of nineSpots has to
    // match this table.
    EXPECT_EQ(SceneCore::nineSpots[index], each.spot);
    EXPECT_EQ(SpotPicker::cellFrame(index), each.frame) << each.name;
    EXPECT_EQ(cell.toolTip(), each.name);
    EXPECT_EQ(cell.accessibleName(), each.name);
    EXPECT_EQ(cell.focusPolicy(), Qt::StrongFocus);
    // The whole screen takes clicks, and no cell reaches into its neighbour's.
    EXPECT_TRUE(QRectF(cell.geometry()).contains(each.frame.adjusted(0, 0, -0.01, -0.01)))
        << each.name;
    // Whole-pixel cells may be larger than their frames but must not overlap. Columns start 56
    // apart, and a middle cell starting at y 33 may be at most 33 high to end at 66, where the
    // bottom row begins.
    EXPECT_LT(cell.geometry().width(), 56);
    EXPECT_LT(cell.geometry().height(), 34);
  }
}

TEST(SpotPicker, PressingClickingOrSpacingACellPlacesItsSpotEvenWhenActive) {
  Picker picker(Spot::centre);
  for (const Spot spot : SceneCore::nineSpots) {
    // Close to the far corner of the 52 by 29.25 cell, to show that the clickable area reaches
    // that far.
    QTest::mouseClick(&picker.cell(spot), Qt::LeftButton, {}, QPoint(51, 28));
  }
  EXPECT_EQ(picker.placed,
            std::vector<Spot>(SceneCore::nineSpots.begin(), SceneCore::nineSpots.end()));
  // The picker leaves the highlight to its owner.
  EXPECT_EQ(picker.picker.active(), Spot::centre);

  picker.placed.clear();
  picker.picker.activateWindow();
  // A widget gets the keyboard focus only in an active window, so setFocus has to wait for this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&picker.picker));
  picker.cell(Spot::bottomRight).setFocus();
  ASSERT_TRUE(picker.cell(Spot::bottomRight).hasFocus());
  QTest::keyClick(&picker.cell(Spot::bottomRight), Qt::Key_Space);
  QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&picker.cell(Spot::top));
  // The third way to press a cell, as assistive technology does it, with neither mouse nor
  // keyboard.
  element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picker.placed, (std::vector<Spot>{Spot::bottomRight, Spot::top}));
}

TEST(SpotPicker, OnlyTheActiveCellIsSelectedAndNoneWithoutOne) {
  Picker picker(std::nullopt);
  for (const Spot spot : SceneCore::nineSpots) EXPECT_FALSE(picker.selected(spot));
  picker.picker.setActive(Spot::topRight);
  for (const Spot spot : SceneCore::nineSpots) {
    EXPECT_EQ(picker.selected(spot), spot == Spot::topRight) << SceneCore::rawValue(spot);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&picker.cell(Spot::top))->role(),
            QAccessible::Button);
}

TEST(SpotPicker, TheActiveAndHoveredCellsAreLitAndTheirMarksSitAtTheirSpots) {
  Picker picker(Spot::centre);
  ViewTests::saveGrab(picker.picker, "Kit", "spot-picker-centre");
  // rgb() reports full opacity whatever the pixel's alpha, so this compares the colour alone.
  // toPoint() rounds: the centre mark at (82, 47.85) is read at pixel (82, 48).
  const auto colour = [&](const QImage& image, QPointF at) {
    return image.pixelColor(at.toPoint()).rgb();
  };
  // Points in the picker: the screen away from any mark, and the mark of each kind of place.
  const QPointF topLeftMark(5, 5), topLeftScreen(40, 24);
  const QPointF centreMark(56 + 26, 33.25 + 14.6), centreScreen(56 + 4, 33.25 + 4);
  // Each mark is tried near the edge it belongs to: x 159 is 5 in from the right edge at 164, as
  // the top left mark is 5 in from the left.
  const QPointF bottomRightMark(112 + 47, 66.5 + 24), rightMark(112 + 47, 33.25 + 14.6);

  const QImage rest = picker.picture();
  EXPECT_EQ(colour(rest, centreScreen), Theme::hover().rgb());
  EXPECT_EQ(colour(rest, centreMark), Theme::text().rgb());
  EXPECT_EQ(rest.pixelColor(56, 48), Theme::selection());  // the 1.5 pt border
  EXPECT_EQ(colour(rest, topLeftScreen), Theme::control().rgb());
  for (const QPointF mark : {topLeftMark, bottomRightMark, rightMark}) {
    EXPECT_EQ(colour(rest, mark), Theme::tertiaryText().rgb());
  }
  // Nothing but the marks stands out of the screens: 3 pt inside a corner is the screen.
  EXPECT_EQ(colour(rest, QPointF(1.5, 1.5)), colour(rest, topLeftScreen));
  EXPECT_EQ(colour(rest, QPointF(161, 93)), Theme::control().rgb());

  picker.hover(Spot::topLeft, true);
  const QImage hovered = picker.picture();
  EXPECT_EQ(colour(hovered, topLeftScreen), Theme::hover().rgb());
  EXPECT_EQ(colour(hovered, topLeftMark), Theme::secondaryText().rgb());
  ViewTests::saveGrab(picker.picker, "Kit", "spot-picker-hovered");
  picker.hover(Spot::topLeft, false);
  // Equality of the whole images: leaving the cell must bring back every pixel, not just the
  // sampled ones.
  EXPECT_EQ(picker.picture(), rest);

  picker.hover(Spot::centre, true);
  // The active cell is already lit, so hovering over it adds nothing.
  EXPECT_EQ(picker.picture(), rest);

  // The highlight goes while the pointer is still on the cell, and the pointer leaves afterwards.
  // With both gone, the cell must look like any other at rest.
  picker.picker.setActive(std::nullopt);
  picker.hover(Spot::centre, false);
  const QImage none = picker.picture();
  EXPECT_EQ(colour(none, centreScreen), Theme::control().rgb());
  EXPECT_EQ(colour(none, centreMark), Theme::tertiaryText().rgb());
  ViewTests::saveGrab(picker.picker, "Kit", "spot-picker-none");
}

}  // namespace
