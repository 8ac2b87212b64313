/*
 * Presses the buttons of the take column over a running studio and checks both sides: what the
 * switcher and the studio's state now hold, and what the column shows in texts, colours, chosen
 * marks and sizes. openColumn starts the studio with a known scene on air and another in Next,
 * then hands over to make, which can also be called alone to build a new column over the same
 * studio. The last test needs no column and checks the length rules by themselves.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Take/TakeColumn.h"
#include "QovVovividir/Live/Take/TransitionChoice.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace RigFixtures;
using QovVovividir::QovButton;
using QovVovividir::TakeColumn;
using QovVovividir::TransitionChoice;

class TakeColumnTest : public RigTest {
 protected:
  void openColumn(bool compact = false) {
    saveShow(LiveKeysFixtures::keyShow());
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    // Notices passes through Next to get on air by a cut, and worship then takes its place in
    // Next, so a following Take goes from notices to worship.
    rig->switcher().putInNext(SceneID("notices"));
    rig->switcher().cut();
    rig->switcher().putInNext(SceneID("worship"));
    make(compact);
  }

  // On the canvas colour, as the live window shows it.
  void make(bool compact) {
    // When a column already exists, the new one is built before the old one is destroyed, so for a
    // moment both stand over the same studio.
    column = std::make_unique<TakeColumn>(main, *rig, compact);
    column->setAutoFillBackground(true);
    QPalette colours = column->palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    column->setPalette(colours);
    // The height alone is set; the width stays the column's own, because a test below checks it.
    column->resize(column->width(), 420);
    column->show();
    settle();
  }

  // The column ends its watch of the switcher before the studio goes.
  void TearDown() override {
    column.reset();
    RigTest::TearDown();
  }

  void settle() {
    main.runUntilIdle();
    QApplication::processEvents();
  }

  template <typename Button = QAbstractButton>
  Button* button(const char* id) const {
    // The kit's buttons carry no meta-object of their own: found by name, then cast.
    auto* found = dynamic_cast<Button*>(column->findChild<QWidget*>(QString::fromLatin1(id)));
    // A missing id or a wrong type is recorded as a failure that names the id, and null is
    // returned. ASSERT_NE cannot be used here, since it returns no value from a function that must
    // return one.
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  void press(const char* id) {
    QTest::mouseClick(button(id), Qt::LeftButton);
    settle();
  }

  QString length() const { return button("live.fadeseconds")->text(); }
  bool fadeChosen() const { return button<TransitionChoice>("live.fade")->isChosen(); }

  // The texts on the music-break button, top to bottom, of the lines shown.
  std::vector<std::string> musicBreakLines() const {
    std::vector<std::string> lines;
    // Hidden and empty labels are left out. isVisible also needs the column itself to be shown,
    // which make has done.
    for (const QLabel* line : button("live.musicbreak")->findChildren<QLabel*>()) {
      if (line->isVisible() && !line->text().isEmpty()) lines.push_back(line->text().toStdString());
    }
    return lines;
  }

  std::unique_ptr<TakeColumn> column;
};

TEST_F(TakeColumnTest, TheFadeLengthCyclesAndAHardCutDisablesIt) {
  openColumn();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* label;
    bool fade;
    double seconds;
  };
  // Each step starts from the length the one before it left. The offered lengths run 0.25, 0.5, 1,
  // 2 and back to 0.25; a length outside them, such as 3, also steps to 0.25.
  const std::vector<Step> steps = {
      {"hard cut chosen", [&] { press("live.hardcut"); }, "0 s", false, 0},
      {"Fade from a hard cut picks half a second", [&] { press("live.fade"); }, "0.5 s", true, 0.5},
      {"the length steps on", [&] { press("live.fadeseconds"); }, "1 s", true, 1},
      {"and on", [&] { press("live.fadeseconds"); }, "2 s", true, 2},
      {"Fade keeps the chosen length", [&] { press("live.fade"); }, "2 s", true, 2},
      {"after the longest comes the shortest", [&] { press("live.fadeseconds"); }, "0.25 s", true,
       0.25},
      {"a stored 3 s, not an offered length",
       [&] {
         rig->switcher().setTransition(3);
         // This step goes straight to the switcher, so it has to settle for itself; the others do
         // so inside press.
         settle();
       },
       "3 s", true, 3},
      {"steps to the shortest", [&] { press("live.fadeseconds"); }, "0.25 s", true, 0.25},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(length().toStdString(), step.label);
    EXPECT_EQ(fadeChosen(), step.fade);
    EXPECT_EQ(button<TransitionChoice>("live.hardcut")->isChosen(), !step.fade);
    EXPECT_EQ(button("live.fadeseconds")->isEnabled(), step.fade);
    // Exact comparison is sound because 0.25, 0.5 and the whole numbers have exact binary values.
    EXPECT_EQ(rig->switcher().fadeSeconds(), step.seconds);
    if (step.seconds == 0) ViewTests::saveGrab(*column, "Live", "take column hard cut");
    if (step.seconds == 2) ViewTests::saveGrab(*column, "Live", "take column fade 2 s");
  }
  // Pressing the disabled length button changes nothing.
  press("live.hardcut");
  // From 0 the next length would be 0.25, so a press that got through would show here.
  press("live.fadeseconds");
  EXPECT_EQ(rig->switcher().fadeSeconds(), 0);
}

TEST_F(TakeColumnTest, TakeFadesCutCutsAndTakeWithAHardCutCuts) {
  openColumn();
  press("live.take");
  ASSERT_TRUE(rig->state().live.fade.has_value());
  EXPECT_EQ(rig->state().live.fade->seconds, 0.5);
  // The scene counts as on air as soon as the fade begins, while the state still holds the fade.
  EXPECT_EQ(rig->liveScene(), SceneID("worship"));

  rig->switcher().putInNext(SceneID("sermon"));
  press("live.cut");
  EXPECT_EQ(rig->liveScene(), SceneID("sermon"));
  // The Cut follows the faded Take above, so it must also leave no trace of that fade in the
  // state.
  EXPECT_FALSE(rig->state().live.fade.has_value());

  rig->switcher().putInNext(SceneID("notices"));
  press("live.hardcut");
  press("live.take");
  EXPECT_EQ(rig->liveScene(), SceneID("notices"));
  EXPECT_FALSE(rig->state().live.fade.has_value()) << "a Take with no fade length is a cut";
}

TEST_F(TakeColumnTest, TheMusicBreakButtonTurnsRedAndSaysWhereItGoesBack) {
  openColumn();
  EXPECT_EQ(musicBreakLines(), (std::vector<std::string>{"Music break", "Alt+B"}));
  EXPECT_EQ(button<QovButton>("live.musicbreak")->buttonStyle().kind,
            QovVovividir::QovButtonStyle::Kind::secondary);

  press("live.musicbreak");
  ASSERT_TRUE(rig->switcher().musicBreakOn());
  const std::string back = rig->switcher().musicBreakReturn(rig->name(rig->liveScene()));
  // Either wording is accepted, but the button must then show exactly the one the switcher gave.
  EXPECT_TRUE(back == "Back to notices" || back == "End music break") << back;
  EXPECT_EQ(musicBreakLines(), (std::vector<std::string>{"MUSIC BREAK", back}));
  EXPECT_EQ(button<QovButton>("live.musicbreak")->buttonStyle().kind,
            QovVovividir::QovButtonStyle::Kind::live);
  ViewTests::saveGrab(*column, "Live", "take column music break");

  press("live.musicbreak");
  EXPECT_FALSE(rig->switcher().musicBreakOn());
  EXPECT_EQ(musicBreakLines(), (std::vector<std::string>{"Music break", "Alt+B"}));
}

// A label on a button takes the button's text role unless told otherwise, which the dark
// scheme draws black: each title must be drawn in its style's title colour.
TEST_F(TakeColumnTest, EachButtonsTitleIsDrawnInItsStylesTitleColour) {
  openColumn();
  // Gives the colour the label's text is painted with: its own palette, looked up by its own
  // foreground role.
  const auto drawn = [](const QLabel& line) { return line.palette().color(line.foregroundRole()); };
  for (const char* id : {"live.take", "live.cut", "live.musicbreak"}) {
    auto* face = button<QovButton>(id);
    ASSERT_NE(face, nullptr);
    for (const QLabel* line : face->findChildren<QLabel*>()) {
      // Labels without this property read as false and are skipped, so other labels on the button
      // may have colours of their own.
      if (line->property("faceLine").toBool()) {
        EXPECT_EQ(drawn(*line), face->buttonStyle().titleColour()) << id;
      }
    }
  }
  // During the break the button has its live style, and every visible line on it must be in the
  // colour meant for red, not the titles alone.
  press("live.musicbreak");
  for (const QLabel* line : button("live.musicbreak")->findChildren<QLabel*>()) {
    if (line->isVisible()) {
      EXPECT_EQ(drawn(*line), QovVovividir::Theme::onRed());
    }
  }
}

TEST_F(TakeColumnTest, TheCompactColumnIsNarrowerWithoutTheTransitionLabel) {
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "wide");
    // The first pass has no studio yet and opens one; the second keeps it and replaces the column
    // with the compact one.
    if (!rig) {
      openColumn(compact);
    } else {
      make(compact);
    }
    EXPECT_EQ(column->width(), compact ? 132 : 160);
    bool labelled = false;
    for (const QLabel* line : column->findChildren<QLabel*>()) {
      labelled = labelled || line->text() == QStringLiteral("Transition");
    }
    EXPECT_EQ(labelled, !compact);
    for (const char* id : {"live.take", "live.cut", "live.musicbreak", "live.fade", "live.hardcut",
                           "live.fadeseconds"}) {
      EXPECT_EQ(button(id)->width(), column->width()) << id << " fills the column";
    }
    // The heights are the same in both forms; compact changes the width.
    EXPECT_EQ(button("live.take")->height(), 56);
    EXPECT_EQ(button("live.cut")->height(), 44);
    EXPECT_EQ(button("live.fadeseconds")->height(), 32);
  }
}

TEST_F(TakeColumnTest, TheLengthLabelAndTheNextLength) {
  // The table covers the cycle and the lengths outside it. 0.3 goes to 0.25 and not up to 0.5, so
  // an unoffered length restarts at the shortest instead of finding the next longer one. 0 also
  // gives 0.25, whereas pressing Fade after a hard cut gives 0.5.
  const struct {
    double seconds;
    const char* label;
    double next;
  } cases[] = {{0, "0 s", 0.25},   {0.25, "0.25 s", 0.5}, {0.5, "0.5 s", 1},
               {1, "1 s", 2},      {2, "2 s", 0.25},      {3, "3 s", 0.25},
               {5, "5 s", 0.25},   {0.3, "0.3 s", 0.25}};
  for (const auto& each : cases) {
    EXPECT_EQ(TakeColumn::lengthLabel(each.seconds).toStdString(), each.label) << each.seconds;
    EXPECT_EQ(TakeColumn::nextLength(each.seconds), each.next) << each.seconds;
  }
}

}  // namespace
