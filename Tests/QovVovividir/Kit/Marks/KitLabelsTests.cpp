/*
 * Checks the sizes, colours, names and click behaviour of the icon button, badge, key cap and
 * status dot. Tests that look at pixels add their controls to a Stage, present it, grab it, and
 * then read the grab at points counted from the control's own top left corner. Expected widths are
 * measured here with the theme's label font instead of being written down, so they follow whatever
 * font the machine supplies. Flat areas are compared with a theme colour, while drawn symbols and
 * letters are only counted as pixels that differ from the background.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <string>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"

namespace {

using KitTests::describe;
using KitTests::near;
using KitTests::sample;
using QovVovividir::Badge;
using QovVovividir::IconButton;
using QovVovividir::KeyCap;
using QovVovividir::StatusDot;
namespace Theme = QovVovividir::Theme;

// How many pixels of the rectangle differ from the colour.
int differing(const QImage& picture, const QWidget& control, QRect area, const QColor& colour) {
  int count = 0;
  // QRect's bottom and right are the last row and column inside it, so both loops include them:
  // {6, 6, 16, 16} visits 6 to 21 each way, 256 pixels.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      count += sample(picture, control, {x, y}).rgb() != colour.rgb();
    }
  }
  return count;
}

TEST(KitIconButton, IsAlways28SquareAndItsTooltipIsItsSpokenName) {
  for (const char* symbol : {"scissors", "eye.slash", "tv", "no.such.symbol", ""}) {
    IconButton button(symbol, "Remove", Theme::text(), [] {});
    EXPECT_EQ(button.size(), QSize(28, 28)) << symbol;
    EXPECT_EQ(button.toolTip(), "Remove");
    EXPECT_EQ(button.accessibleName(), "Remove");
    EXPECT_TRUE(button.objectName().isEmpty()) << "its screen names it";
  }
}

TEST(KitIconButton, RunsItsActionAndLightsUpUnderThePointer) {
  KitTests::Stage stage;
  int pressed = 0;
  auto* button = stage.add(new IconButton("scissors", "Cut", Theme::text(), [&] { ++pressed; }));
  stage.present();
  // Three pixels in from the left edge and halfway down the 28 pixel height: clear of the box from
  // 6 to 21 where the symbol is looked for, so this point shows plain background.
  const QPoint padding(3, 14);
  // The resting grab has to come before pointAt, which leaves the button in its hover colour.
  const QImage resting = stage.grab("iconbutton-rest");
  KitTests::pointAt(*button);
  const QImage hovered = stage.grab("iconbutton-hover");
  EXPECT_EQ(sample(resting, *button, padding).rgb(), Theme::control().rgb());
  EXPECT_EQ(sample(hovered, *button, padding).rgb(), Theme::hover().rgb());
  EXPECT_GT(differing(resting, *button, {6, 6, 16, 16}, Theme::control()), 20) << "the symbol";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
}

// Names that could reach outside the symbols folder, or are cut short by a NUL, find nothing
// and leave the box empty.
TEST(KitIconButton, SymbolNamesOutsideTheCatalogueDrawNothing) {
  // The explicit length 13 (8 letters, the NUL, 4 more) keeps what follows the NUL. Built from the
  // bare literal, the string would end at "scissors", which is a name that does draw.
  const std::string names[] = {"../Symbols/scissors",
                               "Symbols/scissors",
                               "scissors/..",
                               "..",
                               std::string("scissors\0.svg", 13),
                               ""};
  for (const auto& name : names) {
    KitTests::Stage stage;
    auto* button = stage.add(new IconButton(name, "Odd", Theme::text(), [] {}));
    stage.present();
    const QImage picture = stage.grab("iconbutton-unknown-symbol");
    // Under the pointer the background would be Theme::hover(), and the count below would fail for
    // a reason that has nothing to do with the name.
    EXPECT_FALSE(button->hovering());
    EXPECT_EQ(differing(picture, *button, {3, 3, 22, 22}, Theme::control()), 0) << name;
  }
}

TEST(KitLabels, BadgesAre20HighAndAsWideAsTheirTitleWithItsSpacing) {
  KitTests::Stage stage;
  auto* next = stage.add(new Badge("NEXT", Theme::amber(), Theme::onAmber()));
  auto* live = stage.add(new Badge("LIVE", Theme::red(), Theme::onRed()));
  auto* onAir = stage.add(new Badge("ON AIR", Theme::red(), Theme::onRed()));
  stage.present();
  const QImage picture = stage.grab("badges");
  QFont spaced = Theme::label();
  // The spacing has to be set before measuring, because it adds 0.6 to the advance of each
  // character: about 3.6 for the six of "ON AIR".
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  for (Badge* badge : {next, live, onAir}) {
    EXPECT_EQ(badge->height(), 20);
    const double title = QFontMetricsF(spaced).horizontalAdvance(badge->text());
    // The title is rounded up before the 16 is added, so a title 30.2 wide gives 31 + 16 = 47.
    EXPECT_EQ(badge->width(), static_cast<int>(std::ceil(title)) + 16)
        << badge->text().toStdString();
    EXPECT_TRUE(near(sample(picture, *badge, {badge->width() / 2, 2}),
                     badge == next ? Theme::amber() : Theme::red()));
    // The capsule's rounded ends leave its corners to the canvas.
    EXPECT_EQ(sample(picture, *badge, {0, 0}).rgb(), Theme::canvas().rgb());
  }
  EXPECT_GT(onAir->width(), next->width());
  EXPECT_GT(QFontMetricsF(spaced).horizontalAdvance("NEXT"),
            QFontMetricsF(Theme::label()).horizontalAdvance("NEXT"))
      << "the title is tracked";
}

// A key is its name plus 6 pt each side, but never narrower or lower than 18 pt.
TEST(KitLabels, KeyCapsAreAtLeastAn18Square) {
  for (const char* text : {"", "I", "1", "A", "Space", "Return"}) {
    KeyCap key(text);
    // A widget that was never shown or laid out still has Qt's default size; adjustSize gives it
    // the size it asks for.
    key.adjustSize();
    const double name = QFontMetricsF(Theme::label()).horizontalAdvance(text);
    EXPECT_EQ(key.height(), 18) << text;
    // An empty name gives 0 + 12 = 12, which is raised to 18. A name 6 wide just reaches 18 by
    // itself, and one 30.5 wide gives 31 + 12 = 43.
    EXPECT_EQ(key.width(), std::max(18, static_cast<int>(std::ceil(name)) + 12)) << text;
  }
  EXPECT_EQ(KeyCap("I").sizeHint(), QSize(18, 18));
  EXPECT_GT(KeyCap("Return").sizeHint().width(), 18);
}

TEST(KitLabels, AKeyCapWithoutTextIsAnEmptyKey) {
  KitTests::Stage stage;
  auto* empty = stage.add(new KeyCap(""));
  auto* letter = stage.add(new KeyCap("K"));
  auto* named = stage.add(new KeyCap("Space"));
  stage.present();
  const QImage picture = stage.grab("keycaps");
  EXPECT_EQ(empty->size(), QSize(18, 18));
  // Covers 2 to 15 of the 18 pixels, leaving the key's outer two pixels out of the count on each
  // side.
  EXPECT_EQ(differing(picture, *empty, {2, 2, 14, 14}, Theme::hover()), 0);
  EXPECT_GT(differing(picture, *letter, {2, 2, 14, 14}, Theme::hover()), 5) << "the letter";
  EXPECT_GT(differing(picture, *named, {4, 2, named->width() - 8, 14}, Theme::hover()), 10);
}

TEST(KitLabels, StatusDotsAre8PointLightsOfTheirColour) {
  KitTests::Stage stage;
  auto* dot = stage.add(new StatusDot(Theme::green()));
  stage.present();
  EXPECT_EQ(dot->size(), QSize(8, 8));
  EXPECT_EQ(sample(stage.grab("statusdot-green"), *dot, {4, 4}).rgb(), Theme::green().rgb());
  // The corner pixel's centre lies about 4.9 from the dot's centre, beyond its radius of 4, so the
  // canvas must show there.
  EXPECT_EQ(sample(stage.grab("statusdot-green"), *dot, {0, 0}).rgb(), Theme::canvas().rgb())
      << "round";
  dot->setColour(Theme::red());
  const QColor now = sample(stage.grab("statusdot-red"), *dot, {4, 4});
  EXPECT_EQ(now.rgb(), Theme::red().rgb()) << describe(now);
}

}  // namespace
