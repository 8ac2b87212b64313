// The segmented picker of the scene inspector: its segments, what a click tells, and that only
// its owner moves the mark, so that a choice the model refuses leaves the mark where it was.
#include "QovVovividir/Kit/Controls/SegmentedChoice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace {

using QovVovividir::SegmentedChoice;
namespace Theme = QovVovividir::Theme;

// The titles also serve as the last part of each segment's object name.
const QStringList titles{"As the Sound page", "On", "Off"};

// A picker on the kit's stage whose clicks are noted and acted on by nobody.
struct Picker {
  // The members declared further down are already built when this body runs, so the stage can be
  // used here. The callback captures this and notes positions without ever calling setChosen.
  Picker() {
    choice = stage.add(new SegmentedChoice("scene.sound.mic", titles,
                                           [this](int position) { told.push_back(position); }));
    stage.resize(360, 60);
    stage.present();
  }

  void click(int position) {
    QAbstractButton* segment = choice->segment(position);
    // A failed assertion leaves this helper and not the test that called it.
    ASSERT_NE(segment, nullptr);
    QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
  }

  KitTests::Stage stage;
  SegmentedChoice* choice = nullptr;
  std::vector<int> told;
};

TEST(ScenesInspectorSegmentedChoice, NamesEachSegmentAfterItsTitleInOrder) {
  Picker picker;
  ASSERT_EQ(picker.choice->count(), 3);
  EXPECT_EQ(picker.choice->objectName(), "scene.sound.mic");
  // Starts below zero so that a first segment at x = 0 passes too.
  int left = -1;
  for (int position = 0; position < 3; ++position) {
    QAbstractButton* segment = picker.choice->segment(position);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->objectName(), "scene.sound.mic." + titles[position]);
    EXPECT_EQ(picker.stage.findChild<QWidget*>("scene.sound.mic." + titles[position]), segment);
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(segment);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->text(QAccessible::Name), titles[position]);
    EXPECT_GT(segment->x(), left) << "segments run left to right in their order";
    left = segment->x();
  }
  // One before the first and one past the last: a position outside gives null, so callers can
  // probe without checking count first.
  EXPECT_EQ(picker.choice->segment(-1), nullptr);
  EXPECT_EQ(picker.choice->segment(3), nullptr);
  EXPECT_EQ(picker.choice->chosen(), -1) << "nothing is chosen before the owner says";
}

TEST(ScenesInspectorSegmentedChoice, AClickTellsItsPositionAndLeavesTheMarkToTheOwner) {
  Picker picker;
  picker.choice->setChosen(0);
  EXPECT_TRUE(picker.told.empty()) << "marking tells no one";

  picker.click(2);
  EXPECT_EQ(picker.told, std::vector<int>{2});
  // A checkable Qt button normally checks itself when clicked; here the mark has to stay at 0
  // until setChosen is called.
  EXPECT_EQ(picker.choice->chosen(), 0) << "a choice nobody took leaves the mark";
  EXPECT_TRUE(picker.choice->segment(0)->isChecked());
  EXPECT_FALSE(picker.choice->segment(2)->isChecked());

  picker.choice->setChosen(2);
  EXPECT_EQ(picker.choice->chosen(), 2);
  EXPECT_FALSE(picker.choice->segment(0)->isChecked()) << "one segment at a time";

  picker.click(2);
  // Still the one entry from the earlier click, so a click on the marked segment is not passed on.
  EXPECT_EQ(picker.told, std::vector<int>{2}) << "the chosen segment again changes no choice";

  // Accessibility's press is a click too.
  QAccessibleInterface* described =
      QAccessible::queryAccessibleInterface(picker.choice->segment(1));
  ASSERT_NE(described, nullptr);
  ASSERT_NE(described->actionInterface(), nullptr);
  EXPECT_TRUE(described->state().checkable);
  EXPECT_FALSE(described->state().checked);
  described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Qt may carry out an accessible press as a click a moment later, so this waits up to two
  // seconds for the second entry.
  EXPECT_TRUE(QTest::qWaitFor([&] { return picker.told.size() == 2; }, 2000));
  EXPECT_EQ(picker.told, (std::vector<int>{2, 1}));
  // The press told position 1, yet the mark stays at 2, just as with the mouse.
  EXPECT_EQ(picker.choice->chosen(), 2);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(picker.choice->segment(2))->state().checked);
}

TEST(ScenesInspectorSegmentedChoice, MarksNoneForAPositionOutsideTheSegments) {
  for (int outside : {-1, 3, 99}) {
    Picker picker;
    picker.choice->setChosen(1);
    // A mark is set first, so that there is something to clear.
    picker.choice->setChosen(outside);
    EXPECT_EQ(picker.choice->chosen(), -1) << outside;
    for (int position = 0; position < 3; ++position) {
      // Qt will not let the checked button of an exclusive group be unchecked on its own, so the
      // segments themselves are looked at as well as chosen().
      EXPECT_FALSE(picker.choice->segment(position)->isChecked()) << outside << " " << position;
    }
    picker.choice->setChosen(outside);
    EXPECT_EQ(picker.choice->chosen(), -1) << outside << " twice";
    // Segment 1 was marked before the mark was cleared. Its click must be told again, which fails
    // if the old choice is still remembered.
    picker.click(1);
    EXPECT_EQ(picker.told, std::vector<int>{1}) << outside;
    picker.choice->setChosen(1);
    EXPECT_EQ(picker.choice->chosen(), 1) << "marks again after none: " << outside;
  }
}

TEST(ScenesInspectorSegmentedChoice, ShowsTheChosenSegmentLitOnTheControlStrip) {
  Picker picker;
  picker.choice->setChosen(1);
  const QImage picture = picker.stage.grab("segmented-choice");
  QAbstractButton* chosen = picker.choice->segment(1);
  QAbstractButton* other = picker.choice->segment(2);
  // Beside the title, away from the rounded corners.
  const QPoint inside(3, chosen->height() / 2);
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *chosen, inside), Theme::hover()))
      << KitTests::describe(KitTests::sample(picture, *chosen, inside));
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *other, inside), Theme::control()))
      << KitTests::describe(KitTests::sample(picture, *other, inside));
  // Sampled in the picker's own coordinates, one pixel down from its top edge, and so above the
  // segments.
  EXPECT_TRUE(KitTests::near(
      KitTests::sample(picture, *picker.choice, {picker.choice->width() / 2, 1}), Theme::control()))
      << "the strip shows 2 pt around the segments";
}

}  // namespace
