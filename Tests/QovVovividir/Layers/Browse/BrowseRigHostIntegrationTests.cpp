#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Account/RigHostFixture.h"
#include "QovVovividir/Layers/Browse/BrowseWindow.h"

namespace {

using QovVovividir::BrowseWindow;
using StreamBase::SourceID;

class BrowseRigHostTest : public ViewTests::RigHostFixture, public ::testing::Test {
 protected:
  void TearDown() override {
    if (BrowseWindow* shown = BrowseWindow::shown()) shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The browse window over the open studio, turned to a camera (any source will do here).
  QPointer<BrowseWindow> openOver() {
    BrowseWindow::open(*host->rig(), SourceID("camA"), std::nullopt);
    EXPECT_NE(BrowseWindow::shown(), nullptr);
    return BrowseWindow::shown();
  }
};

// The window would otherwise outlive the studio it reads: its timer would read a closed one.
TEST_F(BrowseRigHostTest, TheWindowClosesWithTheStudioItWasOpenedFor) {
  const std::vector<std::pair<std::string, std::function<void(BrowseRigHostTest&)>>> closings{
      {"signing out", [](BrowseRigHostTest& t) { t.host->close(t.identity("c1")); }},
      {"another church", [](BrowseRigHostTest& t) { t.host->open(t.identity("c2")); }},
  };
  for (const auto& [name, closing] : closings) {
    SCOPED_TRACE(name);
    host->open(identity("c1"));
    const QPointer<BrowseWindow> window = openOver();
    BrowseWindow* opened = window.data();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->isVisible());
    closing(*this);
    EXPECT_EQ(BrowseWindow::shown(), nullptr);
    // Closed but not yet let go of: hidden, showing nothing.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(opened->isVisible());
    EXPECT_FALSE(opened->source().has_value());
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    host->close(identity("c2"));
  }
}

TEST_F(BrowseRigHostTest, AnotherStudiosCloseLeavesTheWindowOpen) {
  host->open(identity("c1"));
  BrowseWindow* window = openOver().data();
  ASSERT_NE(window, nullptr);
  host->close(identity("c2"));
  EXPECT_EQ(BrowseWindow::shown(), window);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
