/*
 * Draws the small symbol buttons of a row on a stage and reads back their pixels, tooltips and
 * accessibility texts. The drawing tests put a toggle on a Stage, call present() and then grab, in
 * that order, so that the picture holds the toggle in its final place. A toggle shows what its
 * owner last gave it: a click or an accessibility press runs the callback, while setters such as
 * setSeen() and setSound() change the symbol, colour and texts. Expected colours come from Theme,
 * so a changed palette needs no change here.
 */
#include "QovVovividir/Kit/Rows/RowToggle.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <functional>
#include <memory>
#include <string>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/EyeButton.h"
#include "QovVovividir/Kit/Rows/LockButton.h"
#include "QovVovividir/Kit/Rows/SoundButton.h"

namespace {

using KitTests::sample;
using QovVovividir::EyeButton;
using QovVovividir::LockButton;
using QovVovividir::RowToggle;
using QovVovividir::SoundButton;
namespace Theme = QovVovividir::Theme;

QAccessibleInterface& accessible(QWidget& widget) {
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&widget);
  EXPECT_NE(described, nullptr);
  return *described;
}

// How many pixels of the toggle's symbol box show the colour itself, fully covered.
int symbolPixels(const QImage& picture, const QWidget& toggle, const QColor& colour) {
  int count = 0;
  // The box covers 6 to 21 in both directions, 16 by 16 pixels centred in the 28 by 28 toggle: (28
  // - 16) / 2 = 6. Each matching pixel adds one, because near() yields true or false.
  for (int y = 6; y < 22; ++y) {
    for (int x = 6; x < 22; ++x)
      count += KitTests::near(sample(picture, toggle, {x, y}), colour, 3);
  }
  return count;
}

TEST(KitRowToggles, ShowTheStateTheirOwnerGives) {
  const struct {
    const char* state;
    // A factory rather than a finished widget, so each toggle is made inside the loop, after the
    // Stage that takes it.
    std::function<RowToggle*()> make;
    std::string symbol;
    QColor colour;
    QString help;
    QString value;
  } cases[] = {
      {"eye-seen", [] { return new EyeButton(true, {}); }, "eye.fill", Theme::text(),
       "Shown on Next", "shown"},
      {"eye-hidden", [] { return new EyeButton(false, {}); }, "eye.slash", Theme::secondaryText(),
       "Shown on Next", "hidden"},
      {"lock-locked", [] { return new LockButton(true, {}); }, "lock.fill", Theme::text(), "Unlock",
       ""},
      {"lock-open", [] { return new LockButton(false, {}); }, "lock.open", Theme::secondaryText(),
       "Lock", ""},
      {"sound-on", [] { return new SoundButton(true, false, {}); }, "speaker.wave.2.fill",
       Theme::text(), "Sound on", ""},
      {"sound-off", [] { return new SoundButton(false, false, {}); }, "speaker.slash",
       Theme::secondaryText(), "Sound off", ""},
      {"sound-on-sending", [] { return new SoundButton(true, true, {}); }, "speaker.wave.2.fill",
       Theme::red(), "Sound on, viewers hear it", ""},
      {"sound-off-sending", [] { return new SoundButton(false, true, {}); }, "speaker.slash",
       Theme::red(), "Sound on, viewers hear it", ""},
  };
  // For the sound cases the two flags act separately: the first picks the symbol, while sending
  // decides the colour. Off but sending therefore keeps the slashed speaker, yet is red and says
  // that viewers hear it.
  for (const auto& each : cases) {
    KitTests::Stage stage;
    RowToggle* toggle = stage.add(each.make());
    stage.present();
    const QImage picture = stage.grab(std::string("toggle-") + each.state);
    EXPECT_EQ(toggle->size(), QSize(28, 28)) << each.state;
    EXPECT_FALSE(toggle->isCheckable()) << each.state;
    EXPECT_EQ(toggle->symbol(), each.symbol) << each.state;
    // A thin symbol has few fully covered pixels, since its smoothed edges blend with the
    // background. More than 4 of them prove the colour without tying the test to the exact shape.
    EXPECT_GT(symbolPixels(picture, *toggle, each.colour), 4) << each.state << " in its colour";
    // The point (3, 14) is halfway down and left of the symbol box, which starts at 6, so it shows
    // the background alone.
    EXPECT_EQ(sample(picture, *toggle, {3, 14}).rgb(), Theme::panel().rgb()) << each.state;
    EXPECT_EQ(toggle->toolTip(), each.help) << each.state;
    EXPECT_EQ(accessible(*toggle).text(QAccessible::Name), each.help) << each.state;
    EXPECT_EQ(accessible(*toggle).text(QAccessible::Value), each.value) << each.state;
    EXPECT_EQ(accessible(*toggle).role(), QAccessible::Button) << each.state;
  }
}

// A click only asks the owner; the toggle changes when the owner's new value comes back.
TEST(KitRowToggles, AClickRunsTheActionAndTheOwnersValueComesBack) {
  KitTests::Stage stage;
  int clicks = 0;
  auto* eye = stage.add(new EyeButton(false, [&] { ++clicks; }));
  stage.present();
  QTest::mouseClick(eye, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The click must leave the state as it was. A toggle that flipped itself could disagree with an
  // owner who refuses the change.
  EXPECT_FALSE(eye->inputs().on);
  EXPECT_EQ(accessible(*eye).text(QAccessible::Value), "hidden");
  eye->setSeen(true);
  EXPECT_EQ(eye->symbol(), "eye.fill");
  EXPECT_EQ(accessible(*eye).text(QAccessible::Value), "shown");
}

TEST(KitRowToggles, ASoundThatStopsBeingHeardTurnsFromRedToText) {
  KitTests::Stage stage;
  auto* sound = stage.add(new SoundButton(true, true, {}));
  stage.present();
  // Proves that red is there to begin with; without this the later count of 0 would also pass for
  // a symbol that was never drawn.
  EXPECT_GT(symbolPixels(stage.grab("toggle-sound-heard"), *sound, Theme::red()), 4);
  sound->setSound(true, false);
  const QImage quiet = stage.grab("toggle-sound-not-heard");
  // Not one red pixel may remain, which also shows that setSound() led to a repaint without
  // another present().
  EXPECT_EQ(symbolPixels(quiet, *sound, Theme::red()), 0);
  EXPECT_GT(symbolPixels(quiet, *sound, Theme::text()), 4);
  EXPECT_EQ(sound->toolTip(), "Sound on");
}

TEST(KitRowToggles, ThePointerChangesOnlyTheBackground) {
  KitTests::Stage stage;
  auto* lock = stage.add(new LockButton(true, {}));
  stage.present();
  const QImage resting = stage.grab("toggle-lock-rest");
  // The resting picture has to be taken before this, as the pointer changes the background from
  // here on.
  KitTests::pointAt(*lock);
  const QImage hovered = stage.grab("toggle-lock-hover");
  EXPECT_EQ(sample(resting, *lock, {3, 14}).rgb(), Theme::panel().rgb());
  EXPECT_EQ(sample(hovered, *lock, {3, 14}).rgb(), Theme::hover().rgb());
  int symbol = 0;
  for (int y = 6; y < 22; ++y) {
    for (int x = 6; x < 22; ++x) {
      // Compares just the pixels that are exactly the text colour at rest. Smoothed edge pixels
      // mix in the background, so they rightly change with the hover and are skipped.
      if (sample(resting, *lock, {x, y}).rgb() != Theme::text().rgb()) continue;
      ++symbol;
      EXPECT_EQ(sample(hovered, *lock, {x, y}).rgb(), Theme::text().rgb()) << x << "," << y;
    }
  }
  // Guards the loop above: with no symbol drawn, each pixel would be skipped and nothing compared.
  EXPECT_GT(symbol, 4);
  // After presenting again the hover must be gone, so the background is expected back at the panel
  // colour.
  stage.present();
  EXPECT_EQ(sample(stage.grab("toggle-lock-left"), *lock, {3, 14}).rgb(), Theme::panel().rgb());
}

TEST(KitRowToggles, TheAccessibilityPressActionClicksUnlessDisabled) {
  int clicks = 0;
  // This button is never shown or put on a stage; the press action has to work without a visible
  // window.
  LockButton lock(false, [&] { ++clicks; });
  QAccessibleActionInterface* actions = accessible(lock).actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
  lock.setEnabled(false);
  // The same interface is used before and after disabling, so the enabled state must be looked at
  // when the action runs, not when the interface is fetched. The count stays at 1.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
}

TEST(KitRowToggles, SymbolsOutsideTheCatalogueDrawNothing) {
  // These names look like paths or carry a folder prefix. A name has to match a catalogue entry as
  // a whole, so even one that ends in a known symbol such as eye.fill draws nothing.
  for (const std::string name : {"../Symbols/eye", "Symbols/eye.fill", ".."}) {
    KitTests::Stage stage;
    auto* toggle = stage.add(new RowToggle({true, name, name, "Odd", {}, {}}, {}));
    stage.present();
    const QImage picture = stage.grab("toggle-unknown-symbol");
    // Covers 3 to 24, three pixels more on each side than the symbol box, so a misplaced symbol is
    // caught too. ASSERT ends the test at the first wrong pixel instead of reporting hundreds.
    for (int y = 3; y < 25; ++y) {
      for (int x = 3; x < 25; ++x) {
        ASSERT_EQ(sample(picture, *toggle, {x, y}).rgb(), Theme::panel().rgb()) << name;
      }
    }
  }
}

}  // namespace
