#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Page/SundayCard.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayEverything.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayStepBody.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayView.h"
#include "QovVovividir/ThisSunday/Ready/FakePrintRunner.h"
#include "QovVovividir/ThisSunday/Ready/GlancePdf.h"
#include "QovVovividir/ThisSunday/Sheets/SundaySheets.h"
#include "Support/OwnProcess.h"
#include "Support/ScopedVariables.h"
#include "Support/X11/OpenboxManager.h"
#include "Support/X11/XvfbServer.h"

namespace {

using QovVovividir::SundayStep;
using QovVovividir::ThisSundayView;
using Mode = QovVovividir::ThisSundayModel::Mode;

// The whole This Sunday screen over the church's real studio, in a window of its own, with the
// real step views, a print runner that saves the job as a PDF and no file manager on the bus.
class ThisSundayViewTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  void TearDown() override {
    screen.reset();
    settleAll();
    SundayPartsTest::TearDown();
  }

  void makeScreen(QSize size = {1440, 900}, int parts = 4) {
    if (!rig) openParts(SundayPartsFixtures::numberedParts(parts));
    screen = std::make_unique<ThisSundayView>(
        *rig, "St Anne's", [this] { ++openedLive; }, nullptr,
        QovVovividir::ThisSundayContext{
            desktop, printer, live, QovVovividir::SourcesAddSheet::wizard({main, live, {}, {}})});
    // In the program's dark look, as the window shows it.
    screen->setPalette(QovVovividir::darkPalette());
    screen->setAutoFillBackground(true);
    screen->resize(size);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    settleAll();
  }

  template <class T>
  T* onScreen(const QString& name) const {
    for (QWidget* each : screen->findChildren<QWidget*>(name)) {
      if (each->isVisible()) return dynamic_cast<T*>(each);
    }
    return nullptr;
  }
  template <class T>
  T* onScreen(const char* name) const {
    return onScreen<T>(QString::fromUtf8(name));
  }
  void press(const char* name) {
    auto* button = onScreen<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  std::optional<std::string> buttonText(const char* name) const {
    auto* button = onScreen<QAbstractButton>(name);
    if (button == nullptr) return std::nullopt;
    return button->text().toStdString();
  }

  void grab(std::string_view state) { ViewTests::saveGrab(*screen, "SundayScreen", state); }

  std::shared_ptr<const QovVovividir::DesktopActions> desktop =
      std::make_shared<const QovVovividir::DesktopActions>(QDBusConnection(QString()));
  std::shared_ptr<FakePrintRunner> printer = std::make_shared<FakePrintRunner>();
  QovVovividir::LiveContext live;
  int openedLive = 0;
  std::unique_ptr<ThisSundayView> screen;
};

// The side padding follows the screen's width; the content stays at most 1760 pt wide.
TEST_F(ThisSundayViewTest, TheScreenIsPaddedByItsWidthAndItsContentNeverWiderThan1760) {
  struct Case {
    int width;
    int left;
  };
  for (const Case& each : {Case{1119, 24}, Case{1120, 32}, Case{4000, (4000 - 1760) / 2}}) {
    if (!screen) {
      makeScreen({each.width, 900});
    } else {
      screen->resize(each.width, 900);
      settleAll();
    }
    const QWidget* header = onScreen<QWidget>("sunday.header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->mapTo(screen.get(), QPoint(0, 0)).x(), each.left) << each.width;
    EXPECT_LE(header->width(), ThisSundayView::widest) << each.width;
  }
}

// Each step's foot, title line and body as the step-by-step layout shows them.
TEST_F(ThisSundayViewTest, EachStepHasItsTitleLineBodyAndFoot) {
  makeScreen();
  struct Case {
    SundayStep step;
    const char* title;
    bool back;
    std::optional<std::string> skip;
    std::optional<std::string> next;
    bool privateTest;
  };
  const std::vector<Case> cases = {
      {SundayStep::stream, "This week's stream", false, "Skip for now", "Next: Where it goes",
       false},
      {SundayStep::destinations, "Where it goes", true, std::nullopt, "Next: Slides and content",
       false},
      {SundayStep::content, "Sunday's slides and content", true, "Skip, no changes",
       "Next: Order of service", false},
      {SundayStep::order, "Order of service", true, "Skip, same as last week",
       "Next: What people see", false},
      {SundayStep::people, "What people see", true, "Skip, same as last week",
       "Next: Check everything", false},
      {SundayStep::check, "Check everything", true, std::nullopt, "Next: Ready", true},
      {SundayStep::ready, "Ready", true, std::nullopt, std::nullopt, false},
  };
  for (const Case& each : cases) {
    screen->model().go(each.step, *rig);
    settleAll();
    const std::string number = std::to_string(QovVovividir::number(each.step));
    auto* title = onScreen<QovVovividir::OneLineText>("sunday.step.title");
    ASSERT_NE(title, nullptr) << number;
    EXPECT_EQ(title->text().toStdString(), each.title);
    auto* body = onScreen<QovVovividir::ThisSundayStepBody>("sunday.body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->step(), each.step);
    EXPECT_EQ(onScreen<QWidget>("sunday.back") != nullptr, each.back) << number;
    EXPECT_EQ(buttonText("sunday.skip"), each.skip) << number;
    EXPECT_EQ(buttonText("sunday.next"), each.next) << number;
    EXPECT_EQ(onScreen<QWidget>("sunday.openlive") != nullptr, !each.next.has_value()) << number;
    EXPECT_EQ(onScreen<QWidget>("sunday.testprivately") != nullptr, each.privateTest) << number;
    EXPECT_EQ(onScreen<QWidget>("sunday.check.again") != nullptr, each.step == SundayStep::check)
        << number;
    grab("step-" + number);
  }
  press("sunday.openlive");
  EXPECT_EQ(openedLive, 1);
  press("sunday.back");
  EXPECT_EQ(screen->model().step.get(), SundayStep::check);
  press("sunday.next");
  EXPECT_EQ(screen->model().step.get(), SundayStep::ready);
}

// Each showing lands on the first step not opened this week and records it, so a fresh week
// shown seven times ends on the last step.
TEST_F(ThisSundayViewTest, EachShowingLandsOnTheNextStepNotOpenedThisWeek) {
  makeScreen();
  std::vector<SundayStep> landed = {screen->model().step.get()};
  for (int showing = 2; showing <= 8; ++showing) {
    screen->hide();
    settleAll();
    screen->show();
    settleAll();
    landed.push_back(screen->model().step.get());
  }
  EXPECT_EQ(landed,
            (std::vector<SundayStep>{SundayStep::stream, SundayStep::destinations,
                                     SundayStep::content, SundayStep::order, SundayStep::people,
                                     SundayStep::check, SundayStep::ready, SundayStep::ready}));
}

// A window minimised and brought back is the window system's showing, not the screen's: the
// operator comes back to the step they were at, and only a real showing lands again. Minimising
// needs a window manager, so the scenario runs in a process of its own on an X server of the
// test's own under openbox, driven from outside as a person's clicks on the frame would.
TEST_F(ThisSundayViewTest, AMinimisedWindowComesBackOnTheStepItShowed) {
  std::optional<TestSupport::XvfbServer> server;
  std::optional<TestSupport::OpenboxManager> manager;
  std::optional<TestSupport::ScopedVariables> onServer;
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    server.emplace(1600, 1000);
    ASSERT_EQ(server->failure(), "");
    manager.emplace(server->display());
    ASSERT_EQ(manager->failure(), "");
    onServer.emplace(std::vector<TestSupport::ScopedVariables::Setting>{
        {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server->display()}, {"WAYLAND_DISPLAY", {}}});
  }
  TestSupport::inProcessOfItsOwn([this] {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    makeScreen();
    const std::string screenWindow = std::to_string(screen->winId());
    const auto xdotool = [&](const char* command) {
      return std::system(("xdotool " + std::string(command) + " " + screenWindow).c_str()) == 0;
    };
    for (int round = 1; round <= 2; ++round) {
      ASSERT_TRUE(xdotool("windowminimize --sync")) << round;
      ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isMinimized(); }, 20'000)) << round;
      ASSERT_TRUE(xdotool("windowactivate --sync")) << round;
      ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isMinimized(); }, 20'000)) << round;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get())) << round;
      settleAll();
      EXPECT_EQ(screen->model().step.get(), SundayStep::stream) << round;
    }
    // The first showing recorded its step, so a real showing now goes on to the next one.
    screen->hide();
    settleAll();
    screen->show();
    settleAll();
    EXPECT_EQ(screen->model().step.get(), SundayStep::destinations);
  });
}

// Either button writes its mode every time; the print key prints the glance in both modes.
TEST_F(ThisSundayViewTest, TheModeSwitchWritesItsChoiceAndThePrintKeyPrintsInBothModes) {
  makeScreen();
  ASSERT_TRUE(defaults.set(QovVovividir::ThisSundayModel::modeKey, std::nullopt));
  press("sunday.mode.steps");
  const auto stored = [&]() -> std::optional<std::string> {
    SetupStore::Defaults again(defaults.file());
    const auto value = again.value(QovVovividir::ThisSundayModel::modeKey);
    if (!value) return std::nullopt;
    const auto* text = std::get_if<std::string>(&*value);
    return text ? std::optional(*text) : std::nullopt;
  };
  EXPECT_EQ(stored(), "steps");
  EXPECT_NE(onScreen<QWidget>("sunday.steps"), nullptr);

  for (const Mode mode : {Mode::steps, Mode::everything}) {
    press(mode == Mode::steps ? "sunday.mode.steps" : "sunday.mode.everything");
    QTest::keyClick(screen.get(), Qt::Key_P, Qt::ControlModifier);
    settleAll();
    ASSERT_TRUE(printer->isAsking());
    const std::filesystem::path pdf = folder / "glance.pdf";
    printer->saveAs(pdf);
    EXPECT_TRUE(GlancePdf::mentions(GlancePdf::lines(pdf), "St Anne's"));
  }
  EXPECT_EQ(stored(), "everything");
  EXPECT_EQ(onScreen<QWidget>("sunday.steps"), nullptr) << "no strip on the one page";
  EXPECT_EQ(onScreen<QWidget>("sunday.footer"), nullptr);
  EXPECT_NE(onScreen<QWidget>("sunday.print"), nullptr);
}

// A mode kept in any other form, or in a file that cannot be read, shows the steps.
TEST_F(ThisSundayViewTest, AModeKeptInAnyOtherFormShowsTheSteps) {
  openParts(SundayPartsFixtures::numberedParts(2));
  const std::string key(QovVovividir::ThisSundayModel::modeKey);
  for (const SetupStore::Defaults::Value& kept :
       {SetupStore::Defaults::Value(std::int64_t{2}), SetupStore::Defaults::Value(true),
        SetupStore::Defaults::Value(SetupStore::Defaults::Data{"everything"}),
        SetupStore::Defaults::Value(std::string(1024 * 1024, 'e'))}) {
    ASSERT_TRUE(defaults.set(key, kept));
    screen.reset();
    makeScreen();
    EXPECT_EQ(screen->model().mode().get(), Mode::steps);
    EXPECT_NE(onScreen<QWidget>("sunday.steps"), nullptr);
  }
  const std::filesystem::path broken = folder / "broken defaults.json";
  {
    std::ofstream garbage(broken);
    garbage << "{\"thisSunday.mode\": \"everything\"";
  }
  SetupStore::Defaults unreadable(broken);
  EXPECT_EQ(QovVovividir::ThisSundayModel(unreadable).mode().get(), Mode::steps);
}

// The one page: three columns from a screen 1440 pt wide, their cards in order; the order list
// selects nothing; the foot stays in view with the page scrolled to its end; a sheet opens from
// it as from the steps.
TEST_F(ThisSundayViewTest, EverythingOnOnePageInTwoOrThreeColumnsWithItsFootInView) {
  makeScreen({1439, 900}, 12);
  press("sunday.mode.everything");
  QovVovividir::ThisSundayEverything* onePage = screen->everything();
  ASSERT_NE(onePage, nullptr);
  const auto cardTitles = [&] {
    std::vector<std::pair<int, std::string>> placed;
    for (QWidget* each : onePage->findChildren<QWidget*>()) {
      if (auto* card = dynamic_cast<QovVovividir::SundayCard*>(each)) {
        const QPoint at = card->mapTo(onePage, QPoint(0, 0));
        placed.emplace_back(at.x() * 10000 + at.y(), card->title().text().toStdString());
      }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> titles;
    for (const auto& each : placed) titles.push_back(each.second);
    return titles;
  };
  EXPECT_EQ(onePage->columnCount(), 2);
  EXPECT_EQ(cardTitles(), (std::vector<std::string>{"Order of service", "This week's stream",
                                                    "Ready check", "Destinations"}));
  grab("everything-1439");
  screen->resize(1440, 900);
  settleAll();
  EXPECT_EQ(onePage->columnCount(), 3);
  EXPECT_EQ(cardTitles(), (std::vector<std::string>{"Order of service", "This week's stream",
                                                    "Ready check", "Destinations"}));
  grab("everything-1440");

  auto* third = onScreen<QovVovividir::EditableRow>("sunday.everything.part.3");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->inputs().name, "Part 3");
  EXPECT_EQ(third->inputs().status, "1 on screen");
  QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(40, third->height() / 2));
  settleAll();
  EXPECT_EQ(screen->model().part.get(), std::nullopt) << "a click selects nothing";

  auto* openLive = onScreen<QWidget>("sunday.everything.openlive");
  ASSERT_NE(openLive, nullptr);
  const QPoint before = openLive->mapTo(screen.get(), QPoint(0, 0));
  onePage->area().verticalScrollBar()->setValue(onePage->area().verticalScrollBar()->maximum());
  settleAll();
  EXPECT_EQ(openLive->mapTo(screen.get(), QPoint(0, 0)), before);
  EXPECT_TRUE(openLive->isVisible());

  press("sunday.everything.part.add");
  EXPECT_TRUE(screen->model().addingPart.get());
  ASSERT_NE(screen->sheets().open(), nullptr);
  EXPECT_EQ(screen->sheets().open()->objectName().toStdString(), "sunday.addpart");
}

// Quick presses and extreme window sizes: twenty presses on Next end on the last step, each step
// made afresh (words typed and not kept are gone on coming back), at 800 × 600 and 4000 × 3000.
TEST_F(ThisSundayViewTest, QuickPressesAndExtremeSizesEndOnTheLastStepWithFreshSteps) {
  for (const QSize size : {QSize(800, 600), QSize(4000, 3000)}) {
    if (!screen) {
      makeScreen(size);
    } else {
      screen->resize(size);
      screen->model().go(SundayStep::stream, *rig);
      settleAll();
    }
    auto* title = onScreen<QLineEdit>("sunday.title");
    ASSERT_NE(title, nullptr);
    title->setText(QStringLiteral("Typed, never kept"));
    for (int press = 0; press < 20; ++press) {
      auto* next = onScreen<QAbstractButton>("sunday.next");
      if (next == nullptr) break;
      QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
      // One turn of the loop between presses, as the program's own queue is served.
      main.runUntilIdle();
      QApplication::processEvents();
    }
    settleAll();
    EXPECT_EQ(screen->model().step.get(), SundayStep::ready);
    EXPECT_NE(onScreen<QWidget>("sunday.openlive"), nullptr);
    press("sunday.mode.everything");
    press("sunday.mode.steps");
    screen->model().go(SundayStep::stream, *rig);
    settleAll();
    auto* again = onScreen<QLineEdit>("sunday.title");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text().toStdString(), rig->sunday().plan().title) << "a fresh form";
  }
}

}  // namespace
