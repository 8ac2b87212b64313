// The Prepare screen in the whole program: the Church menu's shortcuts go to it and back to
// Live, and with the church's models its Library page is the library itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "QovVovividir/Library/Page/LibraryView.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Prepare/Page/PrepareView.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/TessaryApp/ShellFixture.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayView.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using QovVovividir::PrepareView;
using Screen = LiveModel::Screen;
using ViewTests::ShellFixture;

PrepareView* prepareOf(QWidget& window) {
  return dynamic_cast<PrepareView*>(window.findChild<QWidget*>("prepare"));
}

TEST(PrepareViewShell, TheShortcutsSwitchScreensAndTheLibraryOpensOverTheChurchsModels) {
  ShellFixture shell;
  auto& window = shell.window();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_NE(shell.host->rig(), nullptr);

  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  shell.settleAll();
  ASSERT_EQ(shell.screen(), Screen::prepare);
  PrepareView* prepare = prepareOf(window);
  ASSERT_NE(prepare, nullptr);
  EXPECT_TRUE(prepare->isVisible());
  ASSERT_NE(prepare->content(), nullptr);
  EXPECT_NE(dynamic_cast<QovVovividir::ThisSundayView*>(prepare->content()), nullptr)
      << "the This Sunday screen opens first";

  auto* library = window.findChild<QAbstractButton*>("prepare.library");
  ASSERT_NE(library, nullptr);
  QTest::mouseClick(library, Qt::LeftButton);
  shell.settleAll();
  EXPECT_EQ(shell.host->screens().preparePage.get(), PreparePage::library);
  EXPECT_NE(dynamic_cast<QovVovividir::LibraryView*>(prepare->content()), nullptr);
  ViewTests::saveGrab(window, "Prepare", "library with the church's models");

  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
  shell.settleAll();
  EXPECT_EQ(shell.screen(), Screen::live);
  EXPECT_FALSE(prepare->isVisible());
  EXPECT_EQ(prepare->content(), nullptr) << "its page goes with the screen";

  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  shell.settleAll();
  EXPECT_EQ(shell.screen(), Screen::prepare);
  EXPECT_NE(dynamic_cast<QovVovividir::LibraryView*>(prepare->content()), nullptr)
      << "the page the window state names, made anew";

  // Each showing of the Library refreshes the countdown shelf on a worker, which answers on the
  // main queue: the queue outlives those answers.
  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
  for (int round = 0; round < 40; ++round) {
    shell.settleAll();
    QTest::qWait(50);
  }
}

}  // namespace
