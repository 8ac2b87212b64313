#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OutputKit/Service/UploadCheck.h"
#include "Studio/Support/RigFixture.h"

// A church's real studio (RigTest: real parts in a temporary folder, a manual main queue) and a
// window for the service sheets to hang on. `settle` runs the studio's queue and Qt's events
// together, as the app's one main thread would.
namespace SheetFixtures {

class SheetTest : public RigFixtures::RigTest {
 protected:
  void SetUp() override {
    window.resize(1200, 800);
    window.show();
  }

  void TearDown() override {
    if (rig) endService();
    RigFixtures::RigTest::TearDown();
    settle();
  }

  // Ends what runs and waits until the recorder and the stream output have stopped: they answer
  // on the main queue, which must still be there.
  void endService() {
    if (rig->session().isLive()) rig->session().end();
    EXPECT_TRUE(eventually([&] {
      return !rig->session().isLive() && !rig->session().isRecording() &&
             !rig->session().isStreaming();
    }));
  }

  // Opens the studio and waits until it may go live.
  void openReady(StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd) {
    open(RigFixtures::churchInputs(), false, canvas);
    ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  }

  void settle() {
    for (int round = 0; round < 5; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  // Qt's events only: what the studio's queue holds waits.
  static void settleQtOnly() { QApplication::processEvents(); }

  bool settledUntil(const std::function<bool()>& condition) {
    return eventually([&] {
      QApplication::processEvents();
      return condition();
    });
  }

  // Gives the session a scripted upload measurement in place of the real tool: it answers at
  // once with `bits` a second (none: the measurement failed).
  void scriptUpload(std::optional<std::int64_t> bits) {
    rig->session().measureUpload = [bits](OutputKit::UploadCheck::Completion done) { done(bits); };
  }

  // A scripted measurement that answers only when the test calls `answer`.
  void scriptWaitingUpload() {
    rig->session().measureUpload = [this](OutputKit::UploadCheck::Completion done) {
      answer = std::move(done);
    };
  }

  template <class T>
  static T* child(QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  QWidget window;
  int closed = 0;
  std::function<void()> close = [this] { ++closed; };
  OutputKit::UploadCheck::Completion answer;
};

}  // namespace SheetFixtures
