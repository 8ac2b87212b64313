/*
 * Sends Space first to the page in the browse window and then to the main window, and checks that
 * only the second changes the live scene. The key map is installed once the studio is open and a
 * scene is on air, and removed before the studio is torn down.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "QovVovividir/Layers/Browse/BrowseFixture.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Live/Window/LiveModel.h"

namespace {

using BrowseFixtures::notices;
using QovVovividir::BrowseWindow;

// The live window's key map over the studio, on its Live screen with nothing open.
class BrowseKeyMapTest : public BrowseFixtures::BrowseTest {
 protected:
  // The key map was installed over the studio, so it goes first, while the studio still exists.
  void TearDown() override {
    keys.remove();
    BrowseTest::TearDown();
  }

  QovVovividir::LiveModel model;
  QovVovividir::LiveKeys keys;
};

TEST_F(BrowseKeyMapTest, SpaceInTheBrowseWindowGoesToThePageAndTakesNothing) {
  saveShow(LiveKeysFixtures::keyShow(3));
  openAt("https://notices.example.org/", Page::scripted);
  LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
  main.runUntilIdle();
  model.screen.set(QovVovividir::LiveModel::Screen::live);
  keys.install(*rig, model);
  const auto onAir = rig->liveScene();

  BrowseWindow::open(*rig, notices, std::nullopt);
  ASSERT_TRUE(runFor(10, [&] { return host() != nullptr; }));
  browse().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&browse()));
  host()->setFocus();
  QTest::keyClick(host(), Qt::Key_Space);
  // The condition never holds, so this turns the queue for the full 0.2 s and gives a wrongly
  // triggered take time to show.
  runFor(0.2, [] { return false; });
  EXPECT_EQ(rig->liveScene(), onAir) << "the browse window keeps its keys";

  // The same key in the main window takes.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_TRUE(runFor(5, [&] { return rig->liveScene() != onAir; }));
}

}  // namespace
