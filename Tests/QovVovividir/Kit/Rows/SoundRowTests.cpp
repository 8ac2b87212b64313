/*
 * Checks the level bar and the sound row around it, by sampling colours from saved pictures and by
 * driving the row's switch with mouse and keyboard. The bar is tried alone first, with fractions
 * inside and outside 0 to 1, then inside a row with its card, name and optional switch. As with
 * the other row controls, the switch reports a wish through its callback and the owner answers
 * with setOn(). Widget points are turned into picture points through the window, so a picture must
 * show the whole window.
 */
#include "QovVovividir/Kit/Rows/SoundRow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using KitTests::near;
using QovVovividir::LevelBar;
using QovVovividir::SoundRow;
using QovVovividir::SwitchToggle;
namespace Theme = QovVovividir::Theme;

// NaN is false in every ordered comparison, so it can slip past a simple range check; the bar has
// to treat it as empty.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The row's picture as saved in grabs/Rows/, read back as it was saved.
QImage grab(QWidget& widget, const std::string& state) {
  return ViewTests::savedGrab(widget, "Rows", state);
}

// Takes a point in the widget's own coordinates and moves it to the window's, which match the
// picture's pixels one to one.
QColor at(const QImage& picture, const QWidget& inside, QPoint point) {
  return picture.pixelColor(inside.mapTo(inside.window(), point));
}

TEST(SoundRowLevelBar, FillsFromTheLeadingEdgeAndNeverBeyondTheTrack) {
  // Colours sampled on the bar's middle line, at 5 %, 50 % and 96 % of its width, and just
  // past its end: none there stands for the track.
  const struct {
    double fraction;
    // An empty optional means that the track shows there instead of a fill.
    std::optional<QColor> start, middle, end;
  } cases[] = {
      {0, {}, {}, {}},
      {0.92, Theme::green(), Theme::green(), {}},
      {0.93, Theme::amber(), Theme::amber(), {}},
      {1, Theme::amber(), Theme::amber(), Theme::amber()},
      {5, Theme::amber(), Theme::amber(), Theme::amber()},
      {-1, {}, {}, {}},
      {nan, {}, {}, {}},
  };
  // At 200 pixels wide, 0.92 fills 184 and 0.93 fills 186, so x = 192 still shows the track; a
  // fraction of 1 reaches it. 5 is held to a full bar, while -1 and NaN leave it empty. The whole
  // fill has one colour: at 0.93 even its start is amber.
  for (const auto& c : cases) {
    KitTests::Stage stage;
    auto* bar = stage.add(new LevelBar(c.fraction));
    // The sample points 10, 100 and 192 are 5 %, 50 % and 96 % of exactly this width, so they must
    // change along with it.
    bar->setFixedSize(200, 8);
    stage.present();
    const QImage picture = grab(stage, "levelbar-" + QString::number(c.fraction).toStdString());
    const auto expect = [&](int x, const std::optional<QColor>& fill) {
      const QColor seen = at(picture, *bar, {x, 4});
      const QColor wanted = fill.value_or(Theme::hover());
      EXPECT_TRUE(near(seen, wanted, 3)) << c.fraction << " at " << x << ": "
                                         << KitTests::describe(seen);
    };
    expect(10, c.start);
    expect(100, c.middle);
    expect(192, c.end);
    // The fill keeps the track's rounded ends, however large the fraction: its corners show
    // the stage through.
    for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(199, 7)}) {
      // The tolerance is wider than on the middle line, as smoothing of the rounded edge may tint
      // a corner pixel slightly.
      EXPECT_TRUE(near(at(picture, *bar, corner), Theme::canvas(), 12))
          << c.fraction << " at " << corner.x() << "," << corner.y() << ": "
          << KitTests::describe(at(picture, *bar, corner));
    }
  }
}

TEST(SoundRowView, ShowsItsSourceAtEachLevelOnItsCard) {
  for (const double fraction : {0.0, 0.92, 0.93, 1.0}) {
    SoundRow row("Sound desk", fraction, "mic", SoundRow::Switch{true, {}}, "Viewers hear it");
    row.resize(360, 36);
    const std::string state = "sound-row-" + QString::number(fraction).toStdString();
    const QImage picture = grab(row, state);
    EXPECT_EQ(row.height(), 36);
    // The card under the name, the bar's fill at its start in the colour of the level.
    EXPECT_TRUE(near(picture.pixelColor(4, 18), Theme::control(), 2)) << state;
    const QColor start = picture.pixelColor(row.bar().mapTo(&row, QPoint(4, 4)));
    // colour() has an answer for 0 as well, but an empty bar has no fill to paint with it, so the
    // track's colour is expected.
    const QColor wanted = fraction == 0 ? Theme::hover() : LevelBar::colour(fraction);
    EXPECT_TRUE(near(start, wanted, 3)) << state << ": " << KitTests::describe(start);
    EXPECT_EQ(row.bar().size(), QSize(96, 8));
  }
}

TEST(SoundRowView, ItsSwitchSetsTheOwnersValueAndWithoutOneTheRowIsOneElement) {
  // Records each value the switch asks for, in order, so a missing or an extra call shows up.
  std::vector<bool> set;
  KitTests::Stage stage;
  auto* heard = stage.add(new SoundRow("Sound desk", 0.5, "mic",
                                       SoundRow::Switch{false, [&](bool on) { set.push_back(on); }},
                                       "Viewers hear it"));
  auto* plain = stage.add(new SoundRow("Front camera", 0.2, "mic", std::nullopt, "unused"));
  stage.present();

  auto* toggle = heard->findChild<SwitchToggle*>("on");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->toolTip(), "Viewers hear it");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name),
            "Viewers hear it");
  EXPECT_FALSE(toggle->isChecked());
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(set, std::vector{true});
  // setOn() must not run the callback. If it did, a false would stand between the two trues
  // expected further down.
  heard->setOn(false);  // the owner keeps its own value
  EXPECT_FALSE(toggle->isChecked());
  toggle->setFocus();
  QTest::keyClick(toggle, Qt::Key_Space);
  // The second request is true again because the owner put the switch back to off before Space was
  // pressed.
  EXPECT_EQ(set, (std::vector{true, true}));
  EXPECT_GT(QAccessible::queryAccessibleInterface(heard)->childCount(), 0);

  EXPECT_EQ(plain->findChild<SwitchToggle*>(), nullptr);
  QAccessibleInterface* one = QAccessible::queryAccessibleInterface(plain);
  // Without a switch there is nothing to operate inside the row, so a screen reader meets one
  // element that carries the name. The help text given for the switch goes unused.
  EXPECT_EQ(one->childCount(), 0);
  EXPECT_EQ(one->text(QAccessible::Name), "Front camera");
  grab(stage, "sound-rows-with-and-without-switch");
}

TEST(SoundRowView, ALongOrBrokenNameStaysOnOneLineAndLeavesTheBarItsWidth) {
  // One name is far wider than the row; the other mixes three kinds of line break, \n, \r\n and
  // U+2028. Neither may make the row taller or squeeze the bar.
  for (const QString& name : {QString(10'000, QLatin1Char('W')),
                              QStringLiteral("Sound\ndesk\r\nleft\u2028right")}) {
    SoundRow row(name, 0.5, "mic", std::nullopt, {});
    row.resize(300, 36);
    grab(row, "sound-row-long-name");
    EXPECT_FALSE(row.name().contains(QLatin1Char('\n')));
    EXPECT_EQ(row.height(), 36);
    EXPECT_EQ(row.bar().width(), 96);
    // QRect::right() is the last column inside the rectangle, so a bar that ends 12 pixels before
    // the row's edge gives 287, within this limit of 288.
    EXPECT_LE(row.bar().geometry().right(), 300 - 12);
  }
}

}  // namespace
