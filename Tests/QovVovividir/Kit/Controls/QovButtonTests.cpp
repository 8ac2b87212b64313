/*
 * Checks a push button's size, painting and clicks, mostly by putting it on a KitTests::Stage,
 * grabbing the stage as a picture and reading single points of it. sample takes a point in the
 * button's own coordinates, over works out how a colour looks at an opacity on its ground, and
 * near compares two colours with some tolerance. A stage has to be presented before a grab or a
 * size means anything. The kinds table feeds the tests that compare the button's kinds, while
 * sizes and the symbol's place are worked out from the title's font metrics.
 */
#include "QovVovividir/Kit/Controls/QovButton.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace {

using KitTests::describe;
using KitTests::near;
using KitTests::over;
using KitTests::sample;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
namespace Theme = QovVovividir::Theme;
using Kind = QovButtonStyle::Kind;

// What a kind's fill should be at rest and under the pointer, before any dimming.
struct KindCase {
  const char* name;
  Kind kind;
  QColor rest;
  QColor hovered;  // opaque colour or one at its own opacity, drawn over the canvas
};

// Filled in before main runs, so the Theme colours used here must not depend on a QApplication.
const KindCase kinds[] = {
    {"primary", Kind::primary, Theme::text(), QColor::fromRgbF(0.957F, 0.957F, 0.961F, 0.9F)},
    {"secondary", Kind::secondary, Theme::control(), Theme::hover()},
    {"live", Kind::live, Theme::red(), QColor::fromRgbF(1.0F, 0.302F, 0.239F, 0.9F)},
};

// A point in the left padding, inside the border, where only the fill is drawn.
QPoint fillPoint(const QWidget& button) { return {4, button.height() / 2}; }

TEST(KitButtons, AreExactlyAsHighAsAskedAndAsWideAsTheirTitleUnlessTheyFill) {
  const struct {
    Kind kind;
    int height;
    const char* title;
  } cases[] = {{Kind::secondary, 28, "Edit"},
               {Kind::secondary, 32, "Add a destination"},
               {Kind::primary, 36, "Save"},
               {Kind::live, 44, "End service"}};
  for (const auto& each : cases) {
    QWidget column;
    // With no margins in the layout, a filling button must come out at exactly this width.
    column.setFixedWidth(400);
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The last value of the style decides the width: false keeps the button to its title, true
    // lets it fill the column.
    auto* own = new QovButton(each.title, {each.kind, each.height, false});
    auto* filling = new QovButton(each.title, {each.kind, each.height, true});
    layout->addWidget(own);
    layout->addWidget(filling);
    column.show();
    QApplication::processEvents();
    const double title = QFontMetricsF(Theme::controlTitle()).horizontalAdvance(each.title);
    // The title's width is rounded up so that it is never cut, then 12 is added on each side: 40.3
    // gives 41 + 24 = 65.
    EXPECT_EQ(own->width(), static_cast<int>(std::ceil(title)) + 24) << each.title;
    EXPECT_EQ(own->height(), each.height) << each.title;
    EXPECT_EQ(filling->width(), 400) << each.title;
    EXPECT_EQ(filling->height(), each.height) << each.title;
  }
}

// The fill under the pointer depends on the pointer alone, so a dimmed button still changes it:
// a disabled primary button under the pointer is the text colour at 0.9 within 0.4 of the whole.
TEST(KitButtons, FillFollowsThePointerAlsoWhileDisabledAndDimsToFortyPercent) {
  for (const auto& each : kinds) {
    for (const bool enabled : {true, false}) {
      KitTests::Stage stage;
      auto* button = stage.add(new QovButton("Go live", {each.kind, 36, false}));
      // Somewhere for the pointer to go, so that it really leaves the button before the third
      // grab.
      auto* elsewhere = stage.add(new QWidget);
      elsewhere->setFixedSize(60, 36);
      button->setEnabled(enabled);
      stage.present();
      const double opacity = enabled ? 1.0 : 0.4;
      const std::string state = std::string("button-") + each.name + (enabled ? "" : "-disabled");
      // The order matters: this grab is taken before the pointer is moved, the next with it on the
      // button and the last after it has left.
      const QColor rest = sample(stage.grab(state + "-rest"), *button, fillPoint(*button));
      KitTests::pointAt(*button);
      const QColor hovered = sample(stage.grab(state + "-hover"), *button, fillPoint(*button));
      KitTests::pointAt(*elsewhere);
      const QColor left = sample(stage.grab(state + "-left"), *button, fillPoint(*button));
      const QColor wantedRest = over(each.rest, opacity, Theme::canvas());
      // The opacities multiply: a disabled primary button under the pointer shows 0.9 x 0.4 = 0.36
      // of its colour, and the canvas makes up the rest.
      const QColor wantedHover = over(each.hovered, opacity, Theme::canvas());
      EXPECT_TRUE(near(rest, wantedRest))
          << state << ": " << describe(rest) << " for " << describe(wantedRest);
      EXPECT_TRUE(near(hovered, wantedHover))
          << state << ": " << describe(hovered) << " for " << describe(wantedHover);
      EXPECT_TRUE(near(left, wantedRest)) << state << " after the pointer left: " << describe(left);
    }
  }
}

TEST(KitButtons, OnlySecondaryButtonsShowAHairlineBorder) {
  // The border lies on the button's own fill, so the expected colour is the hairline over the
  // control colour and not over the canvas.
  const QColor hairlineOverControl = over(Theme::hairline(), 1, Theme::control());
  for (const auto& each : kinds) {
    KitTests::Stage stage;
    auto* button = stage.add(new QovButton("Continue", {each.kind, 36, false}));
    stage.present();
    const QImage picture = stage.grab(std::string("button-") + each.name + "-border");
    // The outermost column at half height, where the rounded corners do not reach.
    const QColor edge = sample(picture, *button, {0, button->height() / 2});
    const QColor inside = sample(picture, *button, fillPoint(*button));
    if (each.kind == Kind::secondary) {
      EXPECT_TRUE(near(edge, hairlineOverControl)) << describe(edge);
    } else {
      // Compared exactly and without tolerance, so even a faint border would show.
      EXPECT_EQ(edge.rgb(), inside.rgb()) << each.name << ": " << describe(edge) << " at the edge";
    }
  }
}

TEST(KitButtons, APressedButtonShrinksWithItsBorderAboutTheCentre) {
  for (const auto& each : kinds) {
    KitTests::Stage stage;
    stage.setFixedWidth(220);
    // Filling the stage makes the button wide, and a shrink in proportion then moves its sides far
    // enough to be seen.
    auto* button = stage.add(new QovButton("Save", {each.kind, 36, true}));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    stage.present();
    const int middle = button->height() / 2;
    // Mirror points, each two columns in from its end, as the last column is width - 1. Both must
    // be uncovered, which a shrink towards one side would not do.
    const QPoint left(2, middle), right(button->width() - 3, middle);
    const QPoint top(button->width() / 4, 0);
    const QImage resting = stage.grab(std::string("button-") + each.name + "-at-rest");
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    const QImage pressed = stage.grab(std::string("button-") + each.name + "-pressed");
    for (const QPoint& point : {left, right}) {
      EXPECT_TRUE(near(sample(resting, *button, point), each.rest)) << each.name;
      EXPECT_EQ(sample(pressed, *button, point).rgb(), Theme::canvas().rgb()) << each.name;
    }
    // A height of 36 shrinks by less than the width does, so here the colour only has to change,
    // not to become the canvas.
    EXPECT_NE(sample(pressed, *button, top).rgb(), sample(resting, *button, top).rgb());
    // Ten in from the left: inside the shrunken box and still in the 12 of padding before the
    // title.
    EXPECT_TRUE(near(sample(pressed, *button, fillPoint(*button) + QPoint(6, 0)), each.rest));
    // Pressing alone is no click; the release over the button makes it one.
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicks.count(), 1) << each.name;
  }
}

TEST(KitButtons, OnlyTheRoundedBoxAnswersClicks) {
  KitTests::Stage stage;
  auto* button = stage.add(new QovButton("Next", {Kind::secondary, 32, false}));
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  stage.present();
  const int far = button->width() - 1;
  const int bottom = button->height() - 1;
  // (QtTest takes the point (0, 0) for the widget's centre.)
  for (const QPoint corner :
       {QPoint(1, 0), QPoint(far, 0), QPoint(0, bottom), QPoint(far, bottom)}) {
    QTest::mouseClick(button, Qt::LeftButton, {}, corner);
    EXPECT_EQ(clicks.count(), 0) << "the rounded-off corner " << corner.x() << "," << corner.y();
  }
  // One pixel inside the left edge and one inside the top edge, both clear of the corners, so the
  // whole box takes clicks and not just the title.
  QTest::mouseClick(button, Qt::LeftButton, {}, {1, button->height() / 2});
  QTest::mouseClick(button, Qt::LeftButton, {}, {button->width() / 2, 1});
  EXPECT_EQ(clicks.count(), 2) << "the padding beside and above the title";
  button->setEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_EQ(clicks.count(), 2) << "a disabled button";
}

// A symbol before the title leads it and one after the title ends the label, 6 pt from it; the
// button is as wide either way.
TEST(KitButtons, ASymbolSitsBeforeOrAfterTheTitle) {
  using QovVovividir::SymbolPlace;
  const double title = QFontMetricsF(Theme::controlTitle()).horizontalAdvance("Open Tolvaras");
  // The label is the title rounded up, a symbol 14 wide and a gap of 6.
  const int labelWidth = static_cast<int>(std::ceil(title)) + 14 + 6;
  for (const SymbolPlace place : {SymbolPlace::before, SymbolPlace::after}) {
    const bool before = place == SymbolPlace::before;
    SCOPED_TRACE(before ? "before" : "after");
    KitTests::Stage stage;
    auto* button = stage.add(new QovButton("Open Tolvaras", {Kind::secondary, 28, false}));
    button->setSymbol("arrow.up.right.square", place);
    stage.present();
    // Fatal, because the columns worked out below are right only for this width.
    ASSERT_EQ(button->width(), labelWidth + 24);
    const QImage picture = stage.grab(before ? "button-symbol-before" : "button-symbol-after");
    const QColor fill = sample(picture, *button, fillPoint(*button));
    // Whether any point of a column of the label's height is drawn on.
    const auto inked = [&](int x) {
      // For a height of 28 this covers rows 7 to 20, the 14 in the middle. A point counts as drawn
      // when it differs from the fill by more than the wide tolerance of 24.
      for (int y = 7; y < button->height() - 7; ++y) {
        if (!near(sample(picture, *button, {x, y}), fill, 24)) return true;
      }
      return false;
    };
    // The label starts after 12 of padding. With a label 100 wide, a symbol after the title starts
    // at 12 + 100 - 14 = 98 and its gap at 92; one before the title starts at 12 and its gap at
    // 26.
    const int symbolLeft = before ? 12 : 12 + labelWidth - 14;
    const int gapLeft = before ? 12 + 14 : symbolLeft - 6;
    int symbolColumns = 0;
    for (int x = symbolLeft; x < symbolLeft + 14; ++x) symbolColumns += inked(x) ? 1 : 0;
    // A symbol need not reach every one of its 14 columns, so 8 are enough.
    EXPECT_GE(symbolColumns, 8);
    // Looks at the inner four of the gap's six columns, leaving room for soft edges of the symbol
    // or the title on either side.
    for (int x = gapLeft + 1; x < gapLeft + 5; ++x) EXPECT_FALSE(inked(x)) << "the gap at " << x;
  }
}

}  // namespace
