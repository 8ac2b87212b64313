#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include "Platform/Time/Date.h"
#include "QovVovividir/Live/Volunteer/VolunteerView.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Health/HealthBoardFixture.h"

// The volunteer's screen over a church's real studio (real parts in a temporary folder, the
// key tests' show with twelve scenes by default), its health board fed canned readings one
// tick at a time and its status line on a clock the test sets.
namespace VolunteerFixtures {

using namespace RigFixtures;
using QovVovividir::LiveModel;
using QovVovividir::VolunteerView;

class VolunteerTest : public RigTest {
 protected:
  void TearDown() override {
    view.reset();
    if (rig) endService();
    RigTest::TearDown();
    QApplication::processEvents();
  }

  void openWith(const SceneCore::SceneSetup& show = LiveKeysFixtures::keyShow(12)) {
    saveShow(show);
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched() && rig->session().isReady(); }));
    rig->health().readings = [this] { return readings; };
    rig->health().power = [] { return HealthWatch::PowerReading{}; };
    rig->switcher().setTransition(0);
    makeView();
  }

  void makeView() {
    view = std::make_unique<VolunteerView>(main, *rig, model, [this] { return now; });
    view->resize(1280, 860);
    view->show();
    settle();
  }

  void settle() {
    for (int round = 0; round < 4; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  void endService() {
    if (rig->session().isLive()) rig->session().end();
    EXPECT_TRUE(eventually([&] {
      return !rig->session().isLive() && !rig->session().isRecording() &&
             !rig->session().isStreaming();
    }));
  }

  // One second of the health board with the readings as they are now.
  void tick() {
    rig->health().update(boardSeconds += 1);
    settle();
  }

  // The kit's widgets carry no meta-object of their own: found by name, then cast.
  template <class T = QAbstractButton>
  T* find(const std::string& id) const {
    return dynamic_cast<T*>(view->findChild<QWidget*>(QString::fromStdString(id)));
  }
  QAbstractButton* button(const std::string& id) const {
    QAbstractButton* found = find(id);
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  bool shown(const std::string& id) const {
    const QWidget* found = view->findChild<QWidget*>(QString::fromStdString(id));
    return found != nullptr && found->isVisibleTo(view.get());
  }
  void press(const std::string& id) {
    QAbstractButton* found = button(id);
    if (found == nullptr) return;
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    settle();
  }

  // Cuts the scene to air with Next left as it was before.
  void cutToAir(const std::string& scene) {
    const auto before = rig->switcher().next();
    rig->switcher().putInNext(SceneID(scene));
    rig->switcher().cut();
    rig->switcher().putInNext(before);
    settle();
  }

  StreamEngine::EngineReadings readings = HealthBoardFixtures::quiet();
  double boardSeconds = 0;
  Platform::Date now = Platform::Date::now();
  LiveModel model;
  std::unique_ptr<VolunteerView> view;
};

}  // namespace VolunteerFixtures
