#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Media/MediaControlsFixture.h"
#include "QovVovividir/Layers/Media/MediaFeedSection.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/ShownWindow.h"

namespace {

using namespace MediaControlsFixtures;
using QovVovividir::MediaFeedSection;
namespace Theme = QovVovividir::Theme;

class MediaControlsFeedTests : public MediaControlsTest {
 protected:
  // Forgets that the camera's inputs were ever stopped: what the studio did before the test.
  void forgetStops(const SourceID& camera) {
    for (const auto& input : maker->made)
      if (input->key().id == camera) input->stopped = false;
  }
  // Whether the camera's running input was stopped and started again, as a reconnect does.
  bool restarted(const SourceID& camera) const {
    return std::any_of(maker->made.begin(), maker->made.end(), [&](const auto& input) {
      return input->key().id == camera && input->stopped && input->started;
    });
  }
  static QMessageBox* alert() { return ViewTests::shownWindow<QMessageBox>(MediaFeedSection::alertId); }
  static QAbstractButton* answer(QMessageBox& box, const char* title) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == QString::fromLatin1(title)) return button;
    return nullptr;
  }
};

// The side camera in Next is not on air: "Reconnect" restarts it at once, asking nothing.
TEST_F(MediaControlsFeedTests, AFeedOffAirReconnectsAtOnce) {
  maker->healths.emplace(side, StreamBase::InputHealth::receiving());
  openStudio();
  inNext("sermon");
  ASSERT_TRUE(eventually([&] { return rig->inputs().health(side).has_value(); }));
  controls(side, false);
  EXPECT_EQ(text("layers.selected.health"), "Ready");
  forgetStops(side);
  click("layers.selected.reconnect");
  EXPECT_EQ(alert(), nullptr);
  EXPECT_TRUE(eventually([&] { return restarted(side); }));
}

// The front camera on air asks first, named in the question: Escape answers Cancel and nothing
// restarts; "Reconnect" restarts it once. The question comes from a scene editor too: a feed
// is never held.
TEST_F(MediaControlsFeedTests, AFeedOnAirIsReconnectedOnlyWhenTheOperatorSaysSo) {
  maker->healths.emplace(front, StreamBase::InputHealth::receiving());
  openStudio();
  onAir("worship");
  ASSERT_TRUE(eventually([&] { return rig->inputs().health(front).has_value(); }));
  controls(front, false);
  forgetStops(front);

  click("layers.selected.reconnect");
  QMessageBox* box = alert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Front camera is on air. Reconnect it?"));
  EXPECT_EQ(box->informativeText(),
            QStringLiteral("Viewers lose its picture for a moment while it starts again."));
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  QTest::keyClick(box, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(alert(), nullptr);
  main.runUntilIdle();
  EXPECT_FALSE(restarted(front));

  click("layers.selected.reconnect");
  box = alert();
  ASSERT_NE(box, nullptr);
  QAbstractButton* again = answer(*box, "Reconnect");
  ASSERT_NE(again, nullptr);
  QTest::mouseClick(again, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(alert(), nullptr);
  EXPECT_TRUE(eventually([&] { return restarted(front); }));
}

// A feed without a picture reads its reason in amber and can still be reconnected; one that
// does not run says where it works, without a button.
TEST_F(MediaControlsFeedTests, AFeedWithAProblemSaysSoInAmber) {
  maker->healths.emplace(side, StreamBase::InputHealth::noSignal("No picture from the camera."));
  openStudio();
  controls(front, false);
  EXPECT_TRUE(shows("layers.selected.media.idle"));
  EXPECT_FALSE(shows("layers.selected.reconnect"));

  inNext("sermon");
  ASSERT_TRUE(eventually([&] { return rig->inputs().hasProblem(side); }));
  controls(side, true);
  EXPECT_EQ(text("layers.selected.health"), "No picture from the camera.");
  const auto* words = find<QLabel>("layers.selected.health");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->palette().color(QPalette::WindowText), Theme::amber());
  EXPECT_TRUE(enabled("layers.selected.reconnect"));
  EXPECT_FALSE(shows("layers.selected.sound")) << "a camera has no sound of its own";
  ViewTests::saveGrab(*stage, "Inspector", "a feed with a problem");
}

}  // namespace
