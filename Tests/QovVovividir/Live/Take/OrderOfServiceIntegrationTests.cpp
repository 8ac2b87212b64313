/*
 * Drives the list of scenes against a running studio: a test saves a show, opens the studio,
 * builds the view over it, acts by click or switcher call, and compares the rows with the studio's
 * state. The sheet for adding a scene is replaced by a recorder that keeps the answer callback, so
 * the test decides when and how it is answered. openView has to come first, because the helpers
 * look their widgets up inside the view it makes. After an action, settle lets the change reach
 * the rows before they are read.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Live/Take/OrderOfServiceView.h"
#include "QovVovividir/Live/Take/SceneRow.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Scene/Editing/Refusal.h"

namespace {

using namespace RigFixtures;
using QovVovividir::KeyCap;
using QovVovividir::OrderOfServiceView;
using QovVovividir::SceneRow;
namespace Theme = QovVovividir::Theme;

using Done = std::function<void(const std::optional<std::string>&)>;

class OrderOfServiceTest : public RigTest {
 protected:
  // The show of `count` scenes, their names and types replaced where given, with notices on
  // air and worship in Next.
  void openView(int count, const std::vector<std::pair<std::string, std::string>>& named = {},
                bool withSheet = true) {
    SceneCore::SceneSetup show = LiveKeysFixtures::keyShow(count);
    std::vector<SceneCore::Scene> scenes(show.scenes.begin(), show.scenes.end());
    // Entries go to scenes by position. Extra entries are ignored, and scenes past the end of the
    // list keep the names and types of the fixture's show.
    for (std::size_t index = 0; index < named.size() && index < scenes.size(); ++index) {
      scenes[index].name = named[index].first;
      scenes[index].type = named[index].second;
    }
    show.scenes = scenes;
    // The show is saved before the studio opens, and the launch is awaited before the switcher is
    // used to set what is on air and in Next.
    saveShow(show);
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);

    // Without a sheet this std::function stays empty, which is how the view learns that scenes
    // cannot be added.
    OrderOfServiceView::AddSceneSheet sheet;
    if (withSheet) {
      sheet = [this](QWidget& over, Done done) {
        sheetOver = &over;
        sheetDone = std::move(done);
      };
    }
    view = std::make_unique<OrderOfServiceView>(main, *rig, sheet);
    LiveTests::onCanvas(*view);
    view->resize(280, 900);
    view->show();
    settle();
  }

  void TearDown() override {
    // The view was built over main and *rig, so it is destroyed before the base class tears down.
    view.reset();
    RigTest::TearDown();
  }

  // The studio's queue runs first, so that events its work posts to Qt are handled in the same
  // call.
  void settle() {
    main.runUntilIdle();
    QApplication::processEvents();
  }

  // Numbers start at 1. A number without a row gives null, which rowCount relies on to stop.
  SceneRow* row(int number) const {
    return dynamic_cast<SceneRow*>(view->findChild<QWidget*>(QStringLiteral("scene.%1").arg(number)));
  }

  // Counts up from 1 to the first number without a row: with three scenes, 4 is not found and the
  // answer is 3. A gap in the numbering would end the count there.
  int rowCount() const {
    int count = 0;
    while (row(count + 1)) ++count;
    return count;
  }

  QAbstractButton* addButton() const {
    return dynamic_cast<QAbstractButton*>(view->findChild<QWidget*>(QStringLiteral("live.scenes.add")));
  }

  std::unique_ptr<OrderOfServiceView> view;
  QWidget* sheetOver = nullptr;
  // Answering with nullopt cancels; answering with a string gives the chosen scene type.
  Done sheetDone;
};

TEST_F(OrderOfServiceTest, TwelveScenesAreListedInOrderWithKeyCapsOnTheFirstNine) {
  openView(12);
  ASSERT_EQ(rowCount(), 12);
  const std::vector<std::string> ids = {"worship", "sermon", "notices", "s4", "s5",  "s6",
                                        "s7",      "s8",     "s9",      "s10", "s11", "s12"};
  for (int number = 1; number <= 12; ++number) {
    SCOPED_TRACE(number);
    SceneRow* shown = row(number);
    EXPECT_EQ(shown->accessibleName().toStdString(), ids[static_cast<std::size_t>(number - 1)]);
    // The kit's labels carry no meta-object of their own: found as widgets, then cast.
    std::vector<KeyCap*> caps;
    for (QWidget* part : shown->findChildren<QWidget*>()) {
      if (auto* cap = dynamic_cast<KeyCap*>(part)) caps.push_back(cap);
    }
    if (number <= 9) {
      ASSERT_EQ(caps.size(), 1U);
      EXPECT_EQ(caps.front()->text(), QString::number(number));
    } else {
      EXPECT_TRUE(caps.empty());
    }
    EXPECT_GE(shown->height(), 52);
  }
  auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("live.scenes"));
  ASSERT_NE(scroll, nullptr);
  // With the bar always shown, the width left for the rows does not depend on how many scenes
  // there are.
  EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  ViewTests::saveGrab(*view, "Live", "order of service twelve scenes");
}

TEST_F(OrderOfServiceTest, TheMarkersFollowTheSceneOnAirAndInNextAndOnAirWins) {
  openView(3);
  const QColor clear(Qt::transparent);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<QColor> markers;  // worship, sermon, notices
  };
  // The steps build on one another, so their order matters. Sermon goes to Next, then on air;
  // notices turns clear at the cut, which shows that the scene leaving the air is not put in Next.
  const std::vector<Step> steps = {
      {"notices on air, worship in Next", [] {}, {Theme::amber(), clear, Theme::red()}},
      {"a click on sermon puts it in Next",
       [&] { QTest::mouseClick(row(2), Qt::LeftButton); },
       {clear, Theme::amber(), Theme::red()}},
      {"the cut takes it on air", [&] { rig->switcher().cut(); },
       {clear, Theme::red(), clear}},
      {"the same scene on air and in Next", [&] { rig->switcher().putInNext(SceneID("sermon")); },
       {clear, Theme::red(), clear}},
      {"a click on the key cap's edge of notices", [&] {
         // The point lies 12 from the right edge and at half of the minimum height of 52, so the
         // end of the row must take the click as its middle does.
         QTest::mouseClick(row(3), Qt::LeftButton, {}, QPoint(row(3)->width() - 12, 26));
       },
       {clear, Theme::red(), Theme::amber()}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    settle();
    for (int number = 1; number <= 3; ++number) {
      EXPECT_EQ(row(number)->marker(), step.markers[static_cast<std::size_t>(number - 1)]) << number;
    }
  }
  EXPECT_EQ(rig->switcher().next(), SceneID("notices"));
}

// The row of the scene already in Next still sends it there: the program answers that nothing
// changed, which the studio's one-line message shows, and Next stays as it was.
TEST_F(OrderOfServiceTest, ClickingTheSceneAlreadyInNextPutsItThereAgain) {
  openView(3);
  ASSERT_EQ(rig->switcher().next(), SceneID("worship"));
  // Nothing has been said yet, so the message found later can come from the click alone.
  ASSERT_EQ(rig->said(), std::nullopt);
  const SceneCore::CoreState before = rig->state();
  QTest::mouseClick(row(1), Qt::LeftButton);
  settle();
  const std::string nothingChanged(SceneCore::sentence(SceneCore::Refusal::nothingChanged));
  EXPECT_EQ(rig->said(), nothingChanged) << "the click sent the scene to Next again";
  EXPECT_EQ(rig->state(), before);
  EXPECT_EQ(row(1)->marker(), Theme::amber());
}

TEST_F(OrderOfServiceTest, ANameThatCannotFitIsOneCutLineAndAnEmptyOneShowsTheType) {
  const std::string longName(10000, 'W');
  const std::string rightToLeft = "\u05E9\u05D9\u05E8\u05D9 \u05D4\u05E7\u05D4\u05D9\u05DC\u05D4 "
                                  "\u05E9\u05DC \u05D9\u05D5\u05DD \u05E8\u05D0\u05E9\u05D5\u05DF "
                                  "\u05D4\u05D6\u05D4 \u05D1\u05E7\u05D4\u05D9\u05DC\u05D4";
  // Row 1 has no name and falls back to its type; row 4 has no type and shows its name.
  openView(4, {{"", "Worship"}, {longName, "Sermon"}, {rightToLeft, "Kids"}, {"Notices", ""}});
  struct Case {
    int number;
    std::string title;
    bool cut;
  };
  const std::vector<Case> cases = {
      {1, "Worship", false}, {2, longName, true}, {3, rightToLeft, true}, {4, "Notices", false}};
  const int rowWidth = row(1)->width();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    SceneRow* shown = row(c.number);
    EXPECT_EQ(shown->accessibleName().toStdString(), c.title);
    EXPECT_EQ(shown->width(), rowWidth) << "no title widens the column";
    EXPECT_EQ(shown->height(), row(1)->height()) << "one line";
    const QString drawn = shown->drawnTitle();
    // A cut title ends in the ellipsis character U+2026. It is the last character of the string
    // for the right-to-left name too, whichever side it is drawn on. Where the cut falls depends
    // on the font, so the text before it is not checked.
    EXPECT_EQ(drawn.endsWith(QChar(0x2026)), c.cut) << drawn.toStdString();
    if (!c.cut) {
      EXPECT_EQ(drawn.toStdString(), c.title);
    }
  }
  ViewTests::saveGrab(*view, "Live", "order of service long names");
}

TEST_F(OrderOfServiceTest, ATypeChosenInTheSheetIsListedAtOnceAndCancellingAddsNothing) {
  openView(3);
  // The picked scene decides where the new one goes: after worship means index 1, which is row 2,
  // and notices moves from row 3 to row 4.
  rig->board().pick(SceneID("worship"));
  QAbstractButton* add = addButton();
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(add->isEnabled());

  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_TRUE(view->addingScene());
  EXPECT_EQ(sheetOver, view.get());
  // Taking the callback out leaves sheetDone empty, so finding it set after the next click proves
  // that the sheet was asked for again.
  Done cancel = std::exchange(sheetDone, nullptr);
  cancel(std::nullopt);
  settle();
  EXPECT_FALSE(view->addingScene());
  EXPECT_EQ(rowCount(), 3);

  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_TRUE(sheetDone);
  Done choose = std::exchange(sheetDone, nullptr);
  choose(std::string("Kids"));
  settle();
  EXPECT_FALSE(view->addingScene());
  ASSERT_EQ(rowCount(), 4);
  // The new scene's name is read from the studio, so the test does not depend on how it is named.
  EXPECT_EQ(row(2)->accessibleName().toStdString(), rig->name(rig->scenes()[1].id).value_or(""))
      << "added after the picked scene";
  EXPECT_EQ(rig->scenes()[1].type, "Kids");
  EXPECT_EQ(row(4)->accessibleName().toStdString(), "notices");

  choose(std::string("Kids"));
  settle();
  EXPECT_EQ(rowCount(), 4) << "a second answer from a closed sheet adds nothing";
}

TEST_F(OrderOfServiceTest, WithoutASheetAddSceneIsDisabled) {
  openView(3, {}, false);
  QAbstractButton* add = addButton();
  ASSERT_NE(add, nullptr);
  EXPECT_FALSE(add->isEnabled());
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_FALSE(view->addingScene());
}

}  // namespace
