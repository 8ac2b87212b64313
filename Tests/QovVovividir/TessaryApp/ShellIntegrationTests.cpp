// The shell around the studio: the main window over the gate, the signed-in church's studio
// behind it, the menus with their shortcuts and the quit decision behind Quit and the close
// button, all over the real studio holder, session and terms of an earlier sign-in.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Settings/PictureSizeRow.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/TessaryApp/ShellFixture.h"
#include "Studio/Session/Rig.h"
#include "SupportKit/AppVersion.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using Screen = LiveModel::Screen;
using ViewTests::ShellFixture;

// The fixture's constructor has already stored the accepted terms and the declined reports choice,
// shown the shell and run the queues, so the gate can be expected at the workspace without any
// waiting here.
TEST(Shell, TheSavedSignInOpensTheChurchsStudioBehindTheMainWindowsGate) {
  ShellFixture shell;
  auto& window = shell.window();
  EXPECT_EQ(window.objectName(), "main");
  EXPECT_EQ(window.windowTitle(), "Tessary");
  EXPECT_EQ(window.minimumSize(), QSize(1200, 760));
  ASSERT_NE(shell.host->rig(), nullptr);
  EXPECT_TRUE(shell.host->isOpenFor(ShellFixture::identity("c1")));
  EXPECT_EQ(shell.shell->gate().face(), QovVovividir::GateFace::workspace);

  // The program's menus in order; Help ends with the running version, which is no command.
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"Tessary", "Church", "Help"}));
  const QList<QAction*> help = shell.menu("Help")->actions();
  // Guards the index size() - 2 below, which would be negative for a menu with fewer than two
  // entries.
  ASSERT_GE(help.size(), 2);
  EXPECT_TRUE(help[help.size() - 2]->isSeparator());
  EXPECT_EQ(help.back()->text().toStdString(), SupportKit::AppVersion::running().line());
  EXPECT_FALSE(help.back()->isEnabled());
  // The shell is given no update framework, so nothing is offered.
  EXPECT_FALSE(shell.shell->menus().checkForUpdates()->isEnabled());
  ViewTests::saveGrab(window, "Shell", "main-window");
}

// Walks the shortcuts unlocked, then locked, then unlocked again. The last step matters: it shows
// that the lock held the keys back, not a window that had stopped receiving them.
TEST(Shell, ShortcutsSwitchTheScreensAndTheLockKeepsVolunteersOnTheLiveScreen) {
  ShellFixture shell;
  auto& window = shell.window();
  window.activateWindow();
  // Qt matches window shortcuts only in the active window, so without this the key clicks could
  // pass unnoticed.
  QApplication::setActiveWindow(&window);
  ASSERT_NE(shell.host->rig(), nullptr);
  // The order of the steps counts, as each starts from the screen the one before left. Ctrl+3 and
  // Ctrl+2 leave the prepare page at thisSunday, while Ctrl+L changes both values, to the prepare
  // screen and its library page.
  const struct {
    Qt::Key key;
    Screen screen;
    PreparePage page;
  } unlocked[] = {{Qt::Key_1, Screen::prepare, PreparePage::thisSunday},
                  {Qt::Key_3, Screen::after, PreparePage::thisSunday},
                  {Qt::Key_2, Screen::live, PreparePage::thisSunday},
                  {Qt::Key_L, Screen::prepare, PreparePage::library}};
  for (const auto& step : unlocked) {
    QTest::keyClick(&window, step.key, Qt::ControlModifier);
    EXPECT_EQ(shell.screen(), step.screen) << step.key;
    EXPECT_EQ(shell.host->screens().preparePage.get(), step.page) << step.key;
  }
  // The table ends on the prepare screen; going back to live first means that any shortcut getting
  // past the lock shows up as a changed screen.
  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);

  // The volunteer lock turns on from the studio itself: the menu follows at once.
  Studio::VolunteerLock& lock = shell.host->rig()->lock();
  ASSERT_TRUE(lock.setPIN("2468"));
  lock.lock();
  // Runs the queued work, so that the menu has heard of the lock before the keys are pressed.
  shell.settle();
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_L}) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
    EXPECT_EQ(shell.screen(), Screen::live) << key;
  }
  ASSERT_TRUE(lock.unlock("2468", Platform::Date::now()));
  shell.settle();
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(shell.screen(), Screen::prepare);
}

// One counter serves both observers, so the total shows exactly which values were announced. Live
// to live adds 0; live to prepare with the page still thisSunday adds 1 for the screen alone;
// prepare to prepare with the sound page adds 1 for the page alone, making 2.
TEST(Shell, ChoosingTheScreenAlreadyShownTellsNoOne) {
  ShellFixture shell;
  LiveModel& screens = shell.host->screens();
  int told = 0;
  const auto watching = screens.screen.observe([&](Screen) { ++told; });
  const auto watchingPage = screens.preparePage.observe([&](PreparePage) { ++told; });
  shell.shell->showScreen(Screen::live, std::nullopt);
  EXPECT_EQ(told, 0);
  shell.shell->showScreen(Screen::prepare, PreparePage::thisSunday);
  EXPECT_EQ(told, 1);
  shell.shell->showScreen(Screen::prepare, PreparePage::sound);
  EXPECT_EQ(told, 2);
}

// Each answer is queued before the action that raises the alert, because the scripted alerts reply
// from that list while the key press or close is being handled.
TEST(Shell, QuitAndTheCloseButtonAskFirstAndEndOnlyOnceTheStudioIsShutDown) {
  ShellFixture shell;
  auto& window = shell.window();
  QApplication::setActiveWindow(&window);
  ASSERT_NE(shell.host->rig(), nullptr);
  // Cancelled: nothing ends and the studio runs on.
  shell.alerts->answers.push_back({"Cancel", false});
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(shell.alerts->asked.size(), 1u);
  EXPECT_EQ(shell.alerts->asked[0].message, "Quit Tessary?");
  EXPECT_EQ(shell.ended, 0);
  EXPECT_TRUE(shell.inputsRunning(0));
  // The close button asks the same; "Quit" shuts the studio down, then the program ends.
  shell.alerts->answers.push_back({"Quit", false});
  window.close();
  // The count goes from 1 to 2, so the earlier Cancel was not remembered and closing asked afresh.
  EXPECT_EQ(shell.alerts->asked.size(), 2u);
  EXPECT_EQ(shell.ended, 1);
  EXPECT_TRUE(shell.inputsStopped(0));
}

TEST(Shell, SigningOutFromTheChurchMenuClosesTheStudio) {
  ShellFixture shell;
  ASSERT_NE(shell.host->rig(), nullptr);
  QAction* signOut = shell.shell->churchMenu().menu()->findChild<QAction*>("church.signOut");
  ASSERT_NE(signOut, nullptr);
  signOut->trigger();
  // The studio closes through queued work after the trigger returns, so the test polls for the
  // missing rig before it checks the gate and the inputs.
  ASSERT_TRUE(shell.eventually([&] { return shell.host->rig() == nullptr; }));
  EXPECT_TRUE(shell.alerts->asked.empty());  // nothing was live
  EXPECT_EQ(shell.shell->gate().face(), QovVovividir::GateFace::signedOut);
  EXPECT_TRUE(shell.inputsStopped(0));
}

// Makes a picture and asserts nothing about the menu's content. popup() returns at once, where
// exec() would wait for a choice that never comes; processEvents() then lets the menu be drawn
// before the grab.
TEST(Shell, TheChurchMenuOpenOverTheMainWindow) {
  ShellFixture shell;
  QMenu* church = shell.shell->churchMenu().menu();
  church->popup(shell.window().mapToGlobal(QPoint(80, 10)));
  QApplication::processEvents();
  ViewTests::saveGrab(*church, "Shell", "main-window-church-menu");
  church->hide();
}

// Triggers the action twice, as a user might with the window already open: the second time must
// leave it visible, not toggle it away.
TEST(Shell, SettingsOpensOneWindowTellingWhatIsSet) {
  ShellFixture shell;
  QAction* settings = shell.window().menuBar()->findChild<QAction*>("app.settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->shortcut().toString(QKeySequence::NativeText), "Ctrl+,");
  settings->trigger();
  settings->trigger();
  QWidget& window = shell.shell->settingsWindow();
  EXPECT_TRUE(window.isVisible());
  auto* fullHD = window.findChild<QovVovividir::PictureSizeRow*>("settings.pictureSize.1080");
  ASSERT_NE(fullHD, nullptr);
  EXPECT_TRUE(fullHD->isChosen());
  auto* reports = window.findChild<QovVovividir::SwitchToggle*>("settings.reports");
  ASSERT_NE(reports, nullptr);
  // Follows from the "declined" that ShellFixture stores under telemetry.choice before it builds
  // the reports setting.
  EXPECT_FALSE(reports->isChecked()) << "reports are not sent";
  auto* updates = window.findChild<QLabel*>("settings.updates");
  ASSERT_NE(updates, nullptr);
  EXPECT_EQ(updates->text(), "This copy of the app does not check for updates.");
  ViewTests::saveGrab(window, "Shell", "settings");
  window.close();
}

}  // namespace
