// The live window over a church's real studio: what fills it (the carry-on offer over the
// Volunteer view over the toolbar and screens), the narrow layout, the columns and the monitors'
// height from the pane layout, the screens, the first run, and the keys while it is shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Sheets/PINSheetDriver.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Take/OrderOfServiceView.h"
#include "QovVovividir/Live/Take/TakeColumn.h"
#include "QovVovividir/Live/Volunteer/VolunteerView.h"
#include "QovVovividir/Live/Window/CarryOnView.h"
#include "QovVovividir/Live/Window/LiveColumns.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "QovVovividir/Live/Window/MiddleColumn.h"
#include "QovVovividir/Live/Window/NormalLayout.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::LiveView;
using Screen = LiveModel::Screen;

class LiveViewTest : public SheetFixtures::SheetTest {
 protected:
  // The church of the key tests, its first run answered unless told, in a window that wide.
  void openWindow(int width = 1440, bool answered = true) {
    saveShow(LiveKeysFixtures::keyShow(3));
    openReady();
    if (answered) rig->setup().answer(Studio::SetupAnswers{}, false);
    makeView(width);
  }

  // A new live window over the same studio and settings, as the next launch makes it.
  void makeView(int width) {
    view.reset();
    view = std::make_unique<LiveView>(main, *rig, defaults, "St Anne's", LiveView::ForgetPIN{},
                                      &model, nullptr);
    view->resize(width, 900);
    view->show();
    settle();
  }

  void TearDown() override {
    view.reset();
    settle();
    SheetTest::TearDown();
  }

  template <class T>
  T* filling() const {
    return dynamic_cast<T*>(view->filling());
  }
  QovVovividir::NormalLayout* normal() const { return filling<QovVovividir::NormalLayout>(); }
  QovVovividir::NormalLayout& normalLayout() const {
    QovVovividir::NormalLayout* shown = normal();
    if (shown == nullptr) throw std::runtime_error("the normal layout is not shown");
    return *shown;
  }

  QWidget* named(const char* name) const { return view->findChild<QWidget*>(name); }
  // The one part of that kind in the window; the kit's classes have no meta-object of their own.
  template <class T>
  T* part() const {
    for (QWidget* each : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(each)) return found;
    }
    return nullptr;
  }
  QovVovividir::PaneDivider* edge(const char* name) const {
    return dynamic_cast<QovVovividir::PaneDivider*>(named(name));
  }

  LiveModel model;
  std::unique_ptr<LiveView> view;
};

TEST_F(LiveViewTest, TheCarryOnOfferWinsOverTheVolunteerViewWhichWinsOverTheNormalLayout) {
  LiveKeysFixtures::leaveAnInterruptedService(folders);
  saveShow(LiveKeysFixtures::keyShow(3));
  open();
  ASSERT_TRUE(eventually([&] { return rig->afterCrash().isOffered(); }));
  rig->setup().answer(Studio::SetupAnswers{}, false);
  ASSERT_TRUE(rig->lock().setPIN("1234"));
  rig->lock().lock();
  makeView(1440);

  ASSERT_NE(filling<QovVovividir::CarryOnView>(), nullptr) << "the offer over the locked view";
  EXPECT_EQ(named("toolbar.golive"), nullptr) << "no toolbar";
  ViewTests::saveGrab(*view, "LiveWindow", "carry-on filling");

  rig->afterCrash().startFresh();
  settle();
  ASSERT_NE(filling<QovVovividir::VolunteerView>(), nullptr);
  EXPECT_EQ(named("toolbar.golive"), nullptr);
  ViewTests::saveGrab(*view, "LiveWindow", "volunteer filling");

  ASSERT_TRUE(rig->lock().unlock("1234", Platform::Date::now()));
  settle();
  ASSERT_NE(normal(), nullptr);
  EXPECT_NE(named("toolbar.golive"), nullptr);
}

// The normal layout at 1440 × 900 before and during a recorded service: the on-air line under
// the toolbar turns red and thicker.
TEST_F(LiveViewTest, TheOnAirLineFollowsTheService) {
  openWindow();
  QWidget* line = named("live.onair");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->height(), 1);
  ViewTests::saveGrab(*view, "LiveWindow", "live 1440 not live");
  ASSERT_EQ(rig->session().goLive("Sunday", true, {}, false, false), std::nullopt);
  settle();
  EXPECT_EQ(line->height(), 2);
  EXPECT_EQ(line->grab().toImage().pixelColor(10, 0), QovVovividir::Theme::red());
  ViewTests::saveGrab(*view, "LiveWindow", "live 1440 live");
  endService();
  settle();
  EXPECT_EQ(line->height(), 1);
}

// The sheets stand over every filling: the go-live sheet over the carry-on offer, and the
// time-for-service prompt's "Go live…" over the locked Volunteer view, which stays.
TEST_F(LiveViewTest, SheetsShowOverTheCarryOnOfferAndTheVolunteerView) {
  LiveKeysFixtures::leaveAnInterruptedService(folders);
  saveShow(LiveKeysFixtures::keyShow(3));
  open();
  ASSERT_TRUE(eventually([&] { return rig->afterCrash().isOffered(); }));
  rig->setup().answer(Studio::SetupAnswers{}, false);
  makeView(1440);
  ASSERT_NE(filling<QovVovividir::CarryOnView>(), nullptr);
  model.goLive.set(true);
  settle();
  QDialog* sheet = view->sheets().shown();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->objectName(), "golive");
  EXPECT_EQ(sheet->parentWidget(), view.get());
  QTest::keyClick(sheet, Qt::Key_Escape);
  settle();

  rig->afterCrash().startFresh();
  ASSERT_TRUE(rig->lock().setPIN("1234"));
  rig->lock().lock();
  model.screen.set(Screen::prepare);
  rig->automatic().setAskingToGoLive(true);
  settle();
  ASSERT_NE(filling<QovVovividir::VolunteerView>(), nullptr);
  QDialog* prompt = view->sheets().shown();
  ASSERT_NE(prompt, nullptr);
  for (QAbstractButton* button : prompt->findChildren<QAbstractButton*>()) {
    if (button->text() == QString::fromUtf8("Go live…")) QTest::mouseClick(button, Qt::LeftButton);
  }
  settle();
  EXPECT_EQ(model.screen.get(), Screen::live);
  QDialog* goLive = view->sheets().shown();
  ASSERT_NE(goLive, nullptr);
  EXPECT_EQ(goLive->objectName(), "golive");
  EXPECT_NE(filling<QovVovividir::VolunteerView>(), nullptr) << "the window stays locked";
}

// 1359 points is narrow and 1360 is not: the window state, the Take column and the standard
// widths the column edges reset to follow.
TEST_F(LiveViewTest, TheWindowIsCompactBelow1360Points) {
  struct Case {
    int width;
    bool compact;
    int take;
    double orderReset;
    double rightReset;
  };
  openWindow();
  for (const Case& c : {Case{1359, true, 132, 176, 284}, Case{1360, false, 160, 220, 320}}) {
    SCOPED_TRACE(c.width);
    view->resize(c.width, 900);
    settle();
    EXPECT_EQ(model.compact.get(), c.compact);
    auto* take = part<QovVovividir::TakeColumn>();
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->width(), c.take);
    for (const auto& [name, reset] : {std::pair{"pane.Order of service", c.orderReset},
                                      std::pair{"pane.Right column", c.rightReset}}) {
      QovVovividir::PaneDivider* divider = edge(name);
      ASSERT_NE(divider, nullptr) << name;
      QTest::mouseDClick(divider, Qt::LeftButton, {}, divider->rect().center());
      settle();
    }
    EXPECT_EQ(view->panes().order.get(), c.orderReset);
    EXPECT_EQ(view->panes().right.get(), c.rightReset);
    const auto columns = normalLayout().columns().columns();
    EXPECT_EQ(part<QovVovividir::OrderOfServiceView>()->width(), static_cast<int>(columns.order));
    ViewTests::saveGrab(*view, "LiveWindow", c.compact ? "live 1359 compact" : "live 1360");
  }
}

// Windows smaller than the main window allows and far larger still lay out: the outer columns
// keep their bounds and the monitors at least their least height.
TEST_F(LiveViewTest, SmallAndHugeWindowsKeepTheColumnsWithinTheirBounds) {
  openWindow();
  for (const QSize size : {QSize(1000, 600), QSize(4000, 3000)}) {
    SCOPED_TRACE(size.width());
    view->resize(size);
    settle();
    const auto columns = normalLayout().columns().columns();
    EXPECT_GE(columns.order, QovVovividir::PaneLayout::orderBounds.lower);
    EXPECT_LE(columns.order, QovVovividir::PaneLayout::orderBounds.upper);
    EXPECT_GE(columns.right, QovVovividir::PaneLayout::rightBounds.lower);
    EXPECT_LE(columns.right, QovVovividir::PaneLayout::rightBounds.upper);
    EXPECT_EQ(part<QovVovividir::OrderOfServiceView>()->width(), static_cast<int>(columns.order));
    EXPECT_GE(named("live.monitors")->height(), 178);
    EXPECT_EQ(model.compact.get(), size.width() < LiveView::compactBelow);
  }
}

// A dragged right column is saved when the drag ends and comes back in the next window.
TEST_F(LiveViewTest, ADraggedColumnComesBackInTheNextWindow) {
  openWindow();
  QovVovividir::PaneDivider* divider = edge("pane.Right column");
  ASSERT_NE(divider, nullptr);
  const double before = normalLayout().columns().columns().right;
  const QPoint start = divider->rect().center();
  QTest::mousePress(divider, Qt::LeftButton, {}, start);
  QTest::mouseMove(divider, start - QPoint(30, 0));
  QTest::mouseMove(divider, start - QPoint(60, 0));
  QTest::mouseRelease(divider, Qt::LeftButton, {}, start - QPoint(60, 0));
  settle();
  EXPECT_EQ(normalLayout().columns().columns().right, before + 60);

  makeView(1440);
  EXPECT_EQ(view->panes().right.get(), before + 60);
  EXPECT_EQ(normalLayout().columns().columns().right, before + 60);
}

// The monitors' height: a saved 100 shows the least, a saved height above the most shows the
// most, and nothing saved shows the standard one.
TEST_F(LiveViewTest, TheMonitorsHeightKeepsBetweenItsBounds) {
  openWindow();
  QovVovividir::MiddleColumn& middle = normalLayout().columns().middle();
  QWidget* monitors = named("live.monitors");
  ASSERT_NE(monitors, nullptr);
  const auto shown = [&] { return monitors->height(); };
  EXPECT_EQ(shown(), static_cast<int>(std::lround(middle.heights().standard)));
  view->panes().monitors.set(100);
  settle();
  EXPECT_EQ(shown(), 178);
  view->panes().monitors.set(5000);
  settle();
  EXPECT_EQ(shown(), static_cast<int>(std::lround(middle.heights().most)));
  EXPECT_GE(middle.heights().most, 178);
  EXPECT_GE(middle.heights().standard, 330);
}

TEST_F(LiveViewTest, AfterWithoutTheChurchsModelsSaysWhenItOpens) {
  openWindow();
  model.screen.set(Screen::after);
  settle();
  auto* notOpen = dynamic_cast<QLabel*>(normalLayout().screen());
  ASSERT_NE(notOpen, nullptr);
  EXPECT_EQ(notOpen->text(), "After opens once you are signed in to Brevane.");
  EXPECT_EQ(notOpen->textFormat(), Qt::PlainText);
  ViewTests::saveGrab(*view, "LiveWindow", "after not open");
}

TEST_F(LiveViewTest, AFirstRunStillToDoOpensOnPrepare) {
  openWindow(1440, false);
  ASSERT_TRUE(rig->setup().needsFirstRun());
  EXPECT_EQ(model.screen.get(), Screen::prepare);
  EXPECT_EQ(rig->board().picked(), std::nullopt) << "the move picks no scene";
  ViewTests::saveGrab(*view, "LiveWindow", "prepare");
}

// Switching to Prepare opens its editor on the scene the layer list shows; with none listed,
// or switching elsewhere, nothing is picked.
TEST_F(LiveViewTest, SwitchingToPreparePicksTheListedScene) {
  openWindow();
  LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
  rig->layers().showList(true);
  settle();
  ASSERT_EQ(rig->listing().scene(), StreamBase::SceneID("worship"));
  model.screen.set(Screen::after);
  EXPECT_EQ(rig->board().picked(), std::nullopt);
  model.screen.set(Screen::prepare);
  EXPECT_EQ(rig->board().picked(), StreamBase::SceneID("worship"));
}

// The keys of the Live screen act while the window shows, and not once it is hidden.
TEST_F(LiveViewTest, TheKeyMapActsWhileTheWindowIsShown) {
  openWindow();
  LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
  settle();
  QApplication::setActiveWindow(view.get());
  QTest::keyClick(view.get(), Qt::Key_Return);
  EXPECT_EQ(rig->state().live.side.composition.scene, StreamBase::SceneID("worship"));
  view->hide();
  rig->switcher().putInNext(StreamBase::SceneID("sermon"));
  QTest::keyClick(view.get(), Qt::Key_Return);
  EXPECT_EQ(rig->state().live.side.composition.scene, StreamBase::SceneID("worship"));
}

// The volunteer mode through the toolbar: a PIN set locks into the Volunteer view, a wrong PIN
// keeps it, the right one brings the full window back, and a new window over the same studio
// opens locked.
TEST_F(LiveViewTest, TheVolunteerModeThroughTheToolbarAndThePINSheets) {
  openWindow();
  const auto typeAndSubmit = [this](const char* typed) {
    auto* sheet = dynamic_cast<QovVovividir::PINSheet*>(view->sheets().shown());
    ASSERT_NE(sheet, nullptr);
    PINSheetTests::PINSheetDriver{*sheet}.typeAndSubmit(typed);
    settle();
  };
  auto* volunteer = dynamic_cast<QAbstractButton*>(named("toolbar.volunteer"));
  ASSERT_NE(volunteer, nullptr);
  QTest::mouseClick(volunteer, Qt::LeftButton);
  settle();
  EXPECT_TRUE(model.setPIN.get());
  typeAndSubmit("1234");
  EXPECT_TRUE(rig->lock().isLocked());
  ASSERT_NE(filling<QovVovividir::VolunteerView>(), nullptr);
  EXPECT_EQ(named("toolbar.golive"), nullptr);

  auto* leave = dynamic_cast<QAbstractButton*>(named("volunteer.leave"));
  ASSERT_NE(leave, nullptr);
  QTest::mouseClick(leave, Qt::LeftButton);
  settle();
  ASSERT_NE(view->sheets().shown(), nullptr);
  EXPECT_EQ(view->sheets().shown()->findChild<QWidget*>("pin.forgot"), nullptr)
      << "a window given no way to forget the PIN offers none";
  typeAndSubmit("9999");
  EXPECT_NE(filling<QovVovividir::VolunteerView>(), nullptr) << "a wrong PIN keeps the lock";

  makeView(1440);
  EXPECT_NE(filling<QovVovividir::VolunteerView>(), nullptr) << "a new window opens locked";
  EXPECT_TRUE(model.enterPIN.get()) << "the leave sheet is still asked for";
  typeAndSubmit("1234");
  EXPECT_FALSE(rig->lock().isLocked());
  EXPECT_NE(normal(), nullptr);
}

}  // namespace
